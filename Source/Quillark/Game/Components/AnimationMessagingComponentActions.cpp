// The tracked animation actions of UAnimationMessagingComponent: montage, sub-instance and
// composite actions, their segments, events, hitboxes and target tracking.
#include "Game/Components/AnimationMessagingComponent.h"

#include "Animation/AnimMontage.h"
#include "Game/Animation/AnimNotifyState_ActionNamedEvent.h"
#include "Game/Animation/AnimNotify_ActionNamedEvent.h"
#include "Game/Animation/AnimRequestDescriptionData_Base.h"
#include "Game/Animation/AnimRequestRuntimeData_EnemyAction.h"
#include "Game/Animation/AnimationRequestSource.h"
#include "Game/Animation/CharacterAnimAction_Composite.h"
#include "Game/Animation/CharacterAnimAction_Montage.h"
#include "Game/Animation/CharacterAnimAction_SubInstance.h"
#include "Game/Animation/CorvainCharacterAnimInstance.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/HitboxManagerComponent.h"
#include "Game/Components/RootMotionMovementComponent.h"
#include "UObject/FieldIterator.h"

namespace
{
	// Null when the owner is missing or being destroyed, so callers only test the returned
	// component and skip the root motion step.
	URootMotionMovementComponent* RootMotionOf(const ACorvainCharacter* Owner)
	{
		return IsValid(Owner) ? Owner->GetRootMotionMovementComponent() : nullptr;
	}

	UHitboxManagerComponent* HitboxManagerOf(const ACorvainCharacter* Owner)
	{
		return IsValid(Owner) ? Owner->GetHitboxManagerComponent() : nullptr;
	}
}

// --- Montage actions ---------------------------------------------------------------------------

bool UAnimationMessagingComponent::PlayDeltaCorrectedAction(UCharacterAnimAction_Montage* Action, uint8 CorrectionWindowID, FRootMotionTarget Target,
	UAnimRequestDescriptionData_Base* TieToRequest, float TimeToStartMontageAt)
{
	// Only the authority may start an action: a NetMulticast called on a client runs on that
	// client alone, so its montage would play nowhere else. The action and its montage are checked
	// here so that the caller hears false; the multicast returns nothing.
	if (!bAllowOwnerControl || !IsValid(Action) || !IsValid(Action->GetMontage()))
	{
		return false;
	}
	MulticastPlayDeltaCorrectedAction(Action, CorrectionWindowID, Target, TieToRequest, TimeToStartMontageAt);
	return true;
}

// Runs on every machine the multicast reaches, the authority included. The order matters: forget
// the old record, play, track the new instance, recombine the control flags, then start the root
// correction. The montage is the map key, so one montage has at most one record, however often it
// is played.
void UAnimationMessagingComponent::MulticastPlayDeltaCorrectedAction_Implementation(UCharacterAnimAction_Montage* Action, uint8 CorrectionWindowID, FRootMotionTarget Target,
	UAnimRequestDescriptionData_Base* TieToRequestData, float TimeToStartMontageAt)
{
	// A host's call is outside input on a client: a missing action or a time that is no number
	// plays nothing.
	if (!IsValid(AnimInstance) || !IsValid(Action) || !IsValid(Action->GetMontage()) || !FMath::IsFinite(TimeToStartMontageAt))
	{
		return;
	}
	UAnimMontage* Montage = Action->GetMontage();
	// The record is replaced: the old instance's end, heard while the new one starts, must not
	// end the request as the new record's would.
	TrackedActionMontageInstances.Remove(Montage);
	// Plays at normal rate from the given time. The last argument also stops the other montages of
	// the same group, and their ends come back through HandleMontageInstanceEnded.
	AnimInstance->Montage_Play(Montage, 1.f, EMontagePlayReturnType::MontageLength, TimeToStartMontageAt, true);
	const FAnimMontageInstance* Instance = AnimInstance->GetActiveInstanceForMontage(Montage);
	// The montage did not start. The old record is already gone, so the montage stays untracked
	// and no correction begins.
	if (Instance == nullptr)
	{
		return;
	}
	// The instance id tells this play from an earlier play of the same montage. When the earlier
	// one finishes blending out, its end carries another id and is ignored.
	TrackedActionMontageInstances.Add(Montage, FTrackedAnimActionInstance_Montage(Action, Instance->GetInstanceID(), TieToRequestData));
	// Must follow the Add, so that the new record's flags are there to be combined.
	HandleControlFlagsUpdated();
	if (URootMotionMovementComponent* RootMotion = RootMotionOf(Owner))
	{
		RootMotion->StartRootDeltaCorrection(Action, CorrectionWindowID, Target);
	}
}

