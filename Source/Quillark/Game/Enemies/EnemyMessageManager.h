#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "Game/Enemies/EnemyControllerTypes.h"
#include "EnemyMessageManager.generated.h"

/**
 * Passes messages between the enemies of a level: to a list of receivers, or to every registered
 * enemy within a radius. Everything queued during a frame is delivered once, late in that frame;
 * a message sent while delivering (from inside a ReceiveMessage) waits for the next frame.
 */
UCLASS()
class QUILLARK_API AEnemyMessageManager : public AInfo
{
	GENERATED_BODY()

public:
	AEnemyMessageManager();

	// The game state's manager; null without a game state.
	static AEnemyMessageManager* Get(const UObject* WorldContextObject);

	virtual void Tick(float DeltaSeconds) override;

	void SendMessage(const FEnemyMessage& Message);
	// An enemy exactly Radius away still hears it.
	void SendMessageWithinRadius(const FEnemyMessage& Message, const FVector& Location, float Radius);

	int32 GetNumQueued() const { return DirectQueue.Num() + RadiusQueue.Num(); }

private:
	struct FRadiusMessage
	{
		FVector Location = FVector::ZeroVector;
		float Radius = 0.f;
		FEnemyMessage Message;
	};

	void DeliverDirect(const TArray<FEnemyMessage>& Messages) const;
	void DeliverWithinRadius(const TArray<FRadiusMessage>& Messages) const;

	TArray<FEnemyMessage> DirectQueue;
	TArray<FRadiusMessage> RadiusQueue;
	// Swapped with the queues while delivering, so both keep their allocations frame to frame.
	TArray<FEnemyMessage> DeliveringDirect;
	TArray<FRadiusMessage> DeliveringRadius;
};
