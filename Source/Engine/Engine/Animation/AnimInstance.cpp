/*
 * Plays montages for the component that owns it and tells listeners and notifies what happened.
 * Starting a montage adds an instance to MontageInstances; UpdateAnimation then moves blend
 * weights and positions and puts what was crossed into QueuedEvents, which
 * DispatchQueuedAnimEvents runs later. Explicit stops skip the queue and call their listeners at
 * once. Since those calls may start or stop montages, loops that can reach them walk a snapshot of
 * the list, and shared pointers keep an instance alive until its last event is told.
 */
#include "Animation/AnimInstance.h"

#include "Animation/AnimNotifies/AnimNotify.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/Pawn.h"
#include "UObject/GarbageCollection.h"

float UAnimInstance::Montage_Play(UAnimMontage* MontageToPlay, float InPlayRate, EMontagePlayReturnType ReturnValueType, float InTimeToStartMontageAt, bool bStopAllMontages)
{
	const FAlphaBlendArgs BlendIn = IsValid(MontageToPlay) ? MontageToPlay->GetBlendInArgs() : FAlphaBlendArgs();
	return Montage_PlayWithBlendIn(MontageToPlay, BlendIn, InPlayRate, ReturnValueType, InTimeToStartMontageAt, bStopAllMontages);
}

float UAnimInstance::Montage_PlayWithBlendIn(UAnimMontage* MontageToPlay, const FAlphaBlendArgs& BlendIn, float InPlayRate, EMontagePlayReturnType ReturnValueType,
	float InTimeToStartMontageAt, bool bStopAllMontages)
{
	// Rejected before anything is stopped, so a bad request leaves the montages already playing
	// alone.
	if (!IsValid(MontageToPlay) || MontageToPlay->GetPlayLength() <= 0.f || !FMath::IsFinite(InPlayRate) || !FMath::IsFinite(InTimeToStartMontageAt))
	{
		return 0.f;
	}
	// The montages it replaces blend out while it blends in: one crossfade.
	if (bStopAllMontages)
	{
		StopGroup(MontageToPlay->GetGroupName(), [&BlendIn](const UAnimMontage*) { return BlendIn; });
	}
	TSharedPtr<FAnimMontageInstance> Instance = MakeMontageInstance();
	Instance->AnimInstance = this;
	Instance->Montage = MontageToPlay;
	Instance->PlayRate = InPlayRate;
	Instance->Position = FMath::Clamp(InTimeToStartMontageAt, 0.f, MontageToPlay->GetPlayLength());
	Instance->InitializeSections();
	Instance->InstanceID = ++LastInstanceID;
	// A fresh blend rests at 1, so it is put to 0 first; otherwise SetBlend towards 1 would be
	// complete at once and the montage would pop in at full weight.
	Instance->Blend.SetValue(0.f);
	Instance->Blend.SetBlend(1.f, BlendIn);
	// Listed before the broadcast, so a listener that asks for the active montage already finds
	// this one.
	MontageInstances.Add(Instance);
	OnMontageStarted.Broadcast(MontageToPlay);
	const float Length = MontageToPlay->GetPlayLength();
	if (ReturnValueType == EMontagePlayReturnType::Duration)
	{
		// The sign is dropped because backwards play takes as long: a length of 3 at play rate -2
		// and rate scale 0.75 gives 3 / 1.5 = 2 seconds. A rate of 0 returns 0 instead of
		// dividing.
		const float Rate = FMath::Abs(InPlayRate * MontageToPlay->RateScale);
		return Rate > 0.f ? Length / Rate : 0.f;
	}
	return Length;
}

void UAnimInstance::Montage_Stop(float InBlendOutTime, const UAnimMontage* Montage)
{
	// A null montage matches all active ones, and each blends out along its own curve over the
	// shared time.
	StopMatching([Montage](const UAnimMontage* Playing) { return Montage == nullptr || Playing == Montage; },
		[InBlendOutTime](const UAnimMontage* Playing) { return FAlphaBlendArgs(InBlendOutTime, IsValid(Playing) ? Playing->BlendOutOption : EAlphaBlendOption::Linear); });
}

void UAnimInstance::Montage_StopWithBlendOut(const FAlphaBlendArgs& BlendOut, const UAnimMontage* Montage)
{
	StopMatching([Montage](const UAnimMontage* Playing) { return Montage == nullptr || Playing == Montage; }, [&BlendOut](const UAnimMontage*) { return BlendOut; });
}

void UAnimInstance::Montage_StopGroupByName(float InBlendOutTime, FName GroupName)
{
	StopGroup(GroupName, [InBlendOutTime](const UAnimMontage* Playing) { return FAlphaBlendArgs(InBlendOutTime, IsValid(Playing) ? Playing->BlendOutOption : EAlphaBlendOption::Linear); });
}