bool UAnimationMessagingComponent::StartDeltaCorrectionForTrackedAction(UAnimMontage* ActionMontage, uint8 WindowID, FRootMotionTarget Target)
{
	const FTrackedAnimActionInstance_Montage* Record = IsValid(ActionMontage) ? TrackedActionMontageInstances.Find(ActionMontage) : nullptr;
	// The action to correct is taken from the record, so a montage that is not tracked on the
	// authority gets false and nothing is sent.
	if (!bAllowOwnerControl || Record == nullptr)
	{
		return false;
	}
	MulticastStartDeltaCorrectionForTrackedAction(Record->MontageAction, WindowID, Target);
	return true;
}

void UAnimationMessagingComponent::MulticastStartDeltaCorrectionForTrackedAction_Implementation(UCharacterAnimAction_Montage* Action, uint8 WindowID, FRootMotionTarget Target)
{
	if (URootMotionMovementComponent* RootMotion = RootMotionOf(Owner))
	{
		RootMotion->StartRootDeltaCorrection(Action, WindowID, Target);
	}
}

bool UAnimationMessagingComponent::StopDeltaCorrectedAction(UAnimMontage* Montage)
{
	if (!bAllowOwnerControl || Montage == nullptr)
	{
		return false;
	}
	// A stop asked for by gameplay passes false for "ended", so a request tied to the montage
	// closes as cancelled, not fulfilled.
	MulticastStopDeltaCorrectedAction(Montage, false);
	return true;
}

// Ends the tied request, if it is still the active one, and then the montage itself. The tie comes
// from the record, or, on a client whose montage finished before this message arrived, from the
// pair that HandleMontageInstanceEnded kept.
void UAnimationMessagingComponent::MulticastStopDeltaCorrectedAction_Implementation(UAnimMontage* Montage, bool bMontageEnded)
{
	const FTrackedAnimActionInstance_Montage* Record = TrackedActionMontageInstances.Find(Montage);
	const bool bEndedHereFirst = Record == nullptr && Montage != nullptr && EndedOnClientMontage.Get() == Montage && EndedOnClientTie.IsValid();
	UAnimRequestDescriptionData_Base* Tie = Record != nullptr ? Record->TiedRequest : (bEndedHereFirst ? EndedOnClientTie.Get() : nullptr);
	// The remembered pair serves one stop only. Left in place, it could let a later stop for the
	// same montage end a request that has nothing to do with it.
	if (bEndedHereFirst)
	{
		EndedOnClientMontage.Reset();
		EndedOnClientTie.Reset();
	}
	// The tie was copied out of the record beforehand, because ending the request may change the
	// map and leave Record pointing at nothing. A montage tied to no active request is stopped
	// without ending one.
	if (IsActiveRequestData(Tie))
	{
		RemoveActiveAnimationRequest_Impl(bMontageEnded ? EAnimationRequestEventType::RequestFulfilled : EAnimationRequestEventType::RequestCancelled);
	}
	StopDeltaCorrectedAction_Impl(Montage);
}

// Local clean-up for one montage: record, playback, hitboxes, control flags and the composite it
// belongs to. It sends nothing to other machines and ends no request by itself. A second call for
// the same montage finds no record and returns at once.
void UAnimationMessagingComponent::StopDeltaCorrectedAction_Impl(UAnimMontage* Montage)
{
	FTrackedAnimActionInstance_Montage Record;
	// The record leaves the map before the montage is stopped. The end that Montage_Stop causes
	// then finds nothing in HandleMontageInstanceEnded and cannot send another stop.
	if (!TrackedActionMontageInstances.RemoveAndCopyValue(Montage, Record))
	{
		return;
	}
	if (IsValid(AnimInstance))
	{
		const FAnimMontageInstance* Instance = AnimInstance->GetMontageInstanceForID(Record.MontageInstanceID);
		// The instance is looked up by id, so a newer play of the same montage does not count as
		// this one. One that is already blending out is no longer active and keeps its own blend.
		if (Instance != nullptr && Instance->IsActive() && IsValid(Montage))
		{
			AnimInstance->Montage_Stop(Montage->GetDefaultBlendOutTime(), Montage);
		}
	}
	if (UHitboxManagerComponent* Hitboxes = HitboxManagerOf(Owner))
	{
		// Attacks the montage switched on would otherwise outlive it, since its deactivating
		// notify may never be reached after an early stop.
		Hitboxes->RemoveAttackRequests(this, NAME_None, Montage);
	}
	// The record is already out of the map, so recombining now drops its flags. A record that
	// imposed nothing needs no update.
	if (Record.ControlFlags != ECharacterControlFlags::AllowAll)
	{
		HandleControlFlagsUpdated();
	}
	// Stopping the montage of the composite's current step takes the whole composite down.
	// AdvanceCompositeAction therefore moves on to the next step before it stops the old montage.
	const UCharacterAnimAction_Montage* Current = TrackedCompositeAction.CurrentMontageAction;
	if (IsValid(Current) && Current->GetMontage() == Montage)
	{
		StopCompositeAction_Impl(TrackedCompositeAction.CompositeAction);
	}
}

