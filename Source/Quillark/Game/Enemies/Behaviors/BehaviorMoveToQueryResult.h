#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "BehaviorMoveToQueryResult.generated.h"

class UEnvQuery;
struct FEnvQueryResult;

USTRUCT(BlueprintType)
struct QUILLARK_API FBehaviorMoveToQueryResultSettings
{
	GENERATED_BODY()

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	UEnvQuery* EnvQuery = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	float MovementSpeed = 0.f;
	// Posted on the enemy when the walk starts.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	UAkAudioEvent* StartSound = nullptr;
};

UENUM()
enum class EMoveToQueryState : uint8
{
	Idle = 0,
	Moving = 1,
	Done = 2,
};

/**
 * Runs an environment query for one location and walks (or flies) there; done at once when the
 * enemy stands within 100 units of it already, or when the query fails.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBehaviorMoveToQueryResult : public UEnemyBehaviorBase
{
	GENERATED_BODY()

public:
	static constexpr float ArrivalDistance = 100.f;

	virtual bool IsRunnable() const override;
	virtual void Enter() override;
	virtual void Exit() override;
	virtual void Update(float DeltaTime) override;

	EMoveToQueryState GetMoveState() const { return MoveState; }
	FVector GetDestination() const { return Destination; }

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	FBehaviorMoveToQueryResultSettings BehaviorSettings;

private:
	void OnQueryFinished(TSharedPtr<FEnvQueryResult> Result);
	bool IsFarFromDestination() const;

	FVector Destination = FVector::ZeroVector;
	EMoveToQueryState MoveState = EMoveToQueryState::Idle;
	bool bFlying = false;
};
