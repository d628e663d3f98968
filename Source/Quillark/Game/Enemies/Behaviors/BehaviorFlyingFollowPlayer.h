#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/BehaviorFlyingBase.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorTypes.h"
#include "BehaviorFlyingFollowPlayer.generated.h"

class ACharacter;

USTRUCT(BlueprintType)
struct QUILLARK_API FBehaviorFlyingFollowPlayerSettings
{
	GENERATED_BODY()

	// The next four are content's: the native follow does not read them.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	float PreferredDistanceFromEnemies = 350.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	float MinPreferredTargetAngleDifference = 0.8f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	float MaxEnemyRepelForce = 500.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	bool bAttemptToKeepDistanceInRange = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	bool bRotateToTargetWhileMovingBackwards = true;
	// Horizontal.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	FMinMaxFloat TargetDistanceToPlayer{1000.f, 1500.f};
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	bool bAttemptToKeepAngleInRange = false;
	// Degrees of pitch, seen from the target.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	FMinMaxFloat TargetAngleToPlayer{-45.f, 45.f};
	// While running, each band is narrowed by this share of its width at both ends.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	float HysteresisPercent = 0.15f;
};

/**
 * Keeps a flyer within a horizontal distance band and an elevation band around its target: it
 * closes in from beyond the band, backs off (facing the target) from inside it and finishes once
 * there is nothing to do. A probe along its heading, with four detours, tells whether its way is
 * blocked close ahead.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBehaviorFlyingFollowPlayer : public UBehaviorFlyingBase
{
	GENERATED_BODY()

public:
	virtual bool IsRunnable() const override;
	// No entry sound: the follow starts and stops too often for one.
	virtual void Enter() override {}
	virtual void Update(float DeltaTime) override;
	virtual FName GetBehaviorName() const override { return FName(TEXT("FlyingFollowPlayer")); }

	UFUNCTION(BlueprintCallable, Category = "Behavior")
	FVector GetFollowVelocityDir(ACharacter* Character, const FVector& Target, bool AllowVerticalMovement);
	// Content's hook; the native follow repels nothing.
	UFUNCTION(BlueprintCallable, Category = "Behavior")
	FVector GetEnemyRepulsionVelocity(const FVector& Target) const { return FVector::ZeroVector; }
	UFUNCTION(BlueprintCallable, Category = "Behavior")
	void ApplyVelocity(float DeltaTime, ACharacter* Character, const FVector& Velocity, bool RotateToFaceVelocity);
	UFUNCTION(BlueprintPure, Category = "Behavior")
	bool IsInDesiredPosition(bool bCheckAngle, bool bCheckDist, bool bApplyHysteresisIfRunning) const;
	UFUNCTION(BlueprintPure, Category = "Behavior")
	bool IsStuck() const { return bIsStuck; }
	// The heading probe: stuck when the way along Direction and all four detours are blocked
	// closer than the stuck threshold.
	void CheckHeading(const FVector& Direction);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	FBehaviorFlyingFollowPlayerSettings BehaviorSettings;
	UPROPERTY(Transient)
	FVector TargetLocation = FVector::ZeroVector;

private:
	bool IsProbeClear(const FVector& From, const FVector& Direction, float Length, float* OutBlockedDistance) const;

	bool bIsStuck = false;
};