void UAnimationMessagingComponent::SetCurrentActionSegmentForTrackedAction(UAnimMontage* Montage, int32 SegmentIndex, bool bSnapToSegmentStartTime)
{
	// The montage always snaps to the segment's start: the flag changes nothing.
	FTrackedAnimActionInstance_Montage Record;
	// The result is dropped: a jump made this way does not tell the request's source that a
	// segment was reached, unlike HandleAnimationActionSegmentReached and the tick.
	StepMontageRecord(Montage, Record, [this, SegmentIndex](FTrackedAnimActionInstance_Montage& Step) {
		return Step.MontageAction != nullptr && Step.SetCurrentActionSegment(SegmentIndex, AnimInstance);
	});
}

// Copy, step, write back. OutRecord holds the stepped state even when the record vanished
// meanwhile, so a caller can still notify from it. Without a record the step does not run,
// OutRecord is left as it was and the result is false.
bool UAnimationMessagingComponent::StepMontageRecord(UAnimMontage* Montage, FTrackedAnimActionInstance_Montage& OutRecord,
	TFunctionRef<bool(FTrackedAnimActionInstance_Montage&)> Step)
{
	// The step runs on a copy: it may stop the montage, and the stop's end takes the record out
	// of the map from under it.
	const FTrackedAnimActionInstance_Montage* Found = TrackedActionMontageInstances.Find(Montage);
	if (Found == nullptr)
	{
		return false;
	}
	OutRecord = *Found;
	const bool bChanged = Step(OutRecord);
	FTrackedAnimActionInstance_Montage* Still = TrackedActionMontageInstances.Find(Montage);
	// Write back only into the same play. If the step led to the montage being played again,
	// instance 7 may have become instance 8, and the copy of 7 must not overwrite it.
	if (Still != nullptr && Still->MontageInstanceID == OutRecord.MontageInstanceID)
	{
		*Still = OutRecord;
	}
	return bChanged;
}

// Changes the record on this machine only; nothing is multicast. The flags are stored even when
// the override is switched off, and the combined flags are recomputed either way.
void UAnimationMessagingComponent::SetControlFlagOverrideForMontageAction(UAnimMontage* Montage, ECharacterControlFlags Flags, bool bUseOverride)
{
	FTrackedAnimActionInstance_Montage* Record = Montage != nullptr ? TrackedActionMontageInstances.Find(Montage) : nullptr;
	if (Record == nullptr)
	{
		return;
	}
	Record->bUseOverrideControlFlags = bUseOverride;
	Record->OverrideControlFlags = Flags;
	HandleControlFlagsUpdated();
}

// Grants tracking for one tick: TickTargetTracking clears the flag each time it runs, so the
// notify has to ask again every frame. A call to OverrideTargetTrackingRequestedForFrame made
// earlier in the frame wins.
void UAnimationMessagingComponent::HandleTargetTrackingRequestedForFrame(UAnimMontage* Montage)
{
	FTrackedAnimActionInstance_Montage* Record = bAllowOwnerControl && !bOverrideTargetTracking ? TrackedActionMontageInstances.Find(Montage) : nullptr;
	if (Record != nullptr)
	{
		Record->bAllowTargetTracking = true;
	}
}

void UAnimationMessagingComponent::OverrideTargetTrackingRequestedForFrame()
{
	bOverrideTargetTracking = true;
}

// Sorts out whose end this is. A client cleans up locally and waits for the host; the authority
// either marks a composite for its next step or multicasts the stop. An end whose instance id is
// not the tracked one belongs to a replaced play and changes nothing.
void UAnimationMessagingComponent::HandleMontageInstanceEnded(FAnimMontageInstance& MontageInstance)
{
	UAnimMontage* Montage = MontageInstance.Montage;
	if (!bAllowOwnerControl)
	{
		// A client's records follow its own montages; the request ends by the host's word.
		const FTrackedAnimActionInstance_Montage* Record = TrackedActionMontageInstances.Find(Montage);
		if (Record != nullptr && Record->MontageInstanceID == MontageInstance.GetInstanceID())
		{
			// Montage and tie are saved before the local stop, which removes the record they are
			// read from. MulticastStopDeltaCorrectedAction_Implementation uses them when the
			// host's stop arrives.
			EndedOnClientMontage = Montage;
			EndedOnClientTie = Record->TiedRequest;
			StopDeltaCorrectedAction_Impl(Montage);
		}
		return;
	}
	const FTrackedAnimActionInstance_Montage* Record = TrackedActionMontageInstances.Find(Montage);
	if (Record == nullptr || Record->MontageInstanceID != MontageInstance.GetInstanceID())
	{
		return;
	}
	// The end of a composite's current step is not the end of the request, so no stop is sent. The
	// composite is only marked here, and the next step does not start inside the montage's end
	// callback.
	if (Record->MontageAction != nullptr && Record->MontageAction == TrackedCompositeAction.CurrentMontageAction)
	{
		TrackedCompositeAction.bMarkedForAdvance = true;
		return;
	}
	// A montage that played to its end fulfils the tied request; one that was interrupted cancels
	// it.
	MulticastStopDeltaCorrectedAction(Montage, !MontageInstance.WasInterrupted());
}

