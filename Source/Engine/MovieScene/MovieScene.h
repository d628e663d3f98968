#pragma once

#include "CoreMinimal.h"
#include "Misc/FrameNumber.h"
#include "Misc/FrameRate.h"
#include "UObject/Object.h"
#include "MovieScene.generated.h"

// A labelled point of a movie scene, in ticks of the scene's tick resolution.
USTRUCT(BlueprintType)
struct MOVIESCENE_API FMovieSceneMarkedFrame
{
	GENERATED_BODY()

	FMovieSceneMarkedFrame() = default;
	FMovieSceneMarkedFrame(FFrameNumber InFrameNumber, FString InLabel = FString())
		: FrameNumber(InFrameNumber), Label(MoveTemp(InLabel))
	{
	}

	FFrameNumber FrameNumber;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Marked Frame")
	FString Label;
};

/**
 * What a sequence plays, in frames: times are whole ticks of TickResolution (24000 a second,
 * fine enough for every usual display rate), shown to people in frames of DisplayRate. The
 * playback range is [start, end) in ticks. Marked frames keep the order they were added in.
 */
UCLASS(BlueprintType)
class MOVIESCENE_API UMovieScene : public UObject
{
	GENERATED_BODY()

public:
	FFrameRate GetTickResolution() const { return TickResolution; }
	FFrameRate GetDisplayRate() const { return DisplayRate; }
	void SetDisplayRate(FFrameRate InDisplayRate) { DisplayRate = InDisplayRate; }

	// The range in ticks, start included, end not.
	void SetPlaybackRange(FFrameNumber Start, int32 Duration);
	FFrameNumber GetPlaybackStart() const { return PlaybackStart; }
	FFrameNumber GetPlaybackEnd() const { return PlaybackEnd; }

	const TArray<FMovieSceneMarkedFrame>& GetMarkedFrames() const { return MarkedFrames; }
	// The index of the new mark.
	int32 AddMarkedFrame(const FMovieSceneMarkedFrame& InMark) { return MarkedFrames.Add(InMark); }
	void DeleteMarkedFrames() { MarkedFrames.Reset(); }

	FFrameRate TickResolution = FFrameRate(24000, 1);
	FFrameRate DisplayRate = FFrameRate(30, 1);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Movie Scene")
	TArray<FMovieSceneMarkedFrame> MarkedFrames;

private:
	FFrameNumber PlaybackStart;
	FFrameNumber PlaybackEnd;
};
