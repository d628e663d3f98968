// The Say manager's channels: their per-frame states, the audio they post and its end, subtitle
// visibility and facial animation.
#include "Game/Say/SayManagerComponent.h"

#include "AkComponent.h"
#include "AkVisualizerComponent.h"
#include "Animation/AnimInstance.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Say/SayAnimInstanceInterface.h"
#include "Game/Say/SayAttributesComponent.h"
#include "Game/Say/SayBlueprintLibrary.h"
#include "Game/Say/SayDatabase.h"
#include "GameFramework/Character.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"

DEFINE_LOG_CATEGORY_STATIC(LogSay, Log, All);

namespace
{
// Seconds a line must play before it can complete, even when its Duration is shorter or unset. The
// limit for a missing subtitle widget builds on the same value.
TAutoConsoleVariable<float> CVarSayEntryMinDuration(TEXT("Say.EntryMinDuration"), 0.25f, TEXT(""), ECVF_Default);
// Compared with the meter level after the multiplier. At 0 or below, the speaker would animate in
// silence too, because silence counts as level 0.
TAutoConsoleVariable<float> CVarSayAudioLevelThreshold(TEXT("Say.AudioLevelThreshold"), 0.1f, TEXT(""), ECVF_Default);
TAutoConsoleVariable<float> CVarSayAudioLevelMultiplier(TEXT("Say.AudioLevelMultiplier"), 1.0f, TEXT(""), ECVF_Default);

const FName SaySocketName(TEXT("SaySocket"));
const FName AudioLogContext(TEXT("DataBankAudioLog"));
const FName VisualizerName(TEXT("AkVisualizerSay"));

// Facial animation works only for an ACharacter whose mesh runs an animation instance with the Say
// interface; for other actors, or null, this gives null. The interface check must stay, since the
// generated Execute_ calls assert on an object without it.
UAnimInstance* SayAnimInstance(AActor* Actor)
{
	const ACharacter* Character = Cast<ACharacter>(Actor);
	USkeletalMeshComponent* Mesh = Character != nullptr ? Character->GetMesh() : nullptr;
	UAnimInstance* AnimInstance = Mesh != nullptr ? Mesh->GetAnimInstance() : nullptr;
	return AnimInstance != nullptr && AnimInstance->GetClass()->ImplementsInterface(USayAnimInstanceInterface::StaticClass()) ? AnimInstance : nullptr;
}

// Lets go of the speaker but leaves the component at its place in the world, so it no longer moves
// with an actor that has finished talking. Null and unattached components are accepted.
void DetachKeepingWorld(UAkComponent* Component)
{
	if (IsValid(Component) && Component->GetAttachParent() != nullptr)
	{
		Component->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
	}
}
}

// PostAudio binds this. Sequences also ask for marker callbacks, but only the end of an event has
// an effect here. A playing id that matches no sequence or line is ignored.
void USayManagerComponent::AkAudioCallback(EAkCallbackType CallbackType, UAkCallbackInfo* CallbackInfo)
{
	const UAkEventCallbackInfo* EventInfo = Cast<UAkEventCallbackInfo>(CallbackInfo);
	if (CallbackType != EAkCallbackType::EndOfEvent || EventInfo == nullptr)
	{
		return;
	}
	const uint32 PlayingId = uint32(EventInfo->PlayingID);
	// Sequences are tried first because each line of a sequence carries the sequence's playing id.
	// Matching lines first could find one that is still queued and on no channel, and the end of
	// the audio would go unnoticed.
	for (int32 Index = 0; Index < NumChannels; ++Index)
	{
		const FSaySequence* Sequence = FindSequence(Channels[Index].SequenceId);
		if (Sequence != nullptr && Sequence->PlayingId == PlayingId)
		{
			AudioFinishedOnChannel(Index);
			return;
		}
	}
	const FSayEntry* Line = FindEntryByPlayingId(PlayingId);
	if (Line == nullptr)
	{
		return;
	}
	for (int32 Index = 0; Index < NumChannels; ++Index)
	{
		if (Channels[Index].EntryId == Line->Id)
		{
			AudioFinishedOnChannel(Index);
			return;
		}
	}
}