// Answers from the tracked records, not from the anim instance, so it is true from the moment the
// play is recorded until the record is removed.
bool UAnimationMessagingComponent::IsMontageActionPlaying(UCharacterAnimAction_Montage* MontageAction) const
{
	for (const TPair<UAnimMontage*, FTrackedAnimActionInstance_Montage>& Entry : TrackedActionMontageInstances)
	{
		if (Entry.Value.MontageAction == MontageAction)
		{
			return true;
		}
	}
	return false;
}

const FTrackedAnimActionInstance_Montage* UAnimationMessagingComponent::GetMontageActionInstanceTiedToRequest(const UAnimRequestDescriptionData_Base* RequestData) const
{
	// Records that belong to no request hold a null tie, so a null argument would match the first
	// of them.
	if (RequestData == nullptr)
	{
		return nullptr;
	}
	for (const TPair<UAnimMontage*, FTrackedAnimActionInstance_Montage>& Entry : TrackedActionMontageInstances)
	{
		if (Entry.Value.TiedRequest == RequestData)
		{
			// Points into the map: the pointer holds only until a record is added or removed, so
			// it must not be kept across calls that play or stop montages.
			return &Entry.Value;
		}
	}
	return nullptr;
}

FTrackedAnimActionInstance_Montage* UAnimationMessagingComponent::GetMontageActionInstanceTiedToRequest(const UAnimRequestDescriptionData_Base* RequestData)
{
	return const_cast<FTrackedAnimActionInstance_Montage*>(static_cast<const UAnimationMessagingComponent*>(this)->GetMontageActionInstanceTiedToRequest(RequestData));
}

UCharacterAnimAction_Montage* UAnimationMessagingComponent::GetMontageActionTiedToRequest(const UAnimRequestDescriptionData_Base* RequestData) const
{
	const FTrackedAnimActionInstance_Montage* Record = GetMontageActionInstanceTiedToRequest(RequestData);
	return Record != nullptr ? Record->MontageAction : nullptr;
}

bool UAnimationMessagingComponent::TryGetMontageActionInstanceTiedToRequest(UAnimRequestDescriptionData_Base* RequestData, FTrackedAnimActionInstance_Montage& OutActionInstance) const
{
	// Copies the record out, so the result stays usable after the map changes. On failure the out
	// parameter is left untouched.
	const FTrackedAnimActionInstance_Montage* Record = GetMontageActionInstanceTiedToRequest(RequestData);
	if (Record == nullptr)
	{
		return false;
	}
	OutActionInstance = *Record;
	return true;
}

bool UAnimationMessagingComponent::HasActionTiedToRequest(UAnimRequestDescriptionData_Base* RequestData) const
{
	return (TrackedCompositeAction.CompositeAction != nullptr && TrackedCompositeAction.bIsActive)
		|| (RequestData != nullptr && TrackedSubInstanceAction.TiedRequest == RequestData) || GetMontageActionInstanceTiedToRequest(RequestData) != nullptr;
}

// Gives at most one attack per playing montage: the next one after its current position. Records
// whose montage no longer plays are skipped.
TArray<FAnimHitboxAttackRequest> UAnimationMessagingComponent::GetImpendingHitboxAttacks() const
{
	TArray<FAnimHitboxAttackRequest> Attacks;
	if (!IsValid(AnimInstance))
	{
		return Attacks;
	}
	for (const TPair<UAnimMontage*, FTrackedAnimActionInstance_Montage>& Entry : TrackedActionMontageInstances)
	{
		const UCharacterAnimAction_SingleBase* Action = Entry.Value.GetSingleAction();
		if (!IsValid(Action) || !AnimInstance->Montage_IsPlaying(Entry.Key))
		{
			continue;
		}
		const float Position = AnimInstance->Montage_GetPosition(Entry.Key);
		FAnimHitboxAttackRequest Next;
		if (Action->TryGetNextHitboxAttackRequestAtTime(Position, Next))
		{
			// The action gives times on the montage's own timeline. With the montage at 1.2 s and
			// an attack at 1.5 s, the caller gets 0.3 s from now.
			Next.Time -= Position;
			Attacks.Add(Next);
		}
	}
	return Attacks;
}

// --- Segments, events, hitboxes ------------------------------------------------------------------

void UAnimationMessagingComponent::HandleAnimationActionSegmentReached(UAnimMontage* Montage, EAnimationActionSegmentType SegmentType)
{
	// The marker's own type is not used: the segment comes from the montage's position.
	FTrackedAnimActionInstance_Montage Record;
	const bool bChanged = StepMontageRecord(Montage, Record, [this](FTrackedAnimActionInstance_Montage& Step) {
		return Step.MontageAction != nullptr && Step.AdvanceToSegmentAtMontagePosition(AnimInstance);
	});
	// Notified only once StepMontageRecord has written the record back, so a handler that looks it
	// up sees the new segment. A marker that leaves the segment unchanged is silent.
	if (bChanged)
	{
		NotifyAnimationRequestActionSegmentReached(Record);
	}
}

