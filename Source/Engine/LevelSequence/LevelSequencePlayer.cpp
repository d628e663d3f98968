/*
 * Keeps a play position in seconds and fires the sequence's events as that position moves forward.
 * Update and PlayToSeconds both work out a clamped target, pass the span to EvaluateBetween and
 * then store the target; FireEvent delivers each due event to the receivers. Initialize must come
 * first, since without a sequence Play refuses to start and nothing is evaluated.
 */
#include "LevelSequencePlayer.h"

#include "LevelSequence.h"
#include "LevelSequenceActor.h"
#include "LevelSequenceDirector.h"
#include "UObject/Function.h"
#include "UObject/NameProperty.h"
#include "UObject/UnrealType.h"

void ULevelSequencePlayer::Initialize(ULevelSequence* InSequence)
{
	Sequence = InSequence;
	// Each call makes a new director, so one fetched earlier no longer receives events. The player
	// is left stopped at the start and needs Play again.
	Director = NewObject<ULevelSequenceDirector>(this);
	Director->Player = this;
	CurrentTime = GetStartTime();
	Status = EStatus::Stopped;
}

const UMovieScene* ULevelSequencePlayer::GetPlaybackMovieScene() const
{
	return Sequence != nullptr ? Sequence->GetMovieScene() : nullptr;
}

float ULevelSequencePlayer::GetStartTime() const
{
	return Sequence != nullptr ? Sequence->StartTime : 0.f;
}

float ULevelSequencePlayer::GetEndTime() const
{
	return Sequence != nullptr ? Sequence->EndTime : 0.f;
}

float ULevelSequencePlayer::GetFrameRate() const
{
	return Sequence != nullptr ? Sequence->FrameRate : 30.f;
}

float ULevelSequencePlayer::ClampToRange(float Seconds) const
{
	return FMath::Clamp(Seconds, GetStartTime(), GetEndTime());
}

void ULevelSequencePlayer::Play()
{
	if (Sequence == nullptr)
	{
		return;
	}
	// Playing from the end starts over. A range of no length is left alone, as its start and end
	// are the same point.
	if (CurrentTime >= GetEndTime() && GetEndTime() > GetStartTime())
	{
		CurrentTime = GetStartTime();
	}
	Status = EStatus::Playing;
}

void ULevelSequencePlayer::Pause()
{
	if (Status == EStatus::Playing)
	{
		Status = EStatus::Paused;
	}
}

void ULevelSequencePlayer::Stop()
{
	Status = EStatus::Stopped;
	CurrentTime = GetStartTime();
}

// Skips the events in between and does not broadcast OnFinished.
void ULevelSequencePlayer::GoToEndAndStop()
{
	CurrentTime = GetEndTime();
	Status = EStatus::Stopped;
}

void ULevelSequencePlayer::JumpToSeconds(float Seconds)
{
	CurrentTime = ClampToRange(Seconds);
}

void ULevelSequencePlayer::PlayToSeconds(float Seconds)
{
	const float Target = ClampToRange(Seconds);
	// A target behind the current time fires nothing, but the position still moves back to it.
	EvaluateBetween(CurrentTime, Target);
	CurrentTime = Target;
}

void ULevelSequencePlayer::Update(float DeltaSeconds)
{
	if (Status != EStatus::Playing || Sequence == nullptr || DeltaSeconds <= 0.f)
	{
		return;
	}
	// The last step is cut to the range: at 9.9 of 10 seconds, a delta of 0.25 gives 10, not
	// 10.15.
	const float Target = FMath::Min(CurrentTime + DeltaSeconds, GetEndTime());
	EvaluateBetween(CurrentTime, Target);
	CurrentTime = Target;
	if (CurrentTime >= GetEndTime())
	{
		// The status changes before the broadcast, so a handler that calls Play restarts from the
		// beginning and is not stopped again here.
		Status = EStatus::Stopped;
		OnFinished.Broadcast();
	}
}

void ULevelSequencePlayer::EvaluateBetween(float From, float To)
{
	if (Sequence == nullptr || To <= From)
	{
		return;
	}
	// A handler may stop or move the player: the events are those of the span asked for, taken
	// before the first fires (a frame's span holds few, mostly none).
	TArray<FLevelSequenceEvent, TInlineAllocator<4>> Due;
	for (const FLevelSequenceEvent& Event : Sequence->Events)
	{
		// Open at From and closed at To, so adjoining steps never fire an event twice: one at 2.0
		// fires in the step 1.9 to 2.0 and not in 2.0 to 2.1.
		if (Event.Time > From && Event.Time <= To)
		{
			Due.Add(Event);
		}
	}
	for (const FLevelSequenceEvent& Event : Due)
	{
		FireEvent(Event.FunctionName, Event.EventName);
	}
}

void ULevelSequencePlayer::FireEvent(FName FunctionName, FName EventName) const
{
	// Receivers are gathered first, so a handler that edits the actor's list does not disturb the
	// loop. The director comes last.
	TArray<UObject*, TInlineAllocator<8>> Receivers;
	if (const ALevelSequenceActor* Actor = Cast<ALevelSequenceActor>(GetOuter()))
	{
		for (AActor* Receiver : Actor->AdditionalEventReceivers)
		{
			Receivers.Add(Receiver);
		}
	}
	Receivers.Add(Director);
	for (UObject* Receiver : Receivers)
	{
		UFunction* Function = IsValid(Receiver) ? Receiver->FindFunction(FunctionName) : nullptr;
		if (Function == nullptr)
		{
			continue;
		}
		// A function of no parameters, or of one name (the event's).
		TArray<uint8, TInlineAllocator<16>> Parms;
		Parms.SetNumZeroed(FMath::Max<int32>(Function->ParmsSize, 1));
		Function->InitializeParms(Parms.GetData());
		TFieldIterator<FProperty> It(Function);
		const bool bTakesName = It && CastField<FNameProperty>(*It) != nullptr && Function->NumParms == 1;
		// A function with other parameters is skipped silently, as there are no values to pass it.
		if (Function->NumParms == 0 || bTakesName)
		{
			if (bTakesName)
			{
				*It->ContainerPtrToValuePtr<FName>(Parms.GetData()) = EventName;
			}
			Receiver->ProcessEvent(Function, Parms.GetData());
		}
		// Pairs with InitializeParms on both paths, called or not.
		Function->DestroyParms(Parms.GetData());
	}
}