void USayManagerComponent::AudioFinishedOnChannel(int32 Index)
{
	FSayChannel& Channel = Channels[Index];
	if (FSaySequence* Sequence = FindSequence(Channel.SequenceId))
	{
		Sequence->PlayingId = 0;
		DetachKeepingWorld(Sequence->AudioComponent.Get());
		// KeepOrEndReservation runs only when a line finishes. When the audio outlasts the last
		// line, the reservation has to be dropped here, or the channel would stay idle and
		// reserved.
		if (!HasLinesOfSequence(Sequence->Id))
		{
			RemoveSequence(Sequence->Id);
			const int32 State = Channel.State;
			ResetChannel(Channel);
			Channel.State = State;
			return;
		}
	}
	else if (const FSayEntry* Line = FindEntry(Channel.EntryId))
	{
		DetachKeepingWorld(Line->AudioComponent.Get());
	}
	Channel.Flags |= AudioDone;
}

// Runs one state per call, so a change of state is acted on at the next call. An announced line
// can only time out here; the step to Playing comes from outside this switch.
void USayManagerComponent::UpdateChannel(int32 Index, float DeltaTime)
{
	switch (Channels[Index].State)
	{
	case Idle:
		UpdateIdleChannel(Index, DeltaTime);
		break;
	case Announced:
		UpdateWidgetWait(Index, DeltaTime, CanTimeAdvance(ChannelContext(Index, FindEntry(Channels[Index].EntryId))));
		break;
	case Playing:
		UpdatePlayingChannel(Index, DeltaTime);
		break;
	case Complete:
	{
		FSayChannel& Channel = Channels[Index];
		const bool bAdvance = CanTimeAdvance(ChannelContext(Index, FindEntry(Channel.EntryId)));
		// Timer holds the surplus from the moment of completion and keeps running while the widget
		// closes, so this wait already counts toward the stop delay.
		Channel.Timer += bAdvance ? DeltaTime : 0.f;
		if (Channel.Flags & EndRequested)
		{
			Channel.State = Ending;
		}
		else
		{
			UpdateWidgetWait(Index, DeltaTime, bAdvance);
		}
		break;
	}
	case Ending:
		UpdateEndingChannel(Index, DeltaTime);
		break;
	default:
		break;
	}
}

// Queued lines go before held sequences, and a held sequence starts only on a channel that nothing
// reserves. Timer collects the start delay across calls.
void USayManagerComponent::UpdateIdleChannel(int32 Index, float DeltaTime)
{
	FSayChannel& Channel = Channels[Index];
	const int32 ChannelNumber = Index + 1;
	const FSaySequence* Reserving = FindSequence(Channel.SequenceId);
	if (FSayEntry* Line = FindQueuedLine(ChannelNumber, Reserving != nullptr ? Reserving->Id : INDEX_NONE))
	{
		// A reserved channel runs on its sequence's clock; a free one always.
		if (Reserving == nullptr || CanTimeAdvance(Reserving->SequenceContext))
		{
			Channel.Timer += DeltaTime;
		}
		if (Line->StartDelay > 0.f && Channel.Timer < Line->StartDelay)
		{
			return;
		}
		// Only the delay is taken off, so a late frame does not push later lines back: with a
		// delay of 1 s and Timer at 1.03, 0.03 s stay. A negative delay, which overlapping
		// subtitles produce, counts as 0 and must not add time.
		Channel.Timer -= FMath::Max(Line->StartDelay, 0.f);
		AnnounceLine(Index, *Line);
		return;
	}
	// A reserved channel without a queued line waits for its audio to end. Starting a held
	// sequence now would overwrite SequenceId and post on a component that is still in use.
	if (Reserving != nullptr)
	{
		return;
	}
	if (FSaySequence* Held = FindHeldSequenceForChannel(ChannelNumber))
	{
		if (CanTimeAdvance(Held->SequenceContext))
		{
			Channel.Timer += DeltaTime;
		}
		const float StartDelay = Held->Record.IsValid() ? Held->Record->StartDelay : 0.f;
		if (StartDelay > 0.f && Channel.Timer < StartDelay)
		{
			return;
		}
		Channel.Timer -= FMath::Max(StartDelay, 0.f);
		StartSequenceOnChannel(Index, *Held);
	}
}

void USayManagerComponent::AnnounceLine(int32 Index, const FSayEntry& Line)
{
	FSayChannel& Channel = Channels[Index];
	// Cleared per line, or the AudioDone and MinTimeReached of the line before would carry over.
	// Timer is left alone because it holds the surplus of the start delay.
	Channel.Flags = 0;
	Channel.EntryId = Line.Id;
	Channel.State = Announced;
	Channel.WidgetWait = 0.f;
	LogLine(Index, Line, TEXT("begin"));
	Broadcast(OnAddEntry, Line);
}

