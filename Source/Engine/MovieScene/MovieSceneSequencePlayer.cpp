/*
 * Turns a subclass's scene and position in seconds into display frames, with fallbacks when there
 * is no scene.
 */
#include "MovieSceneSequencePlayer.h"

#include "MovieScene.h"

int32 UMovieSceneSequencePlayer::GetFrameDuration() const
{
	const UMovieScene* Scene = GetPlaybackMovieScene();
	if (Scene == nullptr)
	{
		return 0;
	}
	const FFrameNumber Ticks = Scene->GetPlaybackEnd() - Scene->GetPlaybackStart();
	// At 24000 ticks a second and 30 frames a second a frame is 800 ticks, so 2000 ticks are 2.5
	// frames, returned as 2.
	return FFrameRate::TransformTime(FFrameTime(Ticks), Scene->GetTickResolution(), Scene->GetDisplayRate()).FloorToFrame().Value;
}

FFrameRate UMovieSceneSequencePlayer::GetDisplayRate() const
{
	const UMovieScene* Scene = GetPlaybackMovieScene();
	return Scene != nullptr ? Scene->GetDisplayRate() : FFrameRate(30, 1);
}

FQualifiedFrameTime UMovieSceneSequencePlayer::GetCurrentTime() const
{
	const FFrameRate Rate = GetDisplayRate();
	return FQualifiedFrameTime(Rate.AsFrameTime(GetPlaybackSeconds()), Rate);
}