void UAnimationMessagingComponent::NotifyAnimationRequestActionSegmentReached(const FTrackedAnimActionInstance_Base& ActionInstance)
{
	// A negative index means no segment has been entered. Segments of actions tied to no request,
	// or to one that is no longer active, are not reported.
	if (ActionInstance.ActionSegmentIndex < 0 || !IsActiveRequestData(ActionInstance.TiedRequest))
	{
		return;
	}
	// Handlers may end the request or replace the record: send from copies.
	const FAnimationRequest Request = ActiveRequest;
	UAnimRequestDescriptionData_Base* TiedRequest = ActionInstance.TiedRequest;
	const EAnimationActionSegmentType SegmentType = ActionInstance.GetCurrentSegmentType();
	if (UObject* Source = Request.GetSourceObject(); IsValid(Source))
	{
		IAnimationRequestSource::Execute_OnRequestActionSegmentReached(Source, TiedRequest, ActionInstance, SegmentType);
	}
	if (IsValid(AnimInstance))
	{
		AnimInstance->OnRequestActionSegmentReached(TiedRequest, ActionInstance, SegmentType);
	}
}

void UAnimationMessagingComponent::HandleAnimationActionNamedEvent(UAnimMontage* Montage, UAnimNotify_ActionNamedEvent* Event)
{
	const FTrackedAnimActionInstance_Montage* Record = TrackedActionMontageInstances.Find(Montage);
	if (Record != nullptr && Record->MontageAction != nullptr && Event != nullptr && IsTiedToActiveRequest(*Record))
	{
		// A notify whose event is named Throw calls the function ANE_Throw, with two parameters;
		// notify states use the prefix ANSE_ and add their duration as a third.
		CallNamedEvent(TEXT("ANE_") + Event->EventName.ToString(), Event, 0.f, 0);
	}
}

void UAnimationMessagingComponent::HandleAnimationStateActionNamedEvent(UAnimMontage* Montage, UAnimNotifyState_ActionNamedEvent* Event, float TotalDuration)
{
	const FTrackedAnimActionInstance_Montage* Record = TrackedActionMontageInstances.Find(Montage);
	if (Record != nullptr && Record->MontageAction != nullptr && Event != nullptr && IsTiedToActiveRequest(*Record))
	{
		CallNamedEvent(TEXT("ANSE_") + Event->EventName.ToString(), Event, TotalDuration, 1);
	}
}

// Calls the named function on the request's description, its source and the character, on each one
// that has it, so a single notify may run up to three handlers. The caller must pass a valid
// Notify. A target without the function, or with an unsuitable parameter list, is passed over.
void UAnimationMessagingComponent::CallNamedEvent(const FString& FunctionName, UObject* Notify, float TotalDuration, int32 ExtraParams)
{
	const FName Name(*FunctionName);
	UAnimRequestDescriptionData_Base* Description = ActiveRequest.DescriptionData;
	// Gathered before the first call, because a handler may end the active request and change what
	// these fields hold. Validity is tested again for each target in the loop.
	TArray<UObject*, TInlineAllocator<3>> Targets = {Description, ActiveRequest.GetSourceObject(), Owner};
	for (UObject* Target : Targets)
	{
		UFunction* Function = IsValid(Target) ? Target->FindFunction(Name) : nullptr;
		if (Function == nullptr)
		{
			continue;
		}
		TArray<FProperty*, TInlineAllocator<4>> Params;
		for (TFieldIterator<FProperty> It(Function); It; ++It)
		{
			// The iterator also yields a Blueprint function's local variables, which are not
			// parameters. A return value does carry the parameter flag, so a function that returns
			// something is not taken for one without parameters.
			if (It->HasAnyPropertyFlags(CPF_Parm))
			{
				Params.Add(*It);
			}
		}
		if (Params.Num() == 0)
		{
			Target->ProcessEvent(Function, nullptr);
			continue;
		}
		// Only the exact shape: (notify, description) or (notify, description, duration); any
		// other list would read the block wrongly.
		const bool bShape = Params.Num() == 2 + ExtraParams && CastField<FObjectPropertyBase>(Params[0]) != nullptr && CastField<FObjectPropertyBase>(Params[1]) != nullptr
			&& !Params[0]->HasAnyPropertyFlags(CPF_OutParm | CPF_ReturnParm) && !Params[1]->HasAnyPropertyFlags(CPF_OutParm | CPF_ReturnParm)
			&& (ExtraParams == 0 || (CastField<FFloatProperty>(Params[2]) != nullptr && !Params[2]->HasAnyPropertyFlags(CPF_OutParm | CPF_ReturnParm)));
		// The objects must also fit the declared classes, since ProcessEvent does not check what
		// lies in the block. A null description fits any class.
		if (!bShape || !Notify->IsA(CastField<FObjectPropertyBase>(Params[0])->PropertyClass)
			|| (Description != nullptr && !Description->IsA(CastField<FObjectPropertyBase>(Params[1])->PropertyClass)))
		{
			continue;
		}
		TArray<uint8, TInlineAllocator<64>> Block;
		Block.SetNumZeroed(Function->ParmsSize);
		// Parameters with constructors need more than zeroed memory. InitializeParms and
		// DestroyParms form a pair around the call.
		Function->InitializeParms(Block.GetData());
		CastField<FObjectPropertyBase>(Params[0])->SetObjectPropertyValue(Params[0]->ContainerPtrToValuePtr<void>(Block.GetData()), Notify);
		CastField<FObjectPropertyBase>(Params[1])->SetObjectPropertyValue(Params[1]->ContainerPtrToValuePtr<void>(Block.GetData()), Description);
		if (ExtraParams == 1)
		{
			*Params[2]->ContainerPtrToValuePtr<float>(Block.GetData()) = TotalDuration;
		}
		Target->ProcessEvent(Function, Block.GetData());
		Function->DestroyParms(Block.GetData());
	}
}