void USayManagerComponent::StartSequenceOnChannel(int32 Index, FSaySequence& Sequence)
{
	Channels[Index].SequenceId = Sequence.Id;
	UAkComponent* Component = nullptr;
	uint32 PlayingId = 0;
	// Without an event this leaves no component and a playing id of 0. The result needs no check,
	// because KeepOrEndReservation then goes by the lines left.
	PostAudio(Sequence.Record.IsValid() ? Sequence.Record->PlayAudioEvent : nullptr, Sequence.Actor.Get(), Index, true, true, Component, PlayingId);
	Sequence.AudioComponent = Component;
	Sequence.PlayingId = PlayingId;
	const UCorvainSaveGame* SaveGame = UCorvainGameplayStatics::GetSaveGame(this);
	CurrentSubtitleMode = SaveGame != nullptr ? SaveGame->SubtitlesMode : FString();

	// AddEntry below may grow Entries; the sequence itself lives in Sequences, which it does not touch.
	const FSaySequence Started = Sequence;
	const TArray<FSayJsonLine> Lines = USayBlueprintLibrary::GetSequenceLines(this, Started.Record.Get(), FString());
	float PreviousEnd = 0.f;
	for (int32 LineIndex = 0; LineIndex < Lines.Num(); ++LineIndex)
	{
		const FSayJsonLine& Subtitle = Lines[LineIndex];
		FSayEntry Line;
		// Subtitle times count from the start of the sequence, while StartDelay counts from the
		// end of the line before. Subtitles at 0 to 2 s and 2.5 to 4 s become delay 0, duration 2
		// and delay 0.5, duration 1.5.
		Line.StartDelay = LineIndex == 0 ? 0.f : Subtitle.StartTime - PreviousEnd;
		Line.Duration = Subtitle.EndTime - Subtitle.StartTime;
		Line.Text = Subtitle.Text;
		Line.LocSpeaker = Subtitle.LocSpeaker;
		Line.RawSpeaker = Subtitle.RawSpeaker;
		Line.SequenceId = Started.Id;
		Line.SequenceName = Started.Record->Name;
		Line.Actor = Started.Actor;
		Line.Channel = Started.Channel;
		Line.Context = Started.SequenceContext;
		Line.LineIndex = LineIndex;
		Line.Radius = Started.Record->Radius;
		Line.FacialAnimationMode = ESayFacialAnimationMode(Started.Record->FacialAnimationMode);
		// The lines share the sequence's component and playing id and get no PlayAudioEvent of
		// their own, as the voice already runs as one event.
		Line.AudioComponent = Started.AudioComponent;
		Line.PlayingId = Started.PlayingId;
		AddEntry(Line);
		PreviousEnd = Subtitle.EndTime;
	}
}

void USayManagerComponent::UpdatePlayingChannel(int32 Index, float DeltaTime)
{
	FSayChannel& Channel = Channels[Index];
	const FSayEntry* Line = FindEntry(Channel.EntryId);
	if (Line == nullptr)
	{
		// The line went away under the channel (its sequence was stopped elsewhere).
		ResetChannel(Channel);
		return;
	}
	const bool bAdvance = CanTimeAdvance(ChannelContext(Index, Line));
	Channel.Timer += bAdvance ? DeltaTime : 0.f;
	UpdateSubtitleVisibility(Index, *Line, bAdvance);
	UpdateFacialAnimation(Index, *Line);

	// With the default minimum, a Duration of 0.1 gives 0.25 and a Duration of 2 gives 2.
	const float MinTime = FMath::Max(Line->Duration, CVarSayEntryMinDuration.GetValueOnGameThread());
	if (!(Channel.Flags & MinTimeReached) && Channel.Timer >= MinTime)
	{
		Channel.Flags |= MinTimeReached;
	}
	if ((Channel.Flags & AudioDone) && (Channel.Flags & MinTimeReached))
	{
		EndFacialAnimation(Index);
		// A subtitle still showing is reported as hidden before the completion, so listeners get
		// the two events in that order.
		if (Channel.bSubtitleVisible)
		{
			Channel.bSubtitleVisible = false;
			Broadcast(OnEntryChanged, *Line);
		}
		Broadcast(OnEntryComplete, *Line);
		// Time beyond the least display time is kept, including the wait for longer audio. With
		// MinTime 2 and audio ending at 5 s, 3 s remain and count toward the stop delay.
		Channel.Timer = FMath::Max(Channel.Timer - MinTime, 0.f);
		Channel.State = Complete;
	}
}