void UAnimInstance::StopGroup(FName GroupName, TFunctionRef<FAlphaBlendArgs(const UAnimMontage*)> BlendOutOf)
{
	StopMatching([GroupName](const UAnimMontage* Playing) { return IsValid(Playing) && Playing->GetGroupName() == GroupName; }, BlendOutOf);
}

void UAnimInstance::StopMatching(TFunctionRef<bool(const UAnimMontage*)> Matches, TFunctionRef<FAlphaBlendArgs(const UAnimMontage*)> BlendOutOf)
{
	for (const TSharedPtr<FAnimMontageInstance>& Instance : FInstanceSnapshot(MontageInstances))
	{
		// Checked again for each entry, because a listener called for an earlier one may have
		// stopped this one already.
		if (Instance->bActive && Matches(Instance->Montage))
		{
			StopMontageInstance(Instance, BlendOutOf(Instance->Montage), true);
		}
	}
}

// Finds the shared pointer behind a plain reference by address, since stopping needs shared
// ownership. An instance no longer in the list is left as it is.
void UAnimInstance::StopInstance(FAnimMontageInstance& Instance, const FAlphaBlendArgs& BlendOut, bool bInterrupt)
{
	for (const TSharedPtr<FAnimMontageInstance>& Held : FInstanceSnapshot(MontageInstances))
	{
		if (Held.Get() == &Instance)
		{
			StopMontageInstance(Held, BlendOut, bInterrupt);
			return;
		}
	}
}

void UAnimInstance::StopMontageInstance(const TSharedPtr<FAnimMontageInstance>& Instance, const FAlphaBlendArgs& BlendOut, bool bInterrupted)
{
	if (!Instance->bActive)
	{
		return;
	}
	Instance->Blend.SetBlend(0.f, BlendOut);
	// True for a blend time of 0, and also when the weight is still 0, as when a montage is
	// stopped before its first update. There is nothing to fade, so it ends now instead of waiting
	// for UpdateMontageWeights.
	if (Instance->Blend.IsComplete())
	{
		EndInstance(Instance, bInterrupted);
		return;
	}
	// From here the instance stays in the list only to fade: lookups for active montages skip it
	// and its position no longer advances. The interrupted flag is kept for the end event, which
	// comes when the weight reaches 0.
	Instance->bActive = false;
	Instance->bInterrupted = bInterrupted;
	// The caller's reference may be a snapshot's: held here until the blending out is told.
	const TSharedPtr<FAnimMontageInstance> Held = Instance;
	CloseNotifyStates(*Held);
	BroadcastBlendingOut(Held, bInterrupted);
}

bool UAnimInstance::Montage_IsPlaying(const UAnimMontage* Montage) const
{
	const FAnimMontageInstance* Instance = Montage != nullptr ? GetActiveInstanceForMontage(Montage) : GetActiveMontageInstance();
	return Instance != nullptr && Instance->bPlaying;
}

float UAnimInstance::Montage_GetPosition(const UAnimMontage* Montage) const
{
	const FAnimMontageInstance* Instance = GetActiveInstanceForMontage(Montage);
	return Instance != nullptr ? Instance->Position : 0.f;
}

void UAnimInstance::Montage_SetPosition(const UAnimMontage* Montage, float NewPosition)
{
	if (FAnimMontageInstance* Instance = GetActiveInstanceForMontage(Montage))
	{
		// Only the position moves. Instant notifies between the old and new place do not fire, and
		// a notify window left behind is closed by the next advance.
		Instance->Position = FMath::Clamp(NewPosition, 0.f, Instance->Montage->GetPlayLength());
	}
}

float UAnimInstance::Montage_GetPlayRate(const UAnimMontage* Montage) const
{
	const FAnimMontageInstance* Instance = GetActiveInstanceForMontage(Montage);
	return Instance != nullptr ? Instance->PlayRate : 0.f;
}

void UAnimInstance::Montage_SetPlayRate(const UAnimMontage* Montage, float NewPlayRate)
{
	FAnimMontageInstance* Instance = GetActiveInstanceForMontage(Montage);
	if (Instance != nullptr && FMath::IsFinite(NewPlayRate))
	{
		Instance->PlayRate = NewPlayRate;
	}
}

void UAnimInstance::Montage_JumpToSection(FName SectionName, const UAnimMontage* Montage)
{
	for (const TSharedPtr<FAnimMontageInstance>& Instance : MontageInstances)
	{
		if (Instance->bActive && (Montage == nullptr || Instance->Montage == Montage))
		{
			// The second argument is true when the net rate is negative, so a play rate of -1 with
			// a rate scale of 1 enters the section as backwards play.
			Instance->JumpToSectionName(SectionName, Instance->PlayRate * Instance->Montage->RateScale < 0.f);
		}
	}
}