bool UAnimationMessagingComponent::IsTiedToActiveRequest(const FTrackedAnimActionInstance_Base& Record) const
{
	return IsActiveRequestData(Record.TiedRequest);
}

void UAnimationMessagingComponent::HandleAnimationHitboxEvent(UAnimMontage* Montage, EHitboxEventType EventType, int32 EventID)
{
	const FTrackedAnimActionInstance_Montage* Record = TrackedActionMontageInstances.Find(Montage);
	UHitboxManagerComponent* Hitboxes = HitboxManagerOf(Owner);
	if (Record == nullptr || Record->MontageAction == nullptr || Hitboxes == nullptr)
	{
		return;
	}
	FAnimHitboxAttackRequest Request;
	// The range is checked before the cast, which would wrap: 300 would become 44 and -1 would
	// become 255, each a different attack. An id out of range counts as no request.
	const bool bHasRequest = EventID >= 0 && EventID <= MAX_uint8 && Record->MontageAction->TryGetHitboxAttackRequest(static_cast<uint8>(EventID), Request);
	switch (EventType)
	{
	case EHitboxEventType::ActivateHitbox:
		// Without a matching attack there is no hitbox name to switch on, so the event is ignored.
		if (bHasRequest)
		{
			Hitboxes->AddAttackRequest(Request.HitboxName, this, Montage);
		}
		break;
	case EHitboxEventType::DeactivateHitbox:
		// An id that matches no attack falls back to no name, the same call that
		// StopDeltaCorrectedAction_Impl makes to clear this montage's attacks.
		Hitboxes->RemoveAttackRequests(this, bHasRequest ? Request.HitboxName : NAME_None, Montage);
		break;
	case EHitboxEventType::DeactivateAllHitboxes:
		// Unlike the case above, this names neither this component nor the montage, so the request
		// is not narrowed to the attacks made here.
		Hitboxes->RemoveAttackRequests(nullptr, NAME_None, nullptr);
		break;
	}
}

void UAnimationMessagingComponent::HandleDeltaCorrectionEvent(UCharacterAnimAction_Montage* Montage, EDeltaCorrectionEvent Event)
{
	// Corrections are reported by the authority only, and only for the action tied to the active
	// request; a correction of any other montage stays unreported.
	if (!bAllowOwnerControl || !bHasActiveRequest || !IsValid(Montage))
	{
		return;
	}
	const FTrackedAnimActionInstance_Montage* Record = GetMontageActionInstanceTiedToRequest(ActiveRequest.DescriptionData);
	UObject* Source = ActiveRequest.GetSourceObject();
	if (Record != nullptr && Record->MontageAction == Montage && Source != nullptr)
	{
		IAnimationRequestSource::Execute_HandleDeltaCorrectionEvent(Source, ActiveRequest.DescriptionData, Event);
	}
}

void UAnimationMessagingComponent::HandleDeltaCorrectionProgress(UCharacterAnimAction_Montage* Montage, float TotalDuration, float RemainingProgress)
{
	if (!bAllowOwnerControl || !bHasActiveRequest || !IsValid(Montage))
	{
		return;
	}
	// The same match as in HandleDeltaCorrectionEvent: the reported action must be the one
	// recorded for the active request.
	const FTrackedAnimActionInstance_Montage* Record = GetMontageActionInstanceTiedToRequest(ActiveRequest.DescriptionData);
	UObject* Source = ActiveRequest.GetSourceObject();
	if (Record != nullptr && Record->MontageAction == Montage && Source != nullptr)
	{
		IAnimationRequestSource::Execute_HandleDeltaCorrectionProgress(Source, ActiveRequest.DescriptionData, TotalDuration, RemainingProgress);
	}
}

