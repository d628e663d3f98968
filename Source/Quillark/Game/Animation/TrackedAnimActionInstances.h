#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/CharacterAnimActionTypes.h"
#include "Game/Characters/CorvainCharacterTypes.h"
#include "TrackedAnimActionInstances.generated.h"

class UAnimRequestDescriptionData_Base;
class UCharacterAnimAction_Base;
class UCharacterAnimAction_Composite;
class UCharacterAnimAction_Montage;
class UCharacterAnimAction_SingleBase;
class UCharacterAnimAction_SubInstance;
class UCorvainCharacterAnimInstance;

// One animation action a character's messaging component follows while it plays: its segment,
// the control flags it imposes and the request it belongs to.
USTRUCT(BlueprintType)
struct QUILLARK_API FTrackedAnimActionInstance_Base
{
	GENERATED_BODY()

	FTrackedAnimActionInstance_Base() = default;
	FTrackedAnimActionInstance_Base(UCharacterAnimAction_Base* InAction, UAnimRequestDescriptionData_Base* InTiedRequest)
		: BaseAction(InAction), TiedRequest(InTiedRequest)
	{
	}
	virtual ~FTrackedAnimActionInstance_Base() = default;

	// Advances the timer; true when the segment changed.
	virtual bool Tick(float DeltaTime, UCorvainCharacterAnimInstance* AnimInstance) { return false; }
	virtual UCharacterAnimAction_SingleBase* GetSingleAction() const { return nullptr; }
	virtual EAnimationActionSegmentType GetCurrentSegmentType() const { return EAnimationActionSegmentType::Invalid; }
	virtual ECharacterControlFlags GetControlFlags() const { return ECharacterControlFlags::AllowAll; }

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Animation")
	UCharacterAnimAction_Base* BaseAction = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Animation")
	UAnimRequestDescriptionData_Base* TiedRequest = nullptr;

	// -1: no segment.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Animation")
	int32 ActionSegmentIndex = -1;

	// Seconds in the current segment.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Animation")
	float ActionSegmentTimer = 0.f;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FTrackedAnimActionInstance_SingleBase : public FTrackedAnimActionInstance_Base
{
	GENERATED_BODY()

	FTrackedAnimActionInstance_SingleBase() = default;
	FTrackedAnimActionInstance_SingleBase(UCharacterAnimAction_SingleBase* InAction, UAnimRequestDescriptionData_Base* InTiedRequest);

	virtual UCharacterAnimAction_SingleBase* GetSingleAction() const override { return Action; }
	virtual ECharacterControlFlags GetControlFlags() const override { return bUseOverrideControlFlags ? OverrideControlFlags : ControlFlags; }
	// Enters a segment: false when it is the current one.
	virtual bool SetCurrentActionSegment(int32 SegmentIndex, UCorvainCharacterAnimInstance* AnimInstance);

	UPROPERTY(BlueprintReadOnly, Category = "Animation")
	UCharacterAnimAction_SingleBase* Action = nullptr;

	// The action's own flags, copied when the record is made.
	UPROPERTY(BlueprintReadOnly, Category = "Animation")
	ECharacterControlFlags ControlFlags = ECharacterControlFlags::AllowAll;

	UPROPERTY(BlueprintReadOnly, Category = "Animation")
	bool bUseOverrideControlFlags = false;

	UPROPERTY(BlueprintReadOnly, Category = "Animation")
	ECharacterControlFlags OverrideControlFlags = ECharacterControlFlags::AllowAll;
};

// A playing montage action: its segment follows the montage's markers and the segments' time
// corrections.
USTRUCT(BlueprintType)
struct QUILLARK_API FTrackedAnimActionInstance_Montage : public FTrackedAnimActionInstance_SingleBase
{
	GENERATED_BODY()

	FTrackedAnimActionInstance_Montage() = default;
	FTrackedAnimActionInstance_Montage(UCharacterAnimAction_Montage* InAction, int32 InMontageInstanceID, UAnimRequestDescriptionData_Base* InTiedRequest);

	virtual bool Tick(float DeltaTime, UCorvainCharacterAnimInstance* AnimInstance) override;
	virtual EAnimationActionSegmentType GetCurrentSegmentType() const override;
	virtual bool SetCurrentActionSegment(int32 SegmentIndex, UCorvainCharacterAnimInstance* AnimInstance) override;
	// A segment marker fired: enters the segment at the montage's position, never backwards;
	// a looping segment instead goes back to its start until its length has passed.
	bool AdvanceToSegmentAtMontagePosition(UCorvainCharacterAnimInstance* AnimInstance);

	UPROPERTY(BlueprintReadOnly, Category = "Animation")
	FMontageActionSegment CachedActionSegment;

	UPROPERTY(BlueprintReadOnly, Category = "Animation")
	UCharacterAnimAction_Montage* MontageAction = nullptr;

	// The engine's id of the montage instance it follows.
	UPROPERTY(BlueprintReadOnly, Category = "Animation")
	int32 MontageInstanceID = -1;

	// Set for one frame at a time by the montage's target-tracking window.
	UPROPERTY(BlueprintReadOnly, Category = "Animation")
	bool bAllowTargetTracking = false;

private:
	bool HasLiveMontage() const;
};

// A sub-instance action: steps through its authored segments by their durations.
USTRUCT(BlueprintType)
struct QUILLARK_API FTrackedAnimActionInstance_SubInstance : public FTrackedAnimActionInstance_SingleBase
{
	GENERATED_BODY()

	FTrackedAnimActionInstance_SubInstance() = default;
	FTrackedAnimActionInstance_SubInstance(UCharacterAnimAction_SubInstance* InAction, UAnimRequestDescriptionData_Base* InTiedRequest, int32 InInstanceID);

	virtual bool Tick(float DeltaTime, UCorvainCharacterAnimInstance* AnimInstance) override;
	virtual EAnimationActionSegmentType GetCurrentSegmentType() const override;

	UPROPERTY(BlueprintReadOnly, Category = "Animation")
	UCharacterAnimAction_SubInstance* SubInstanceAction = nullptr;

	// A fresh id for every play, so the graph makes a fresh sub anim instance for a replay.
	UPROPERTY(Transient)
	int32 InstanceID = 0;
};

// A composite action: one montage action after another, on the authority only.
USTRUCT(BlueprintType)
struct QUILLARK_API FTrackedAnimActionInstance_Composite : public FTrackedAnimActionInstance_Base
{
	GENERATED_BODY()

	FTrackedAnimActionInstance_Composite() = default;
	FTrackedAnimActionInstance_Composite(UCharacterAnimAction_Composite* InAction, UAnimRequestDescriptionData_Base* InTiedRequest);

	// The next step's montage action, chosen by the composite; true when there is one.
	virtual bool AdvanceSequence(UCorvainCharacterAnimInstance* AnimInstance);

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Animation")
	UCharacterAnimAction_Composite* CompositeAction = nullptr;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Animation")
	UCharacterAnimAction_Montage* CurrentMontageAction = nullptr;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Animation")
	UCharacterAnimAction_Montage* PreviousMontageAction = nullptr;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Animation")
	bool bIsActive = false;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Animation")
	bool bMarkedForAdvance = false;
};