void UAnimInstance::Montage_SetNextSection(FName SectionNameToChange, FName NextSection, const UAnimMontage* Montage)
{
	for (const TSharedPtr<FAnimMontageInstance>& Instance : MontageInstances)
	{
		if (Instance->bActive && (Montage == nullptr || Instance->Montage == Montage))
		{
			Instance->SetNextSectionName(SectionNameToChange, NextSection);
		}
	}
}

void UAnimInstance::Montage_SetBlendingOutDelegate(FOnMontageBlendingOutStarted& InOnMontageBlendingOut, UAnimMontage* Montage)
{
	if (FAnimMontageInstance* Instance = Montage != nullptr ? GetActiveInstanceForMontage(Montage) : GetActiveMontageInstance())
	{
		Instance->OnMontageBlendingOutStarted = InOnMontageBlendingOut;
	}
}

void UAnimInstance::Montage_SetEndDelegate(FOnMontageEnded& InOnMontageEnded, UAnimMontage* Montage)
{
	if (FAnimMontageInstance* Instance = Montage != nullptr ? GetActiveInstanceForMontage(Montage) : GetActiveMontageInstance())
	{
		Instance->OnMontageEnded = InOnMontageEnded;
	}
}

FName UAnimInstance::Montage_GetCurrentSection(const UAnimMontage* Montage) const
{
	const FAnimMontageInstance* Instance = Montage != nullptr ? GetActiveInstanceForMontage(Montage) : GetActiveMontageInstance();
	return Instance != nullptr ? Instance->GetCurrentSection() : NAME_None;
}

UAnimMontage* UAnimInstance::GetCurrentActiveMontage() const
{
	const FAnimMontageInstance* Instance = GetActiveMontageInstance();
	return Instance != nullptr ? Instance->Montage : nullptr;
}

FAnimMontageInstance* UAnimInstance::GetActiveMontageInstance() const
{
	// Starts append to the list, so walking from the back finds the most recently started active
	// montage.
	for (int32 Index = MontageInstances.Num() - 1; Index >= 0; --Index)
	{
		if (MontageInstances[Index]->bActive)
		{
			return MontageInstances[Index].Get();
		}
	}
	return nullptr;
}

FAnimMontageInstance* UAnimInstance::GetActiveInstanceForMontage(const UAnimMontage* Montage) const
{
	// Walks from the front, so if one montage is active twice, the earlier start is returned.
	for (const TSharedPtr<FAnimMontageInstance>& Instance : MontageInstances)
	{
		if (Instance->bActive && Montage != nullptr && Instance->Montage == Montage)
		{
			return Instance.Get();
		}
	}
	return nullptr;
}

FAnimMontageInstance* UAnimInstance::GetMontageInstanceForID(int32 MontageInstanceID) const
{
	for (const TSharedPtr<FAnimMontageInstance>& Instance : MontageInstances)
	{
		if (Instance->InstanceID == MontageInstanceID)
		{
			return Instance.Get();
		}
	}
	return nullptr;
}

// Reads the most recently started active montage only, at its current position and without its
// blend weight. OutValue is untouched when false is returned.
bool UAnimInstance::GetCurveValue(FName CurveName, float& OutValue) const
{
	const FAnimMontageInstance* Instance = GetActiveMontageInstance();
	if (Instance == nullptr || !Instance->Montage->HasCurveData(CurveName))
	{
		return false;
	}
	OutValue = Instance->Montage->EvaluateCurveData(CurveName, Instance->Position);
	return true;
}

USkeletalMeshComponent* UAnimInstance::GetOwningComponent() const
{
	return Cast<USkeletalMeshComponent>(GetOuter());
}

AActor* UAnimInstance::GetOwningActor() const
{
	const USkeletalMeshComponent* Component = GetOwningComponent();
	return Component != nullptr ? Component->GetOwner() : nullptr;
}

APawn* UAnimInstance::TryGetPawnOwner() const
{
	return Cast<APawn>(GetOwningActor());
}

void UAnimInstance::InitializeAnimation()
{
	if (!bInitialized)
	{
		// Set before the calls below, so a nested call from NativeInitializeAnimation does not
		// build the graph again.
		bInitialized = true;
		FAnimInstanceProxy& Proxy = GetProxyOnGameThread();
		BuildAnimGraph(Proxy);
		NativeInitializeAnimation();
		Proxy.Initialize(this);
	}
}

void UAnimInstance::UninitializeAnimation()
{
	if (bInitialized)
	{
		// A blend time of 0 makes each active montage end, with its listeners called, before this
		// returns.
		Montage_StopWithBlendOut(FAlphaBlendArgs(0.f));
		bInitialized = false;
	}
}

void UAnimInstance::WaitForParallelEvaluation() const
{
	if (const USkeletalMeshComponent* Component = GetOwningComponent())
	{
		Component->HandleExistingParallelEvaluationTask(true, false);
	}
}