void USayManagerComponent::UpdateEndingChannel(int32 Index, float DeltaTime)
{
	FSayChannel& Channel = Channels[Index];
	const FSayEntry* Line = FindEntry(Channel.EntryId);
	// A line that has vanished has no stop delay, and FinishLine still frees the channel.
	const float StopDelay = Line != nullptr ? FMath::Max(Line->StopDelay, 0.f) : 0.f;
	if (CanTimeAdvance(ChannelContext(Index, Line)))
	{
		Channel.Timer += DeltaTime;
	}
	if (StopDelay > 0.f && Channel.Timer < StopDelay)
	{
		return;
	}
	FinishLine(Index, StopDelay);
}

// Covers both waits for the widget, before the line plays and after it completes. WidgetWait is a
// clock of its own because Timer carries the surplus of the delays; time in a pause does not
// count.
void USayManagerComponent::UpdateWidgetWait(int32 Index, float DeltaTime, bool bAdvance)
{
	FSayChannel& Channel = Channels[Index];
	const FSayEntry* Line = FindEntry(Channel.EntryId);
	if (Line == nullptr)
	{
		ResetChannel(Channel);
		return;
	}
	Channel.WidgetWait += bAdvance ? DeltaTime : 0.f;
	// A Duration of 3 gives a limit of 8 s; no Duration gives 5.25 s with the default minimum.
	const float Limit = FMath::Max(Line->Duration, CVarSayEntryMinDuration.GetValueOnGameThread()) + WidgetWaitLimit;
	if (Channel.WidgetWait < Limit)
	{
		return;
	}
	UE_LOG(LogSay, Log, TEXT("Say: channel %d ends its line without the subtitle widget"), Index + 1);
	EndFacialAnimation(Index);
	// A line that was only announced has not sent OnEntryComplete yet, so listeners get it here
	// ahead of OnEndEntry. A line already in Complete must not send it twice.
	if (Channel.State < Complete)
	{
		Broadcast(OnEntryComplete, *Line);
	}
	FinishLine(Index, 0.f);
}

// The line is removed before the reservation is checked, so that it no longer counts as a line
// left. OnEndEntry comes last, when listeners find the channel idle. The copy is needed because
// Line points into Entries and must not be used after the removal.
void USayManagerComponent::FinishLine(int32 Index, float StopDelay)
{
	FSayChannel& Channel = Channels[Index];
	const FSayEntry* Line = FindEntry(Channel.EntryId);
	const FSayEntry Ended = Line != nullptr ? *Line : FSayEntry();
	if (Line != nullptr)
	{
		LogLine(Index, Ended, TEXT("end"));
		RemoveEntry(Ended.Id);
	}
	Channel.Timer = FMath::Max(Channel.Timer - StopDelay, 0.f);
	Channel.State = Idle;
	Channel.EntryId = -1;
	KeepOrEndReservation(Index);
	if (Line != nullptr)
	{
		Broadcast(OnEndEntry, Ended);
	}
}

// Decides after a finished line whether the sequence still holds the channel. With an audio
// component the playing id alone decides; without one, the reservation lasts while lines remain.
void USayManagerComponent::KeepOrEndReservation(int32 Index)
{
	FSayChannel& Channel = Channels[Index];
	if (Channel.SequenceId < 0)
	{
		return;
	}
	const FSaySequence* Sequence = FindSequence(Channel.SequenceId);
	if (Sequence != nullptr)
	{
		const bool bAudioPlaying = Sequence->AudioComponent.IsValid() && Sequence->PlayingId > 0;
		const bool bLinesLeft = !Sequence->AudioComponent.IsValid() && HasLinesOfSequence(Sequence->Id);
		if (bAudioPlaying || bLinesLeft)
		{
			return;
		}
		RemoveSequence(Sequence->Id);
	}
	Channel.SequenceId = -1;
	// Leftover time belongs to the sequence's timeline and must not shorten the delay of whatever
	// comes next.
	Channel.Timer = 0.f;
}

