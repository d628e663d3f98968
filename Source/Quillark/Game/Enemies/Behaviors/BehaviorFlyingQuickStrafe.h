#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorTypes.h"
#include "BehaviorFlyingQuickStrafe.generated.h"

USTRUCT(BlueprintType)
struct QUILLARK_API FBehaviorFlyingQuickStrafeSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	FMinMaxFloat StrafeDistance{300.f, 500.f};
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	float DistanceTolerance = 50.f;
	// Degrees the dash may stray from its quadrant's middle either way.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	float MaxAngleVariance = 0.f;
};

/**
 * A short dash to one side of the line to the target, into one of four diagonal quadrants round
 * it (up-left, up-right, down-right, down-left), never the one of the last dash; the point must be
 * reachable and see the target. With no such quadrant it gives up at once.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBehaviorFlyingQuickStrafe : public UEnemyBehaviorBase
{
	GENERATED_BODY()

public:
	static constexpr int32 NumQuadrants = 4;

	virtual void Enter() override;
	virtual void Update(float DeltaTime) override;

	bool IsAtTarget() const;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	FBehaviorFlyingQuickStrafeSettings BehaviorSettings;
	UPROPERTY(Transient)
	FVector TargetPosition = FVector::ZeroVector;
	// The quadrant of the last dash, kept across runs; -1: none.
	UPROPERTY(Transient)
	int32 LastDirIndex = -1;

private:
	bool IsLineClear(const FVector& From, const FVector& To, const AActor* Target) const;
};