FAnimInstanceProxy& UAnimInstance::GetProxy()
{
	// Created on first use, because creation goes through CreateAnimInstanceProxy, which a derived
	// class can only supply once it is constructed.
	if (!AnimInstanceProxy)
	{
		AnimInstanceProxy.Reset(CreateAnimInstanceProxy());
	}
	return *AnimInstanceProxy;
}

void FRootMotionMovementParams::Accumulate(const FTransform& InTransform)
{
	if (!bHasRootMotion)
	{
		Set(InTransform);
		return;
	}
	// The new step is applied first and the earlier motion after it, so the step is read in the
	// frame the earlier motion left. After 100 along X with a 90 degree yaw, a step of 50 along X
	// ends at (100, 50), not (150, 0).
	RootMotionTransform = InTransform * RootMotionTransform;
}

void FRootMotionMovementParams::AccumulateWithBlend(const FTransform& InTransform, float BlendWeight)
{
	FTransform Weighted;
	// Blending from identity scales the motion: 40 units at weight 0.25 become 10.
	Weighted.Blend(FTransform::Identity, InTransform, FMath::Clamp(BlendWeight, 0.f, 1.f));
	Accumulate(Weighted);
}

void FRootMotionMovementParams::Accumulate(const FRootMotionMovementParams& Other)
{
	if (Other.bHasRootMotion)
	{
		Accumulate(Other.RootMotionTransform);
	}
}

FAnimMontageInstance* UAnimInstance::GetRootMotionMontageInstance() const
{
	FAnimMontageInstance* Best = nullptr;
	for (const TSharedPtr<FAnimMontageInstance>& Instance : MontageInstances)
	{
		// The strict comparison keeps the earlier instance when two weights are equal.
		if (Instance->bActive && Instance->bPlaying && IsValid(Instance->Montage) && Instance->Montage->HasRootMotion()
			&& (Best == nullptr || Instance->GetWeight() > Best->GetWeight()))
		{
			Best = Instance.Get();
		}
	}
	return Best;
}

FRootMotionMovementParams UAnimInstance::ConsumeExtractedRootMotion(float Alpha)
{
	FRootMotionMovementParams Result;
	if (ExtractedRootMotion.bHasRootMotion)
	{
		Result.AccumulateWithBlend(ExtractedRootMotion.RootMotionTransform, Alpha);
	}
	// Emptied on each call whatever Alpha is, so a second call before the next update returns no
	// root motion.
	ExtractedRootMotion.Clear();
	return Result;
}

void UAnimInstance::UpdateAnimation(float DeltaSeconds)
{
	PreUpdateAnimation(DeltaSeconds);
	NativeUpdateAnimation(DeltaSeconds);
	// Weights move before positions, so root motion extracted below is scaled by this frame's
	// weight. A montage started in NativeUpdateAnimation is already in the list and advances in
	// this same update.
	UpdateMontageWeights(DeltaSeconds);
	for (const TSharedPtr<FAnimMontageInstance>& Instance : FInstanceSnapshot(MontageInstances))
	{
		if (Instance->bActive && Instance->bPlaying)
		{
			AdvanceInstance(Instance, DeltaSeconds);
		}
	}
	FAnimInstanceProxy& Proxy = GetProxyOnGameThread();
	if (Proxy.HasGraph())
	{
		Proxy.PreUpdate(this, DeltaSeconds, GFrameCounter);
	}
}

void UAnimInstance::UpdateMontageWeights(float DeltaSeconds)
{
	for (const TSharedPtr<FAnimMontageInstance>& Instance : FInstanceSnapshot(MontageInstances))
	{
		Instance->Blend.Update(DeltaSeconds);
		// Only a stopped instance whose fade has finished goes further; an active one at full
		// weight is complete too but must stay.
		if (Instance->bActive || !Instance->Blend.IsComplete())
		{
			continue;
		}
		RetireInstance(Instance);
		// Queued under its own kind because the blending out was already told when the stop began;
		// only the final end remains to be told.
		FQueuedAnimEvent& Ended = QueuedEvents.AddDefaulted_GetRef();
		Ended.Kind = EQueuedEventKind::MontageBlendedOut;
		Ended.Montage = Instance->Montage;
		Ended.Instance = Instance;
	}
}