// Cuts the channel off without waiting for delays or the widget. A reserving sequence's audio is
// stopped in preference to the line's. The sequence itself is not removed here.
void USayManagerComponent::StopChannel(int32 Index)
{
	FSayChannel& Channel = Channels[Index];
	// Must run before the reset, which forgets the actor that is owed SayEnd.
	EndFacialAnimation(Index);

	const FSaySequence* Sequence = FindSequence(Channel.SequenceId);
	const FSayEntry* Line = FindEntry(Channel.EntryId);
	UAkComponent* Component = Sequence != nullptr ? Sequence->AudioComponent.Get() : Line != nullptr ? Line->AudioComponent.Get() : nullptr;
	UAkAudioEvent* StopEvent = Sequence != nullptr ? (Sequence->Record.IsValid() ? Sequence->Record->StopAudioEvent : nullptr)
													: Line != nullptr ? Line->StopAudioEvent.Get() : nullptr;
	if (IsValid(Component))
	{
		// With a stop event, the event decides how the sound ends, and the component stays
		// attached meanwhile. A direct stop can detach at once.
		if (StopEvent != nullptr)
		{
			Component->PostAkEvent(StopEvent);
		}
		else
		{
			Component->Stop();
			DetachKeepingWorld(Component);
		}
	}
	// An announced line is stopped too: kept queued, the reset channel would announce it again.
	if (Channel.State >= Announced && Line != nullptr)
	{
		const FSayEntry Stopped = *Line;
		RemoveEntry(Stopped.Id);
		if (Channel.State < Complete)
		{
			Broadcast(OnEntryComplete, Stopped);
		}
		Broadcast(OnEndEntry, Stopped);
	}
	ResetChannel(Channel);
	Channel.State = Idle;
}

// Clears only the channel's fields. It sends no events and leaves Entries, Sequences and playing
// audio alone, so whatever must be ended has to be ended beforehand.
void USayManagerComponent::ResetChannel(FSayChannel& Channel)
{
	Channel.EntryId = -1;
	Channel.SequenceId = -1;
	Channel.Timer = 0.f;
	Channel.Flags = 0;
	Channel.FacialActor.Reset();
	Channel.FacialMode = ESayFacialAnimationMode::None;
	Channel.bFacialAnimating = false;
	Channel.bSubtitleVisible = false;
	Channel.WidgetWait = 0.f;
	Channel.State = Idle;
}

// True means the event was handed to the component; the id can still be 0, Wwise's value for a
// failed post, which is why other code tests PlayingId > 0. On false the outputs are null and 0.
bool USayManagerComponent::PostAudio(UAkAudioEvent* Event, AActor* Speaker, int32 Index, bool bEndCallbacks, bool bMarkerCallbacks, UAkComponent*& OutComponent, uint32& OutPlayingId)
{
	OutComponent = nullptr;
	OutPlayingId = 0;
	UAkComponent* Component = AkComponents.IsValidIndex(Index) ? AkComponents[Index] : nullptr;
	if (!IsValid(Event) || !IsValid(Component))
	{
		return false;
	}
	// Attached before posting, so the sound starts at the new speaker and not where the channel's
	// component was last used.
	AttachAudio(Component, Speaker);
	FOnAkPostEventCallback Callback;
	int32 Mask = 0;
	// Markers are added only along with the end callback. Without it the mask stays 0 and
	// AkAudioCallback hears nothing of this post.
	if (bEndCallbacks)
	{
		Callback.BindDynamic(this, &USayManagerComponent::AkAudioCallback);
		Mask = AkCallbackMaskOf(EAkCallbackType::EndOfEvent) | (bMarkerCallbacks ? AkCallbackMaskOf(EAkCallbackType::Marker) : 0);
	}
	OutPlayingId = uint32(Component->PostAkEvent(Event, Mask, Callback));
	OutComponent = Component;
	return true;
}

