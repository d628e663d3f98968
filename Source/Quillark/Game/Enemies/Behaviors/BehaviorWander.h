#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "BehaviorWander.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FWanderPointReachedSignature);

USTRUCT(BlueprintType)
struct QUILLARK_API FBehaviorWanderSettings
{
	GENERATED_BODY()

	// The distance band of the points it walks to.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	float MinDist = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	float MaxDist = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	float WanderingSpeed = 0.f;
	// Seconds it stands between walks.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	float WanderingTime = 0.f;
	// Points around the enemy's anchor instead of around itself.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	bool bGetPointsAroundAnchor = false;
	// Only points from which the target can be seen.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	bool bKeepPlayerInLineOfSight = false;
};

/**
 * An idle enemy walks to a random reachable point at a chosen distance from itself (or its anchor),
 * found by walking test lines over the level in fifteen directions, and stands a while between
 * walks.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBehaviorWander : public UEnemyBehaviorBase
{
	GENERATED_BODY()

public:
	static constexpr int32 NumDirections = 15;
	static constexpr float DirectionStepDegrees = 24.f;
	static constexpr float TestHeight = 50.f;
	static constexpr float GoodDistance = 1000.f;
	static constexpr float StepLength = 100.f;
	static constexpr float GroundProbeExtra = 150.f;
	static constexpr float AnchorProbeDepth = 500.f;

	virtual void Exit() override;
	virtual void Update(float DeltaTime) override;
	virtual FName GetBehaviorName() const override { return FName(TEXT("Wander")); }

	// The next update picks a new point.
	UFUNCTION(BlueprintCallable, Category = "Behavior")
	void ResetTimer() { WaitTimer = 0.f; }

	// The farthest accepted point of the fifteen directions, one at GoodDistance or farther at once;
	// Origin when none is accepted.
	FVector GetReachablePoint(const FVector& Origin, float MinDistance, float MaxDistance, float Height, float MaxSlopeAngle, float InGoodDistance) const;
	// A walk over the ground from Near towards Far, one step per 100 units; the point one step
	// behind the farthest reached.
	FVector GetReachablePointAt(const FVector& Near, const FVector& Far, float Height, float MaxSlopeAngle) const;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	FBehaviorWanderSettings BehaviorSettings;

	UPROPERTY(BlueprintAssignable, Category = "Behavior")
	FWanderPointReachedSignature WanderPointReached;

private:
	bool CanSeeTargetCharFromPoint(const FVector& Point) const;
	FVector GetWanderOrigin() const;

	float WaitTimer = 0.f;
	bool bWalking = false;
};