void UAnimInstance::AdvanceInstance(const TSharedPtr<FAnimMontageInstance>& Instance, float DeltaSeconds)
{
	UAnimMontage* Montage = Instance->Montage;
	if (!IsValid(Montage))
	{
		EndInstance(Instance, true);
		return;
	}
	// Montage seconds to move, negative for backwards play: 0.1 s at play rate 2 and rate scale
	// 0.5 moves 0.1.
	const float Step = DeltaSeconds * Instance->PlayRate * Montage->RateScale;
	if (Step == 0.f)
	{
		// A paused rate still runs the window checks with an empty range, so a window around the
		// position begins and keeps ticking, while instant notifies do not fire.
		QueueNotifyCrossings(*Instance, Instance->Position, Instance->Position, DeltaSeconds);
		return;
	}
	const float OldPosition = Instance->Position;
	const bool bEnded = AdvanceThroughSections(*Instance, Step, DeltaSeconds);
	if (Montage->HasRootMotion() && Instance->Position > OldPosition)
	{
		ExtractedRootMotion.AccumulateWithBlend(Montage->ExtractRootMotionFromTrackRange(OldPosition, Instance->Position), Instance->GetWeight());
	}
	if (!bEnded)
	{
		return;
	}
	// Windows still open at the end close with the montage.
	for (int32 StateIndex : Instance->ActiveNotifyStates)
	{
		// Queued ahead of the montage end below, so handlers see their window close first.
		QueueState(EQueuedEventKind::StateEnd, *Instance, StateIndex, 0.f, true);
	}
	Instance->ActiveNotifyStates.Reset();
	Instance->bActive = false;
	RetireInstance(Instance);
	FQueuedAnimEvent& Ended = QueuedEvents.AddDefaulted_GetRef();
	Ended.Kind = EQueuedEventKind::MontageEnded;
	Ended.Montage = Montage;
	Ended.Instance = Instance;
}

// Moves the position by Step, piece by piece across section boundaries, and returns true when a
// boundary has no section to go on to. With a section 0..1 linked to itself, position 0.9 and Step
// 0.3, the first pass reaches 1 with 0.2 left, the position returns to 0, and the second pass
// stops at 0.2.
bool UAnimInstance::AdvanceThroughSections(FAnimMontageInstance& Instance, float Step, float DeltaSeconds)
{
	const UAnimMontage* Montage = Instance.Montage;
	const bool bForward = Step > 0.f;
	float Remaining = Step;
	// A section linked to itself loops within one step; the cap stops a loop of zero length.
	constexpr int32 MaxSectionPasses = 64;
	for (int32 Pass = 0; Pass < MaxSectionPasses; ++Pass)
	{
		float Start = 0.f;
		float End = 0.f;
		const int32 Section = SectionOfStep(*Montage, Instance.Position, bForward, Start, End);
		const float OldPosition = Instance.Position;
		// Clamping to the section stops the piece at the boundary, and what was not used stays in
		// Remaining.
		const float NewPosition = FMath::Clamp(OldPosition + Remaining, Start, End);
		Instance.Position = NewPosition;
		// Each piece of the step ticks its windows with its share of the frame.
		QueueNotifyCrossings(Instance, OldPosition, NewPosition, DeltaSeconds * (NewPosition - OldPosition) / Step);
		Remaining -= NewPosition - OldPosition;
		const bool bAtBoundary = bForward ? NewPosition >= End : NewPosition <= Start;
		if (!bAtBoundary)
		{
			return false;
		}
		const int32 Next = bForward ? NextSectionOf(Instance, Section) : PreviousSectionOf(Instance, Section);
		if (Next == INDEX_NONE)
		{
			return true;
		}
		float NextStart = 0.f;
		float NextEnd = 0.f;
		Montage->GetSectionStartAndEndTime(Next, NextStart, NextEnd);
		// Backwards play enters a section just inside its end, where the position belongs to it.
		Instance.Position = bForward ? NextStart : FMath::Max(NextStart, NextEnd - KINDA_SMALL_NUMBER);
		// A step that ends exactly on the boundary leaves the position in the next section, to be
		// continued by the next update.
		if (bForward ? Remaining <= 0.f : Remaining >= 0.f)
		{
			return false;
		}
	}
	return false;
}

int32 UAnimInstance::SectionOfStep(const UAnimMontage& Montage, float Position, bool bForward, float& OutStart, float& OutEnd)
{
	const TArray<FCompositeSection>& Sections = Montage.CompositeSections;
	OutStart = 0.f;
	OutEnd = Montage.GetPlayLength();
	if (Sections.IsEmpty())
	{
		return INDEX_NONE;
	}
	// A position on a boundary belongs to the section after it going forward, before it going back.
	int32 Section = INDEX_NONE;
	// Walking from the back takes the last section that starts at or before the position, which
	// relies on sections being sorted by time. With starts at 0 and 1, position 1 is section 1
	// going forward and section 0 going back.
	for (int32 Index = Sections.Num() - 1; Index >= 0; --Index)
	{
		if (bForward ? Sections[Index].GetTime() <= Position : Sections[Index].GetTime() < Position)
		{
			Section = Index;
			break;
		}
	}
	if (Section == INDEX_NONE)
	{
		// Content whose first section starts late: the lead-in runs into the first section.
		OutEnd = Sections[0].GetTime();
		return INDEX_NONE;
	}
	Montage.GetSectionStartAndEndTime(Section, OutStart, OutEnd);
	return Section;
}

