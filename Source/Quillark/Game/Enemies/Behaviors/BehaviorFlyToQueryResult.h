#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorTypes.h"
#include "BehaviorFlyToQueryResult.generated.h"

class UEnvQuery;
struct FEnvQueryResult;

UENUM(BlueprintType)
enum class EFlyToQueryMoveState : uint8
{
	Idle = 0,
	ToIntermediate = 1,
	ToTarget = 2,
	Arrived = 3,
};

USTRUCT(BlueprintType)
struct QUILLARK_API FBehaviorFlyToQueryResultSettings
{
	GENERATED_BODY()

	// Horizontal distance within which a point counts as reached.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	float DistanceTolerance = 50.f;
	// Share of each range EditCameraArcQuery keeps off both its ends.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	float HysteresisPercentage = 0.15f;
	// The flyer faces where it goes only on a way longer than this.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	float RotateToTargetDistanceThreshold = 0.f;
};

/**
 * Flies to the point an environment query finds, straight or by one point off the line when
 * something is in the way, and ends on arrival or when the flyer stops moving. Once arrived it
 * does not run again until it has been left.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBehaviorFlyToQueryResult : public UEnemyBehaviorBase
{
	GENERATED_BODY()

public:
	virtual bool IsRunnable() const override { return MoveState != EFlyToQueryMoveState::Arrived; }
	virtual void Enter() override;
	virtual void Exit() override;
	virtual void Update(float DeltaTime) override;

	// Narrows the query's camera-arc generators to these ranges, less the hysteresis at both ends.
	// The query asset is shared: every enemy using it gets the new ranges.
	UFUNCTION(BlueprintCallable, Category = "Behavior")
	void EditCameraArcQuery(FMinMaxFloat RadialDistance, FMinMaxFloat PitchAngle);
	// The first vertical-trace test of each option casts UpDistance up, the others DownDistance
	// down; on the shared query asset too.
	UFUNCTION(BlueprintCallable, Category = "Behavior")
	void EditVerticalTraceTests(float UpDistance, float DownDistance);
	UFUNCTION(BlueprintPure, Category = "Behavior")
	bool FoundNoValidResult() const { return bFoundNoValidResult; }
	UFUNCTION(BlueprintCallable, Category = "Behavior")
	void ResetFoundNoValidResult() { bFoundNoValidResult = false; }
	UFUNCTION(BlueprintPure, Category = "Behavior")
	bool IsMoving() const { return MoveState == EFlyToQueryMoveState::ToIntermediate || MoveState == EFlyToQueryMoveState::ToTarget; }
	UFUNCTION(BlueprintPure, Category = "Behavior")
	bool IsRotatingToFaceTarget() const { return bIsRotatingToFaceTarget; }
	// The horizontal way still to fly, through the intermediate point when there is one.
	float GetDistanceToTravel() const;
	bool IsAtTarget(const FVector& Location) const;

	EFlyToQueryMoveState GetMoveState() const { return MoveState; }
	FVector GetTargetLocation() const { return TargetLocation; }
	FVector GetIntermediatePosition() const { return IntermediatePosition; }

	UPROPERTY(EditDefaultsOnly, Category = "Behavior")
	UEnvQuery* EnvQuery = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	FBehaviorFlyToQueryResultSettings BehaviorSettings;

private:
	void OnEnvQueryFinished(TSharedPtr<FEnvQueryResult> Result);
	void FinishRun();
	bool TryFlyTo(const FVector& Location);

	FVector IntermediatePosition = FVector::ZeroVector;
	FVector TargetLocation = FVector::ZeroVector;
	EFlyToQueryMoveState MoveState = EFlyToQueryMoveState::Idle;
	bool bFoundNoValidResult = false;
	bool bIsRotatingToFaceTarget = false;
};
