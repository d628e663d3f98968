#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/AnimationRequestSource.h"
#include "Game/Animation/AnimationRequestTypes.h"
#include "Game/Enemies/Behaviors/BehaviorFlyingBase.h"
#include "BehaviorFlyingDive.generated.h"

class UCorvainFlyingMovementComponent;

UENUM(BlueprintType)
enum class EFlyingDiveState : uint8
{
	None = 0,
	Charge = 1,
	Dive = 2,
	Attack = 3,
	Recovery = 4,
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FFlyingDiveDelegate);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FFlyingDiveCompleteDelegate, EFlyingDiveState, FinalDiveState);

USTRUCT(BlueprintType)
struct QUILLARK_API FBehaviorSettings_FlyingDive
{
	GENERATED_BODY()

	// Played when the claw attack begins, aimed at the dive target.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Dive")
	FAnimationRequestDescriptor DiveRequest;
	// Content's; the native dive does not read it.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Dive")
	float WorldHitBehaviorExitDot = -0.45f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Dive")
	float DiveSpeed = 1500.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Dive")
	float DiveAcceleration = 1500.f;
	// Units a second the dive target follows the target while diving.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Dive")
	float PlayerTrackingSpeed = 200.f;
	// Above the reference height.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Dive")
	float MinDiveHeight = 500.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Dive")
	float MinDiveDistanceXY = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Dive")
	float MaxDiveDistanceXY = 10000.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Dive")
	float DiveTargetHeightOffset = 250.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Dive")
	float ChargeUpTime = 1.5f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Dive")
	float RecoveryTime = 3.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Dive")
	bool bRotatePitchDuringRecovery = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Dive")
	float AttackTime = 3.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Dive")
	float AttackStartDistance = 300.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Dive")
	bool bUseAttackDownwardsCurve = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Dive")
	float AttackDownwardsCurveScaling = 2.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Dive")
	float AttackDownwardsCurvePow = 0.75f;
};

/**
 * A flyer's dive at its target: it hangs still charging (the warning players see as the attack's
 * preparing phase), then dives at the target's position, which follows the target only slowly,
 * and ends a moment after passing over it. Content may switch it into the claw attack or crash it
 * into recovery, where the flyer brakes hard and looks along its dive.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBehaviorFlyingDive : public UBehaviorFlyingBase, public IAnimationRequestSource
{
	GENERATED_BODY()

public:
	static constexpr float DiveEndDelay = 0.25f;
	static constexpr float RecoveryDeceleration = 50000.f;
	static constexpr float RotationRequestDuration = 0.25f;

	virtual bool IsRunnable() const override;
	virtual void Enter() override;
	virtual void Exit() override;
	virtual void Update(float DeltaTime) override;
	virtual FName GetBehaviorName() const override { return FName(TEXT("FlyingDive")); }

	UFUNCTION(BlueprintPure, Category = "Dive")
	FVector GetPlayerPos() const;
	// From the enemy to the dive target, lifted by DiveTargetHeightOffset.
	UFUNCTION(BlueprintPure, Category = "Dive")
	FVector GetTargetDirection() const;
	// Only while diving: the crash blast, then recovery.
	UFUNCTION(BlueprintCallable, Category = "Dive")
	void DoDiveCrash();
	// The attack curve on a unit direction's Z (identity without bUseAttackDownwardsCurve).
	FVector ApplyAttackCurve(FVector Direction) const;

	UPROPERTY(BlueprintAssignable, Category = "Dive")
	FFlyingDiveDelegate NotifyDiveStarting;
	UPROPERTY(BlueprintAssignable, Category = "Dive")
	FFlyingDiveCompleteDelegate NotifyDiveComplete;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Dive")
	FBehaviorSettings_FlyingDive Settings;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Dive")
	EFlyingDiveState DiveState = EFlyingDiveState::None;
	UPROPERTY(Transient)
	float StateTimer = 0.f;
	UPROPERTY(Transient)
	FVector TargetVelocityDir = FVector::ZeroVector;
	UPROPERTY(Transient)
	FVector AttackEntryVelocity = FVector::ZeroVector;
	UPROPERTY(Transient)
	FVector DiveTarget = FVector::ZeroVector;

protected:
	UFUNCTION(BlueprintCallable, Category = "Dive")
	void SetState(EFlyingDiveState NewState);
	void RequestRotation() const;
	void UpdateDiveTarget(float DeltaTime);

private:
	void LeaveState(EFlyingDiveState OldState);
	void EnterState(EFlyingDiveState NewState);
	void StartAttackAnimation();
	void UpdateCharge();
	void UpdateDive(UCorvainFlyingMovementComponent& Flying, float DeltaTime);
	void UpdateAttack();
	void UpdateRecovery(UCorvainFlyingMovementComponent& Flying);

	bool bDiveEnding = false;
	float DiveEndTimer = 0.f;
	// The claw request of the running attack has been made.
	bool bClawRequested = false;
};