// --- Per-frame step --------------------------------------------------------------------------------

void UAnimationMessagingComponent::TickTrackedActionInstances(float DeltaTime)
{
	TrackedMontageScratch.Reset();
	// The loop runs over a copy of the keys, since stepping and notifying may add or remove
	// records. A montage first tracked during this loop waits for the next tick, and one removed
	// meanwhile is skipped by the lookups.
	TrackedActionMontageInstances.GenerateKeyArray(TrackedMontageScratch);
	for (UAnimMontage* Montage : TrackedMontageScratch)
	{
		FTrackedAnimActionInstance_Montage Stepped;
		if (StepMontageRecord(Montage, Stepped, [this, DeltaTime](FTrackedAnimActionInstance_Montage& Step) { return Step.Tick(DeltaTime, AnimInstance); }))
		{
			NotifyAnimationRequestActionSegmentReached(Stepped);
		}
		// The handlers may have stopped it.
		if (FTrackedAnimActionInstance_Montage* Record = TrackedActionMontageInstances.Find(Montage))
		{
			TickTargetTracking(*Record);
		}
	}
	// Cleared only after every montage has been through target tracking, so one override call
	// covers them all for this tick.
	bOverrideTargetTracking = false;
	if (TrackedSubInstanceAction.GetCurrentSegmentType() != EAnimationActionSegmentType::Invalid)
	{
		if (TrackedSubInstanceAction.Tick(DeltaTime, AnimInstance))
		{
			NotifyAnimationRequestActionSegmentReached(TrackedSubInstanceAction);
		}
		// The step has run past the last segment, so the sub-instance is over. Only the authority
		// says so; a client keeps its record until the multicast arrives, which also ends the tied
		// request.
		if (TrackedSubInstanceAction.GetCurrentSegmentType() == EAnimationActionSegmentType::Invalid && bAllowOwnerControl)
		{
			MulticastStopSubInstanceAction(TrackedSubInstanceAction.SubInstanceAction);
		}
	}
}

void UAnimationMessagingComponent::TickTargetTracking(FTrackedAnimActionInstance_Montage& Record)
{
	// The permission is read and cleared before any early return, so that one not used in this
	// tick does not linger into the next.
	const bool bTrack = Record.bAllowTargetTracking && IsTiedToActiveRequest(Record);
	Record.bAllowTargetTracking = false;
	UObject* Source = ActiveRequest.GetSourceObject();
	if (!bTrack || Source == nullptr)
	{
		return;
	}
	FRootMotionTarget Target;
	// The source supplies the fresh target and may decline; the correction then keeps the target
	// it had.
	if (!IAnimationRequestSource::Execute_HandleDeltaCorrectionTargetTracking(Source, Record.TiedRequest, Target))
	{
		return;
	}
	// An enemy action's runtime data also records where the target now is and who it is. Other
	// kinds of request go straight on to the root motion update.
	if (UAnimRequestRuntimeData_EnemyAction* Data = Cast<UAnimRequestRuntimeData_EnemyAction>(ActiveRequest.RuntimeData); IsValid(Data))
	{
		Data->Location = Target.TargetDelta.LocationDelta;
		Data->TargetActor = Target.ActorTarget;
	}
	if (URootMotionMovementComponent* RootMotion = RootMotionOf(Owner))
	{
		RootMotion->UpdateDeltaCorrectionTarget(Target, true);
	}
}

// --- Sub-instance actions -------------------------------------------------------------------------

bool UAnimationMessagingComponent::PlaySubInstanceAction(UCharacterAnimAction_SubInstance* Action, UAnimRequestDescriptionData_Base* TieToRequest)
{
	if (!bAllowOwnerControl || Action == nullptr)
	{
		return false;
	}
	MulticastPlaySubInstanceAction(Action, TieToRequest);
	return true;
}

void UAnimationMessagingComponent::MulticastPlaySubInstanceAction_Implementation(UCharacterAnimAction_SubInstance* Action, UAnimRequestDescriptionData_Base* TieToRequestData)
{
	// Each play gets its own id, so replaying one action makes a fresh sub anim instance.
	TrackedSubInstanceAction = FTrackedAnimActionInstance_SubInstance(Action, TieToRequestData, ++LastSubInstanceID);
}

bool UAnimationMessagingComponent::StopSubInstanceAction(UCharacterAnimAction_SubInstance* Action)
{
	if (!bAllowOwnerControl)
	{
		return false;
	}
	MulticastStopSubInstanceAction(Action);
	return true;
}

void UAnimationMessagingComponent::MulticastStopSubInstanceAction_Implementation(UCharacterAnimAction_SubInstance* Action)
{
	// A stop that arrives for an action since replaced by another must not end the new one or its
	// request.
	if (Action != TrackedSubInstanceAction.SubInstanceAction)
	{
		return;
	}
	if (IsActiveRequestData(TrackedSubInstanceAction.TiedRequest))
	{
		RemoveActiveAnimationRequest_Impl(EAnimationRequestEventType::RequestFulfilled);
	}
	StopSubInstanceAction_Impl(Action);
}

