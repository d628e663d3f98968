#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "BehaviorStrafeToTarget.generated.h"

class UCorvainFlyingMovementComponent;

USTRUCT(BlueprintType)
struct QUILLARK_API FBehaviorStrafeToTargetSettings
{
	GENERATED_BODY()

	// Arc lengths along the circle round the target: the preferred one first, then the range.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	float PreferredStrafeDistance = 800.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	float MinStrafeDistance = 400.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	float MaxStrafeDistance = 1200.f;
	// Twice the number of arc lengths of the range tried after the preferred one, plus 2.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	int32 NumPointsToTest = 12;
	// Within this horizontal distance of the point the strafe is done.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	float DistanceTolerance = 75.f;
};

/**
 * Moves the enemy sideways round its target to a point on the horizontal circle through the enemy,
 * the first arc length whose point both the enemy and the target can see. Content picks the point
 * (ChooseTarget); the behaviour moves there and finishes within the tolerance.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBehaviorStrafeToTarget : public UEnemyBehaviorBase
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() override;
	// No effect and no entry sound.
	virtual void Enter() override {}
	virtual void Update(float DeltaTime) override;

	// Picks the strafe point, trying a random side first; false when neither side has one.
	UFUNCTION(BlueprintCallable, Category = "Behavior")
	bool ChooseTarget();
	FVector GetStrafeTarget() const { return StrafeTarget; }

	static FVector GetTargetAtDistance(float Distance, const FVector& Direction, const FVector& Center, float Radius, float Sign);

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	FBehaviorStrafeToTargetSettings Settings;

private:
	bool ChooseTargetInDirection(float Sign);
	bool IsTargetReachableAndVisible(const FVector& Target, const FVector& FromA, const FVector& FromB) const;
	bool IsClearLine(const FVector& From, const FVector& To) const;
	UCorvainFlyingMovementComponent* GetFlyingMovement();

	UPROPERTY(Transient)
	UCorvainFlyingMovementComponent* FlyingMovement = nullptr;
	FVector StrafeTarget = FVector::ZeroVector;
};