int32 UAnimInstance::NextSectionOf(const FAnimMontageInstance& Instance, int32 Section)
{
	if (Section == INDEX_NONE)
	{
		// INDEX_NONE means either the lead-in, which runs into section 0, or a montage without
		// sections, which ends.
		return Instance.Montage->CompositeSections.IsEmpty() ? INDEX_NONE : 0;
	}
	return Instance.GetNextSectionID(Section);
}

int32 UAnimInstance::PreviousSectionOf(const FAnimMontageInstance& Instance, int32 Section)
{
	if (Section == INDEX_NONE)
	{
		// The lead-in has nothing before it, so backwards play ends there.
		return INDEX_NONE;
	}
	// Playing backwards follows the links in reverse: the first section that leads here.
	for (int32 Index = 0; Index < Instance.NextSections.Num(); ++Index)
	{
		if (Instance.NextSections[Index] == Section)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

void UAnimInstance::QueueNotifyCrossings(FAnimMontageInstance& Instance, float OldPosition, float NewPosition, float DeltaSeconds)
{
	UAnimMontage* Montage = Instance.Montage;
	const float Low = FMath::Min(OldPosition, NewPosition);
	const float High = FMath::Max(OldPosition, NewPosition);
	for (int32 Index = 0; Index < Montage->Notifies.Num(); ++Index)
	{
		const FAnimNotifyEvent& Event = Montage->Notifies[Index];
		if (Event.NotifyStateClass == nullptr)
		{
			// Instant notifies fire once the position passes their time, or with the first
			// advance when the montage started on it.
			const bool bStartedOn = Instance.bAtStart && Event.TriggerTime == OldPosition && NewPosition != OldPosition;
			// A notify without an object names its handler on the instance (AnimNotify_<Name>).
			const bool bPassed = (Event.Notify != nullptr || !Event.NotifyName.IsNone())
				&& (bStartedOn || (OldPosition < Event.TriggerTime && Event.TriggerTime <= NewPosition) || (NewPosition < Event.TriggerTime && Event.TriggerTime <= OldPosition));
			if (bPassed)
			{
				FQueuedAnimEvent& Queued = QueuedEvents.AddDefaulted_GetRef();
				Queued.Kind = EQueuedEventKind::Notify;
				Queued.Notify = Event.Notify;
				Queued.Montage = Montage;
				Queued.MontageInstanceID = Instance.InstanceID;
				Queued.NotifyIndex = Index;
			}
			continue;
		}
		const bool bWasInside = Instance.ActiveNotifyStates.Contains(Index);
		// The window includes its start but not its end.
		const bool bInsideNow = NewPosition >= Event.TriggerTime && NewPosition < Event.GetEndTriggerTime();
		// Catches a window jumped over in one move: for 0.2..0.3, a move from 0.1 to 0.4 queues a
		// begin and an end with no tick.
		const bool bCrossed = Low < Event.GetEndTriggerTime() && High >= Event.TriggerTime;
		if (!bWasInside && (bInsideNow || bCrossed))
		{
			// Begin is queued before the first tick, and both can come from the same move.
			QueueState(EQueuedEventKind::StateBegin, Instance, Index, Event.Duration);
		}
		if (bInsideNow)
		{
			QueueState(EQueuedEventKind::StateTick, Instance, Index, DeltaSeconds);
			Instance.ActiveNotifyStates.AddUnique(Index);
		}
		else if (bWasInside || bCrossed)
		{
			QueueState(EQueuedEventKind::StateEnd, Instance, Index, 0.f);
			Instance.ActiveNotifyStates.Remove(Index);
		}
	}
	if (NewPosition != OldPosition)
	{
		// Cleared only once the position has moved, so a montage that starts paused on a notify
		// can still fire it later.
		Instance.bAtStart = false;
	}
}

// Value carries the window's length for a begin, the time share for a tick and 0 for an end.
void UAnimInstance::QueueState(EQueuedEventKind Kind, const FAnimMontageInstance& Instance, int32 NotifyIndex, float Value, bool bReachedEnd)
{
	FQueuedAnimEvent& Queued = QueuedEvents.AddDefaulted_GetRef();
	Queued.Kind = Kind;
	Queued.Notify = Instance.Montage->Notifies[NotifyIndex].NotifyStateClass;
	Queued.Montage = Instance.Montage;
	Queued.Value = Value;
	Queued.MontageInstanceID = Instance.InstanceID;
	Queued.NotifyIndex = NotifyIndex;
	Queued.bReachedEnd = bReachedEnd;
}

FBranchingPointNotifyPayload UAnimInstance::MakePayload(UAnimMontage* Montage, int32 NotifyIndex, int32 MontageInstanceID, bool bReachedEnd) const
{
	FBranchingPointNotifyPayload Payload;
	Payload.SkelMeshComponent = GetOwningComponent();
	Payload.SequenceAsset = Montage;
	// Points into the montage's own notify array, so it must not be kept beyond the handler call
	// or used after that array changes. It is null when the montage or index is not valid.
	Payload.NotifyEvent = IsValid(Montage) && Montage->Notifies.IsValidIndex(NotifyIndex) ? &Montage->Notifies[NotifyIndex] : nullptr;
	Payload.MontageInstanceID = MontageInstanceID;
	Payload.bReachedEnd = bReachedEnd;
	return Payload;
}

void UAnimInstance::EndInstance(const TSharedPtr<FAnimMontageInstance>& Instance, bool bInterrupted)
{
	Instance->bActive = false;
	Instance->bInterrupted = bInterrupted;
	Instance->Blend.SetValue(0.f);
	// The caller's reference may be the list's own entry: held here until the ending is told.
	const TSharedPtr<FAnimMontageInstance> Held = Instance;
	// Removed before any listener runs, so one that asks for the active montage does not find this
	// one and is free to start another. Held keeps the instance from being reused by that start.
	RetireInstance(Held);
	CloseNotifyStates(*Held);
	BroadcastEnded(Held, bInterrupted);
}

void UAnimInstance::CloseNotifyStates(FAnimMontageInstance& Instance)
{
	UAnimMontage* Montage = Instance.Montage;
	// Handlers below may stop montages again. Working from a copy with the instance's list already
	// emptied means no window is ended twice.
	const TArray<int32, TInlineAllocator<8>> OpenStates(Instance.ActiveNotifyStates);
	Instance.ActiveNotifyStates.Reset();
	for (int32 StateIndex : OpenStates)
	{
		UAnimNotifyState* State = IsValid(Montage) && Montage->Notifies.IsValidIndex(StateIndex) ? Montage->Notifies[StateIndex].NotifyStateClass : nullptr;
		if (IsValid(State))
		{
			FBranchingPointNotifyPayload Payload = MakePayload(Montage, StateIndex, Instance.InstanceID, false);
			State->BranchingPointNotifyEnd(Payload);
		}
	}
}

void UAnimInstance::RetireInstance(const TSharedPtr<FAnimMontageInstance>& Instance)
{
	// Remove may destroy the entry the argument refers to, so a copy keeps the instance alive.
	const TSharedPtr<FAnimMontageInstance> Retired = Instance;
	MontageInstances.Remove(Retired);
	constexpr int32 MaxSpares = 4;
	if (SpareMontageInstances.Num() < MaxSpares && !SpareMontageInstances.Contains(Retired))
	{
		SpareMontageInstances.Add(Retired);
	}
}

TSharedPtr<FAnimMontageInstance> UAnimInstance::MakeMontageInstance()
{
	for (int32 Index = 0; Index < SpareMontageInstances.Num(); ++Index)
	{
		// A spare may still be held by a queued event or a snapshot. Only one that nothing else
		// holds can be reset without changing what those read.
		if (SpareMontageInstances[Index].IsUnique())
		{
			TSharedPtr<FAnimMontageInstance> Instance = MoveTemp(SpareMontageInstances[Index]);
			SpareMontageInstances.RemoveAtSwap(Index, 1, false);
			Instance->ResetForReuse();
			return Instance;
		}
	}
	return MakeShared<FAnimMontageInstance>();
}

bool UAnimInstance::BroadcastEnded(const TSharedPtr<FAnimMontageInstance>& Instance, bool bInterrupted)
{
	// The second step is skipped when a listener of the first has destroyed this object.
	return BroadcastBlendingOut(Instance, bInterrupted) && BroadcastStopped(Instance, bInterrupted);
}

bool UAnimInstance::BroadcastBlendingOut(const TSharedPtr<FAnimMontageInstance>& Instance, bool bInterrupted)
{
	// Either call below may destroy this object, so it is checked before members are touched
	// again. The instance's own delegate runs before the shared one.
	TWeakObjectPtr<UAnimInstance> WeakThis(this);
	UAnimMontage* Montage = Instance->Montage;
	// Copies: a listener may rebind or unbind the instance's delegates while it runs.
	const FOnMontageBlendingOutStarted BlendingOut = Instance->OnMontageBlendingOutStarted;
	BlendingOut.ExecuteIfBound(Montage, bInterrupted);
	if (!WeakThis.IsValid())
	{
		return false;
	}
	OnMontageBlendingOut.Broadcast(Montage, bInterrupted);
	return WeakThis.IsValid();
}

bool UAnimInstance::BroadcastStopped(const TSharedPtr<FAnimMontageInstance>& Instance, bool bInterrupted)
{
	TWeakObjectPtr<UAnimInstance> WeakThis(this);
	UAnimMontage* Montage = Instance->Montage;
	OnMontageInstanceStopped(*Instance);
	const FOnMontageEnded Ended = Instance->OnMontageEnded;
	Ended.ExecuteIfBound(Montage, bInterrupted);
	if (!WeakThis.IsValid())
	{
		return false;
	}
	OnMontageEnded.Broadcast(Montage, bInterrupted);
	return WeakThis.IsValid();
}

void UAnimInstance::DispatchQueuedAnimEvents()
{
	// The queue is taken whole before any handler runs, so events queued by a handler wait for the
	// next dispatch and cannot disturb this loop.
	TArray<FQueuedAnimEvent> Events = MoveTemp(QueuedEvents);
	QueuedEvents.Reset();
	TWeakObjectPtr<UAnimInstance> WeakThis(this);
	for (const FQueuedAnimEvent& Event : Events)
	{
		// A handler may have destroyed the mesh (or its actor): the rest is dropped.
		if (!WeakThis.IsValid() || !IsValid(GetOwningComponent()))
		{
			return;
		}
		RunQueuedEvent(Event);
	}
}

void UAnimInstance::RunQueuedEvent(const FQueuedAnimEvent& Event)
{
	UAnimMontage* Montage = Event.Montage.Get();
	switch (Event.Kind)
	{
	case EQueuedEventKind::Notify:
		// HandleNotify gets the first chance; when it returns true, neither the notify object nor
		// the named handler runs.
		if (IsValid(Montage) && Montage->Notifies.IsValidIndex(Event.NotifyIndex) && HandleNotify(Montage->Notifies[Event.NotifyIndex]))
		{
			break;
		}
		if (UAnimNotify* Notify = Cast<UAnimNotify>(Event.Notify.Get()))
		{
			FBranchingPointNotifyPayload Payload = MakePayload(Montage, Event.NotifyIndex, Event.MontageInstanceID, false);
			Notify->BranchingPointNotify(Payload);
		}
		else if (IsValid(Montage) && Montage->Notifies.IsValidIndex(Event.NotifyIndex) && Montage->Notifies[Event.NotifyIndex].Notify == nullptr)
		{
			TriggerAnimNotifyByName(Montage->Notifies[Event.NotifyIndex].NotifyName);
		}
		break;
	case EQueuedEventKind::StateBegin:
	case EQueuedEventKind::StateTick:
	case EQueuedEventKind::StateEnd:
		if (UAnimNotifyState* State = Cast<UAnimNotifyState>(Event.Notify.Get()))
		{
			FBranchingPointNotifyPayload Payload = MakePayload(Montage, Event.NotifyIndex, Event.MontageInstanceID, Event.bReachedEnd);
			if (Event.Kind == EQueuedEventKind::StateBegin)
			{
				State->BranchingPointNotifyBegin(Payload);
			}
			else if (Event.Kind == EQueuedEventKind::StateTick)
			{
				State->BranchingPointNotifyTick(Payload, Event.Value);
			}
			else
			{
				State->BranchingPointNotifyEnd(Payload);
			}
		}
		break;
	case EQueuedEventKind::MontageEnded:
		// Reaching the end is not an interruption, and neither the blending out nor the end has
		// been told yet, so both go out here.
		BroadcastEnded(Event.Instance, false);
		break;
	case EQueuedEventKind::MontageBlendedOut:
		// Uses the flag stored when the stop began.
		BroadcastStopped(Event.Instance, Event.Instance->bInterrupted);
		break;
	}
}

void UAnimInstance::BeginDestroy()
{
	// Must come before the proxy is freed, since evaluation still under way may be using it.
	WaitForParallelEvaluation();
	AnimInstanceProxy.Reset();
	MontageInstances.Reset();
	SpareMontageInstances.Reset();
	QueuedEvents.Reset();
	UObject::BeginDestroy();
}

void UAnimInstance::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	UAnimInstance* This = static_cast<UAnimInstance*>(InThis);
	for (const TSharedPtr<FAnimMontageInstance>& Instance : This->MontageInstances)
	{
		// Instances are held by shared pointers, which the garbage collector does not follow, so
		// their montages are reported by hand.
		Collector.AddReferencedObject(Instance->Montage, This);
	}
	UObject::AddReferencedObjects(InThis, Collector);
}

bool UAnimInstance::TriggerAnimNotifyByName(FName NotifyName)
{
	if (NotifyName.IsNone())
	{
		return false;
	}
	// A notify named Footstep looks for a function called AnimNotify_Footstep.
	UFunction* Handler = FindFunction(FName(*(TEXT("AnimNotify_") + NotifyName.ToString())));
	if (Handler == nullptr)
	{
		return false;
	}
	// No parameter block is passed, so the handler must take no parameters.
	ProcessEvent(Handler, nullptr);
	return true;
}
