#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/AnimationRequestSource.h"
#include "Game/Animation/AnimationRequestTypes.h"
#include "Game/Animation/CharacterAnimActionTypes.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "BehaviorFireWeapon.generated.h"

class UWeaponManagerComponent;

UENUM(BlueprintType)
enum class EFireWeaponState : uint8
{
	None = 0,
	AutoFiring = 1,
	DrivenByAnimationRequest = 2,
	FiringInterrupted = 3,
	AnimationRequestEnded = 4,
};

USTRUCT(BlueprintType)
struct QUILLARK_API FBehaviorFireWeaponSettings
{
	GENERATED_BODY()

	// Weapon slot of the enemy's weapon manager.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	int32 WeaponIndex = 0;
	// Without an accepted animation request the behaviour finishes instead of firing.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	bool bRequireAnimationRequest = false;
	// The attack animation.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	FAnimationRequestDescriptor AnimationRequest;
	// The animation drives the firing.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	bool bSyncFiringToAnimation = true;
	// The runnable test also needs a clear line from the weapon's socket to the target.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	bool bCheckVisibilityFromWeaponSocket = false;
	// While driven by the animation, the weapon fires during the action's active segment.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	bool bAutoFireWeapon = false;
};

/*
 * Fires one of the enemy's weapons, on the authority only (clients see the firing through the
 * weapon's replicated state): either at once, or driven by an attack animation whose action
 * segments start and stop the weapon, running until the animation (or the firing) ends.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBehaviorFireWeapon : public UEnemyBehaviorBase, public IAnimationRequestSource
{
	GENERATED_BODY()

public:
	virtual bool IsRunnable() const override;
	virtual void Enter() override;
	virtual void Exit() override;
	virtual void Update(float DeltaTime) override;
	virtual FName GetBehaviorName() const override { return FName(TEXT("FireWeapon")); }

	virtual void HandleAnimationRequestEvent_Implementation(UAnimRequestDescriptionData_Base* RequestData, EAnimationRequestEventType EventType) override;
	virtual void OnRequestActionSegmentReached_Implementation(UAnimRequestDescriptionData_Base* RequestData, const FTrackedAnimActionInstance_Base& ActionInstance,
		EAnimationActionSegmentType SegmentType) override;

	UFUNCTION(BlueprintCallable, Category = "Behavior")
	void SetWeaponIndex(int32 NewWeaponIndex);
	UFUNCTION(BlueprintCallable, Category = "Behavior")
	void SetDeltaCorrectionTarget(FVector Target) { DeltaCorrectionTarget = Target; }
	UFUNCTION(BlueprintPure, Category = "Behavior")
	EAnimationActionSegmentType GetCurrentAnimationActionSegmentType() const;
	EFireWeaponState GetBehaviorState() const { return BehaviorState; }

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	FBehaviorFireWeaponSettings BehaviorSettings;
	// The request starts again when it ends.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	bool bLoopAnimRequest = false;

private:
	void FireCurrentWeapon();
	bool AddAttackRequest();
	void SetState(EFireWeaponState State);
	void HandleRequestEnded();
	void RemoveAttackRequest();
	void StartWeapon() const;
	void StopWeapon() const;
	// The enemy's weapon manager on the authority; null elsewhere.
	UWeaponManagerComponent* TryGetWeaponManager() const;
	bool IsWeaponUsageDisabled() const;
	bool CanSeeTargetFromWeaponSocket() const;

	UPROPERTY(Transient)
	EFireWeaponState BehaviorState = EFireWeaponState::None;
	UPROPERTY(Transient)
	FVector DeltaCorrectionTarget = FVector::ZeroVector;
	EAnimationActionSegmentType CurrentSegment = EAnimationActionSegmentType::Invalid;
};
