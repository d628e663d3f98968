#include "LevelSequence.h"

TArray<int32> ULevelSequence::FindBindingsByTag(FName Tag) const
{
	TArray<int32> Found;
	for (int32 Index = 0; Index < ObjectBindings.Num(); ++Index)
	{
		if (!Tag.IsNone() && ObjectBindings[Index].Tags.Contains(Tag))
		{
			Found.Add(Index);
		}
	}
	return Found;
}

bool ULevelSequence::IsPlayable(FString& OutWhy) const
{
	if (!FMath::IsFinite(FrameRate) || FrameRate <= 0.f)
	{
		OutWhy = FString::Printf(TEXT("a frame rate of %g"), FrameRate);
		return false;
	}
	if (!FMath::IsFinite(StartTime) || !FMath::IsFinite(EndTime))
	{
		OutWhy = TEXT("a start or end time that is no number");
		return false;
	}
	if (EndTime < StartTime)
	{
		OutWhy = FString::Printf(TEXT("an end at %g s before its start at %g s"), EndTime, StartTime);
		return false;
	}
	for (const FLevelSequenceEvent& Event : Events)
	{
		if (!FMath::IsFinite(Event.Time))
		{
			OutWhy = FString::Printf(TEXT("event %s at a time that is no number"), *Event.EventName.ToString());
			return false;
		}
	}
	return true;
}
