#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "ProgressManager.generated.h"

class APlayerState;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FPlayerRoomChangedSignature, APlayerState*, PlayerState, int32, NewRoomIndex, int32, OldRoomIndex);

// Tracks the players' progress through a level; owned by the game state.
UCLASS(ClassGroup = (Corvain))
class QUILLARK_API UProgressManager : public UActorComponent
{
	GENERATED_BODY()

public:
	UProgressManager();

	// The game state's progress manager, or null.
	static UProgressManager* Get(const UObject* WorldContextObject);

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// Gameplay time counts from the start of gameplay until its end is recorded.
	void BeginGameplay();
	void EndGameplay();
	bool IsGameplayRunning() const { return bGameplayRunning; }
	float GetGameplayTimeSeconds() const { return GameplayTimeSeconds; }

	UPROPERTY(BlueprintAssignable, Category = "Progress")
	FPlayerRoomChangedSignature OnPlayerRoomChanged;

	// The room a player is in, -1 for none; tells the listeners when it changes.
	void SetPlayerRoom(APlayerState* PlayerState, int32 RoomIndex);

	UPROPERTY(BlueprintReadOnly, Category = "Progress")
	TMap<int32, int32> PlayerIdToRoomIndex;

private:
	float GameplayTimeSeconds = 0.f;
	bool bGameplayRunning = false;
};
