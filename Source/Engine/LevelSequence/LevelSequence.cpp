/*
 * Answers questions about a level sequence, reads its marks from text and presents it as a movie
 * scene in frames. IsPlayable is a separate check that GetMovieScene does not call, so callers who
 * need a valid range must ask first. The marks parsed by ImportTextItem are copied into the scene
 * on each GetMovieScene call.
 */
#include "LevelSequence.h"

#include "Misc/OutputDevice.h"
#include "MovieScene.h"

#include <cmath>

TArray<int32> ULevelSequence::FindBindingsByTag(FName Tag) const
{
	TArray<int32> Found;
	for (int32 Index = 0; Index < ObjectBindings.Num(); ++Index)
	{
		// The None tag matches nothing, even a binding that lists None.
		if (!Tag.IsNone() && ObjectBindings[Index].Tags.Contains(Tag))
		{
			Found.Add(Index);
		}
	}
	return Found;
}

bool ULevelSequence::IsPlayable(FString& OutWhy) const
{
	// Finiteness is tested separately because comparisons with NaN are false, so "<= 0" alone
	// would let it through. The first problem found is the one reported.
	if (!FMath::IsFinite(FrameRate) || FrameRate <= 0.f)
	{
		OutWhy = FString::Printf(TEXT("a frame rate of %g"), FrameRate);
		return false;
	}
	// Zero is allowed here, since it stands for the frame rate.
	if (!FMath::IsFinite(DisplayRate) || DisplayRate < 0.f)
	{
		OutWhy = FString::Printf(TEXT("a display rate of %g"), DisplayRate);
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

namespace
{
	// A rate in frames a second as a fraction: whole rates exactly, others to a thousandth.
	FFrameRate ToFrameRate(float FramesPerSecond)
	{
		if (!FMath::IsFinite(FramesPerSecond) || FramesPerSecond <= 0.f)
		{
			return FFrameRate(30, 1);
		}
		const double Rounded = std::round(static_cast<double>(FramesPerSecond));
		// The tolerance absorbs float noise around whole rates. 29.97 is 0.03 away from 30, so it
		// becomes 29970/1000 below.
		if (FMath::Abs(Rounded - FramesPerSecond) < 1e-4)
		{
			return FFrameRate(static_cast<int32>(Rounded), 1);
		}
		return FFrameRate(static_cast<int32>(std::round(FramesPerSecond * 1000.0)), 1000);
	}

	// Clearing Buffer marks the text as refused for the caller, along with the false result.
	bool RefuseMark(const TCHAR*& Buffer, FOutputDevice* ErrorText, const FString& Reason)
	{
		if (ErrorText != nullptr)
		{
			ErrorText->Log(Reason);
		}
		Buffer = nullptr;
		return false;
	}
}

bool FLevelSequenceMarks::ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText)
{
	const TCHAR* End = Buffer;
	// Stopping at a closing parenthesis lets the marks sit inside a larger struct text; on success
	// Buffer is left on that character.
	while (*End != TEXT('\0') && *End != TEXT(')'))
	{
		++End;
	}
	TArray<FString> Words;
	FString(static_cast<int32>(End - Buffer), Buffer).ParseIntoArray(Words, TEXT(","), false);
	TArray<int32> Read;
	for (FString& Word : Words)
	{
		Word.TrimStartAndEndInline();
		// Blank text means no marks. An empty word among others, as in "2400,,4800", is refused
		// below.
		if (Word.IsEmpty() && Words.Num() == 1)
		{
			break;
		}
		const bool bNegative = Word.StartsWith(TEXT("-"));
		const FString Digits = bNegative || Word.StartsWith(TEXT("+")) ? Word.Mid(1) : Word;
		// Eighteen digits stay below 10^18, which fits int64, so the conversion cannot overflow
		// before the int32 limit is tested.
		bool bDigitsOnly = !Digits.IsEmpty() && Digits.Len() <= 18;
		for (const TCHAR Character : Digits)
		{
			bDigitsOnly &= Character >= TEXT('0') && Character <= TEXT('9');
		}
		if (!bDigitsOnly)
		{
			return RefuseMark(Buffer, ErrorText, FString::Printf(TEXT("the mark \"%s\" is not a whole number of ticks"), *Word));
		}
		const int64 Value = FCString::Atoi64(*Digits);
		if (bNegative && Value != 0)
		{
			return RefuseMark(Buffer, ErrorText, FString::Printf(TEXT("the mark %s is negative (marks count ticks from frame 0)"), *Word));
		}
		if (Value > MAX_int32)
		{
			return RefuseMark(Buffer, ErrorText, FString::Printf(TEXT("the mark %s is past the last tick a sequence can have"), *Word));
		}
		Read.Add(static_cast<int32>(Value));
	}
	// Assigned after all words pass, so a refused line keeps the earlier marks.
	Ticks = MoveTemp(Read);
	Buffer = End;
	return true;
}

UMovieScene* ULevelSequence::GetMovieScene()
{
	if (MovieScene == nullptr)
	{
		MovieScene = NewObject<UMovieScene>(this, TEXT("MovieScene"));
	}
	// The fields may change after the scene was first asked for (a sequence made in code): each
	// request brings the scene up to date.
	MovieScene->SetDisplayRate(ToFrameRate(DisplayRate > 0.f ? DisplayRate : FrameRate));
	const FFrameRate Ticks = MovieScene->GetTickResolution();
	const FFrameNumber Start = Ticks.AsFrameTime(StartTime).RoundToFrame();
	const FFrameNumber End = Ticks.AsFrameTime(EndTime).RoundToFrame();
	// Takes a start and a length. At 24000 ticks a second, 0.5 s to 3 s gives start 12000 and
	// length 60000.
	MovieScene->SetPlaybackRange(Start, (End - Start).Value);
	// Without this, repeated calls would pile up the same marks.
	MovieScene->DeleteMarkedFrames();
	for (const int32 Mark : Marks.Ticks)
	{
		MovieScene->AddMarkedFrame(FMovieSceneMarkedFrame(FFrameNumber(Mark)));
	}
	return MovieScene;
}
