#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/BaseEnemyMovementBehaviour.h"
#include "StandardEnemyMovementBehaviour.generated.h"

class UCurveFloat;

/**
 * Walking a segment on the navigation mesh: faces the segment's end through rotation requests and
 * walks forward (or sideways, when strafing is allowed), brakes for the locomotion animation while
 * turning, stops before a ledge and where the navigation mesh is blocked ahead, and may take its
 * speed from the root-motion locomotion.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UStandardEnemyMovementBehaviour : public UBaseEnemyMovementBehaviour
{
	GENERATED_BODY()

public:
	virtual void UpdateMovement(float DeltaTime, FVector& OutDirection) override;
	virtual void ApplyVelocity(float DeltaTime, const FVector& Direction, float Speed) override;

	// Not applied by the walk itself; content reads it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Movement")
	float SpeedMultiplier = 1.f;
	// Depth and exponent of the turn brake without a curve.
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Movement")
	float TurnBrakePercentage = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Movement")
	float TurnBrakeScaling = 0.f;
	// The turn brake over (facing dot + 1) / 2.
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Movement")
	UCurveFloat* CustomTurnBrakeCurve = nullptr;
	// Stop before a ledge ahead.
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Movement")
	bool bShouldCheckForGroundOnMovement = false;
	// Brake where the navigation mesh is blocked ahead.
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Movement")
	bool bShouldNavmeshRaycast = false;
	// May move sideways or backwards without facing the way it goes.
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Movement")
	bool bAllowStrafing = false;
	// Strafes even where it could turn, and asks for no turn.
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Movement")
	bool bAlwaysPreferStrafing = false;
	// The move's speed is the root-motion locomotion's.
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Movement")
	bool bUsingRootMotion = true;
	// The speed cap over the segment's length.
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Movement")
	UCurveFloat* MaxSpeedForSegmentLengthCurve = nullptr;

private:
	// The walked velocity without root motion; false when nothing may move this frame.
	bool ComputeWalkVelocity(const FVector& Move, float Length, float Facing, bool bCanRotate, float& InOutSpeed, FVector& OutVelocity) const;
	bool IsLedgeAhead(float Facing) const;
	float ComputeTurnBrake(float Facing) const;
	bool IsNavMeshBlockedAhead(float DeltaTime, float Speed, float Slow, float Facing) const;
	FVector ComputeLocomotionVelocity(float Speed, float Brake) const;
};