// Tries in order a component with the socket, a component that itself bears the socket's name, the
// speaker's root and the player's camera. If none is found, the voice stays where it is.
void USayManagerComponent::AttachAudio(UAkComponent* Component, AActor* Speaker) const
{
	USceneComponent* Target = nullptr;
	FName Socket = NAME_None;
	if (IsValid(Speaker))
	{
		TArray<USceneComponent*> SceneComponents;
		Speaker->GetComponents(SceneComponents);
		for (USceneComponent* Candidate : SceneComponents)
		{
			if (IsValid(Candidate) && Candidate->DoesSocketExist(SaySocketName))
			{
				Target = Candidate;
				Socket = SaySocketName;
				break;
			}
		}
		for (int32 Pass = 0; Target == nullptr && Pass < SceneComponents.Num(); ++Pass)
		{
			if (IsValid(SceneComponents[Pass]) && SceneComponents[Pass]->GetFName() == SaySocketName)
			{
				// Socket stays NAME_None here, so the voice sits at the component's own origin.
				Target = SceneComponents[Pass];
			}
		}
		if (Target == nullptr && IsValid(Speaker->GetRootComponent()))
		{
			Target = Speaker->GetRootComponent();
		}
	}
	if (Target == nullptr)
	{
		// No speaker: the voice follows the listener.
		const UWorld* World = GetWorld();
		const APlayerController* Controller = World != nullptr ? World->GetFirstPlayerController() : nullptr;
		Target = Controller != nullptr && IsValid(Controller->PlayerCameraManager) ? Controller->PlayerCameraManager->GetRootComponent() : nullptr;
	}
	if (Target != nullptr && Target != Component)
	{
		Component->AttachToComponent(Target, FAttachmentTransformRules::SnapToTargetNotIncludingScale, Socket);
	}
}

// Worked out anew on each call but broadcast only on a change. Since bAdvance takes part, a pause
// hides the subtitle and resuming shows it again. Without a save game it stays hidden.
void USayManagerComponent::UpdateSubtitleVisibility(int32 Index, const FSayEntry& Line, bool bAdvance)
{
	const UCorvainSaveGame* SaveGame = UCorvainGameplayStatics::GetSaveGame(this);
	bool bVisible = bAdvance && SaveGame != nullptr && SaveGame->bSubtitlesEnabled && (!Line.bHearingImpaired || SaveGame->bHearingImpairedMode);
	const AActor* Speaker = Line.Actor.Get();
	if (bVisible && Line.Radius > 0.f && IsValid(Speaker))
	{
		const UWorld* World = GetWorld();
		const APlayerController* Controller = World != nullptr ? World->GetFirstPlayerController() : nullptr;
		const APawn* Pawn = Controller != nullptr ? Controller->GetPawn() : nullptr;
		// Squared distances avoid a root: Radius 500 shows at 400 (160000 against 250000) and
		// hides at 600 (360000). With a radius set and no pawn, the subtitle is hidden.
		bVisible = IsValid(Pawn) && FVector::DistSquared(Pawn->GetActorLocation(), Speaker->GetActorLocation()) <= FMath::Square(Line.Radius);
	}
	FSayChannel& Channel = Channels[Index];
	if (bVisible != Channel.bSubtitleVisible)
	{
		Channel.bSubtitleVisible = bVisible;
		Broadcast(OnEntryChanged, Line);
	}
}

// FacialMode is set only when an animation instance was found, so a set mode means SayBegin was
// sent and EndFacialAnimation owes a SayEnd.
void USayManagerComponent::BeginFacialAnimation(int32 Index, const FSayEntry& Line)
{
	if (Line.FacialAnimationMode == ESayFacialAnimationMode::None)
	{
		return;
	}
	AActor* Speaker = Line.Actor.Get();
	if (UAnimInstance* AnimInstance = SayAnimInstance(Speaker))
	{
		FSayChannel& Channel = Channels[Index];
		Channel.FacialActor = Speaker;
		Channel.FacialMode = Line.FacialAnimationMode;
		Channel.bFacialAnimating = false;
		ISayAnimInstanceInterface::Execute_SayBegin(AnimInstance);
	}
}

