#include "MovieScene.h"

void UMovieScene::SetPlaybackRange(FFrameNumber Start, int32 Duration)
{
	PlaybackStart = Start;
	// A negative length is an empty range; the end is held at the int32 limit rather than wrapping.
	const int64 End = static_cast<int64>(Start.Value) + FMath::Max(Duration, 0);
	PlaybackEnd = FFrameNumber(static_cast<int32>(FMath::Min<int64>(End, MAX_int32)));
}