// A null action stops whatever is tracked, while any other must match it. Whether flags were
// imposed is worked out before the pointers are cleared, because the test needs the action.
void UAnimationMessagingComponent::StopSubInstanceAction_Impl(UCharacterAnimAction_SubInstance* Action)
{
	if (Action != nullptr && Action != TrackedSubInstanceAction.SubInstanceAction)
	{
		return;
	}
	const bool bHadFlags = TrackedSubInstanceAction.ControlFlags != ECharacterControlFlags::AllowAll && TrackedSubInstanceAction.SubInstanceAction != nullptr;
	TrackedSubInstanceAction.SubInstanceAction = nullptr;
	TrackedSubInstanceAction.Action = nullptr;
	TrackedSubInstanceAction.BaseAction = nullptr;
	if (bHadFlags)
	{
		HandleControlFlagsUpdated();
	}
}

// --- Composite actions ----------------------------------------------------------------------------

bool UAnimationMessagingComponent::PlayCompositeAction(UCharacterAnimAction_Composite* Action, UAnimRequestDescriptionData_Base* TieToRequest)
{
	if (!bAllowOwnerControl)
	{
		return false;
	}
	// The composite is set up on the authority alone. Its steps reach the clients as ordinary
	// montage plays, each sent by AdvanceCompositeAction, which also starts the first step here.
	TrackedCompositeAction = FTrackedAnimActionInstance_Composite(Action, TieToRequest);
	return AdvanceCompositeAction(Action);
}

bool UAnimationMessagingComponent::AdvanceCompositeAction(UCharacterAnimAction_Composite* Action)
{
	if (!bAllowOwnerControl || TrackedCompositeAction.CompositeAction == nullptr || TrackedCompositeAction.CompositeAction != Action)
	{
		return false;
	}
	UCharacterAnimAction_Montage* Old = TrackedCompositeAction.CurrentMontageAction;
	TrackedCompositeAction.AdvanceSequence(AnimInstance);
	UCharacterAnimAction_Montage* Current = TrackedCompositeAction.CurrentMontageAction;
	// No valid montage means the sequence has run out, or was empty from the start. The composite
	// then stops, which fulfils its request, and the caller gets false.
	if (!IsValid(Current))
	{
		StopCompositeAction(Action);
		return false;
	}
	// A step that plays the previous step's montage again replaces its record instead: stopping
	// it would take the composite down with it.
	if (IsValid(Old) && Old->GetMontage() != Current->GetMontage())
	{
		// The local stop is used on purpose: it drops the old record first, so the old montage's
		// end does not multicast a stop that would close the request the next step still needs.
		StopDeltaCorrectedAction_Impl(Old->GetMontage());
	}
	uint8 WindowID = 255;
	FRootMotionTarget Target;
	if (IsValid(AnimInstance))
	{
		// The index was already moved by AdvanceSequence, so the correction asked for is that of
		// the step about to play. Without an anim instance the defaults above are passed on.
		AnimInstance->GetDeltaCorrectionForCompositeAction(Action, TrackedCompositeAction.ActionSegmentIndex, WindowID, Target);
	}
	// The step is tied to the composite's own request, so the segments and events of each montage
	// in the sequence are reported to the same source.
	PlayDeltaCorrectedAction(Current, WindowID, Target, TrackedCompositeAction.TiedRequest, 0.f);
	return true;
}

bool UAnimationMessagingComponent::StopCompositeAction(UCharacterAnimAction_Composite* Action)
{
	if (!bAllowOwnerControl || TrackedCompositeAction.CompositeAction == nullptr || TrackedCompositeAction.CompositeAction != Action)
	{
		return false;
	}
	// A composite tied to no request closes whichever request is active. One tied to another
	// request than the active one leaves it running.
	if (bHasActiveRequest && (TrackedCompositeAction.TiedRequest == nullptr || TrackedCompositeAction.TiedRequest == ActiveRequest.DescriptionData))
	{
		MulticastRemoveActiveAnimationRequest(ActiveRequest.DescriptionData, EAnimationRequestEventType::RequestFulfilled);
	}
	HandleControlFlagsUpdated();
	TrackedCompositeAction = FTrackedAnimActionInstance_Composite();
	return true;
}

void UAnimationMessagingComponent::StopCompositeAction_Impl(UCharacterAnimAction_Composite* Action)
{
	TrackedCompositeAction = FTrackedAnimActionInstance_Composite();
}

void UAnimationMessagingComponent::SetCompositeActionSequenceIndex(int32 Index)
{
	// Only the position is moved: the montage now playing carries on, and the new index counts
	// from the next advance.
	TrackedCompositeAction.ActionSegmentIndex = Index;
}
