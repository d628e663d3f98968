#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "BehaviorFlyingWander.generated.h"

USTRUCT(BlueprintType)
struct QUILLARK_API FBehaviorFlyingWanderSettings
{
	GENERATED_BODY()

	// Content's; the native wander does not read it.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	float AnchorDistanceZ = 1000.f;
	// The leash: points lie between a quarter of this and twice this from the flyer.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	float AnchorDistanceXY = 2000.f;
	// Points keep this far from a wall along the way there.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	float MinDistanceToWallXY = 0.f;
	// Around the enemy's anchor; otherwise around where the wander began.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	bool bUseEnemyAnchor = true;
};

/**
 * Drifts a flyer between random points near its anchor: a new one every 3 s, resting once there.
 * A point beyond the leash is folded back inside it, and a wall on the way shortens it.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBehaviorFlyingWander : public UEnemyBehaviorBase
{
	GENERATED_BODY()

public:
	static constexpr float RetargetInterval = 3.f;
	static constexpr int32 MaxAttempts = 8;
	static constexpr float s_TargetReachedThreshold = 50.f;

	virtual void Enter() override;
	virtual void Update(float DeltaTime) override;
	virtual FName GetBehaviorName() const override { return FName(TEXT("FlyingWander")); }

	// A point for a flyer at From to wander to, leashed to Anchor; From itself after 8 failed draws.
	static FVector FindWanderLocation(const UWorld* World, const FVector& From, const FVector& Anchor, float MinDist, float MaxDist, float WallMargin,
		const AActor* IgnoredActor = nullptr);

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	FBehaviorFlyingWanderSettings BehaviorSettings;

	FVector GetWanderTarget() const { return WanderTarget; }
	bool IsTargetReached() const { return bTargetReached; }

private:
	FVector WanderAnchor = FVector::ZeroVector;
	float RetargetTimer = 0.f;
	FVector WanderTarget = FVector::ZeroVector;
	bool bTargetReached = false;
};
