#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Animation/AnimationRequestTypes.h"
#include "Game/Animation/LocomotionAnimTypes.h"
#include "Game/Components/RootMotionTypes.h"
#include "UObject/WeakObjectPtr.h"
#include "RootMotionMovementComponent.generated.h"

class ACorvainCharacter;
class UCharacterAnimAction_Montage;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnDeltaCorrectionEventSignature, UCharacterAnimAction_Montage*, Montage, EDeltaCorrectionEvent, Event);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnDeltaCorrectionProgressSignature, UCharacterAnimAction_Montage*, Montage, float, TotalDuration, float, TimeRemaining);

// Moves a character by its animation's root motion. No correction is made yet: the calls of the
// animation actions arrive and change nothing.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API URootMotionMovementComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	void RegisterOwner(ACorvainCharacter* Character) { OwnerCharacter = Character; }
	ACorvainCharacter* GetOwnerCharacter() const { return OwnerCharacter.Get(); }
	// Whether root motion is correcting the character's position.
	bool IsDeltaCorrecting() const { return false; }
	// No locomotion animation plays yet: none rotates the root, and no locomotion montage holds it.
	bool IsPlayingRootMotionRotation() const { return false; }
	struct FAnimMontageInstance* GetCurrentLocomotionMontageInstance() const { return nullptr; }
	UFUNCTION(BlueprintPure, Category = "RootMotion")
	const FLocomotionAnim& GetCurrentLocomotionAnim() const { return CurrentLocomotionAnim; }

	UFUNCTION(BlueprintCallable, Category = "RootMotion")
	void StartRootDeltaCorrection(UCharacterAnimAction_Montage* Action, uint8 CorrectionWindowID, FRootMotionTarget Target) {}
	UFUNCTION()
	void UpdateDeltaCorrectionTarget(const FRootMotionTarget& Target, bool bLocationIsWorldSpace) {}
	// The play-rate factor a montage action takes while its correction runs.
	UFUNCTION(BlueprintCallable, Category = "RootMotion")
	float GetMontageSpeedModifierForAction(const UCharacterAnimAction_Montage* Action) const { return 1.f; }

	// The speed the current locomotion animation moves at; no locomotion animation plays yet, so
	// it is what was last set (0 at first).
	UPROPERTY(Transient, BlueprintReadWrite, Category = "RootMotion")
	float LocomotionSuggestedMovementSpeed = 0.f;

	// The collection entry being played (none yet).
	UPROPERTY(Transient, BlueprintReadOnly, Category = "RootMotion")
	FLocomotionAnim CurrentLocomotionAnim;

	UPROPERTY(BlueprintAssignable, Category = "RootMotion")
	FOnDeltaCorrectionEventSignature OnDeltaCorrectionEvent;

	UPROPERTY(BlueprintAssignable, Category = "RootMotion")
	FOnDeltaCorrectionProgressSignature OnDeltaCorrectionProgress;

private:
	TWeakObjectPtr<ACorvainCharacter> OwnerCharacter;
};