// Baked animation gets only SayBegin and SayEnd; the loudness steers the procedural mode alone.
void USayManagerComponent::UpdateFacialAnimation(int32 Index, const FSayEntry& Line)
{
	FSayChannel& Channel = Channels[Index];
	UAnimInstance* AnimInstance = Channel.FacialMode == ESayFacialAnimationMode::Procedural ? SayAnimInstance(Channel.FacialActor.Get()) : nullptr;
	if (AnimInstance == nullptr)
	{
		return;
	}
	const FSaySequence* Sequence = FindSequence(Line.SequenceId);
	const bool bAudioPlaying = Sequence != nullptr ? Sequence->AudioComponent.IsValid() && Sequence->PlayingId > 0 : !(Channel.Flags & AudioDone);
	if (bAudioPlaying && !bVisualizerSearched && GetOwner() != nullptr)
	{
		// Set before the search, so a missing meter is not looked for on each update. A meter
		// added later is not picked up.
		bVisualizerSearched = true;
		TArray<UAkVisualizerComponent*> Visualizers;
		GetOwner()->GetComponents(Visualizers);
		for (UAkVisualizerComponent* Visualizer : Visualizers)
		{
			if (Visualizer->GetFName() == VisualizerName)
			{
				VisualizerComponent = Visualizer;
				break;
			}
		}
	}
	// The channels read one meter, so two voices at once drive both speakers alike. A level of
	// 0.06 with multiplier 2 gives 0.12 and passes the default threshold of 0.1; with multiplier 1
	// it does not.
	const float Level = bAudioPlaying && IsValid(VisualizerComponent) ? VisualizerComponent->GetCurrentLevel() * CVarSayAudioLevelMultiplier.GetValueOnGameThread() : 0.f;
	const bool bAnimate = Level >= CVarSayAudioLevelThreshold.GetValueOnGameThread();
	if (bAnimate != Channel.bFacialAnimating)
	{
		Channel.bFacialAnimating = bAnimate;
		ISayAnimInstanceInterface::Execute_SayAnimate(AnimInstance, bAnimate);
	}
}

// Can be called again without effect, because the first call clears FacialMode. If the speaker is
// gone, only the fields are cleared.
void USayManagerComponent::EndFacialAnimation(int32 Index)
{
	FSayChannel& Channel = Channels[Index];
	if (UAnimInstance* AnimInstance = Channel.FacialMode != ESayFacialAnimationMode::None ? SayAnimInstance(Channel.FacialActor.Get()) : nullptr)
	{
		if (Channel.bFacialAnimating)
		{
			ISayAnimInstanceInterface::Execute_SayAnimate(AnimInstance, false);
		}
		ISayAnimInstanceInterface::Execute_SayEnd(AnimInstance);
	}
	Channel.FacialActor.Reset();
	Channel.FacialMode = ESayFacialAnimationMode::None;
	Channel.bFacialAnimating = false;
}

bool USayManagerComponent::CanTimeAdvance(FName Context) const
{
	if (Context == AudioLogContext)
	{
		return true;
	}
	return !UGameplayStatics::IsGamePaused(this) && !UCorvainHelperLibrary::IsInPauseMenu(this);
}

// The reserving sequence's context wins over the line's and also applies when there is no line.
// With neither, NAME_None is an ordinary context whose clock stops with the game.
FName USayManagerComponent::ChannelContext(int32 Index, const FSayEntry* Line) const
{
	for (const FSaySequence& Sequence : Sequences)
	{
		if (Sequence.Id == Channels[Index].SequenceId)
		{
			return Sequence.SequenceContext;
		}
	}
	return Line != nullptr ? Line->Context : NAME_None;
}

// Gives a channel counted from 1. A 0 without a speaker or attributes ends up as 1, and 7 becomes
// 4; the speaker's default is clamped as well.
int32 USayManagerComponent::FixUpChannel(int32 Channel, const AActor* Speaker) const
{
	if (Channel == 0 && IsValid(Speaker))
	{
		if (const USayAttributesComponent* Attributes = Speaker->FindComponentByClass<USayAttributesComponent>())
		{
			Channel = Attributes->DefaultChannel;
		}
	}
	return FMath::Clamp(Channel, 1, NumChannels);
}

// A reserved channel that idles between two lines does not count as free. With none free the
// result is 1, which callers cannot tell from a free channel 1.
int32 USayManagerComponent::FirstIdleChannel() const
{
	for (int32 Index = 0; Index < NumChannels; ++Index)
	{
		if (Channels[Index].State == Idle && Channels[Index].SequenceId < 0)
		{
			return Index + 1;
		}
	}
	return 1;
}

void USayManagerComponent::LogLine(int32 Index, const FSayEntry& Line, const TCHAR* What) const
{
	// Lines of a sequence are logged by a name made from the sequence and their index, single
	// lines by their text.
	const FString Name = Line.SequenceId >= 0 ? FSayDatabase::MakeLineName(Line.SequenceName, Line.LineIndex).ToString() : Line.Text.ToString();
	UE_LOG(LogSay, Log, TEXT("Say: channel %d %s %s"), Index + 1, What, *Name);
}
