/*
 * Stands in for real playback by keeping a log of calls and a playing state worked out from the
 * engine's frame counter.
 */
#include "MoviePlayer.h"

#include "CoreGlobals.h"

namespace
{
	class FRecordingMoviePlayer final : public IGameMoviePlayer
	{
	public:
		virtual void SetupLoadingScreen(const FLoadingScreenAttributes& InAttributes) override
		{
			// Kept for the next PlayMovie, which takes its movie list from here.
			Attributes = InAttributes;
			Calls.Add({TEXT("SetupLoadingScreen"), InAttributes});
		}

		virtual bool PlayMovie() override
		{
			Calls.Add({TEXT("PlayMovie"), Attributes});
			// With no movies this is false and PlayMovie reports failure, yet the call is still
			// logged.
			bPlaying = Attributes.MoviePaths.Num() > 0;
			StartFrame = GFrameCounter;
			return bPlaying;
		}

		virtual void StopMovie() override
		{
			Calls.Add({TEXT("StopMovie"), Attributes});
			bPlaying = false;
		}

		virtual bool IsMovieCurrentlyPlaying() const override
		{
			// The flag outlives a movie that ended by itself. One started in frame 100 plays
			// during 100 and is over in 101, with bPlaying still true.
			if (!bPlaying)
			{
				return false;
			}
			// A movie without frames is over once its first frame has passed, unless it waits to be stopped.
			return bKeepPlaying || Attributes.bWaitForManualStop || GFrameCounter == StartFrame;
		}

		virtual const TArray<FRecordedCall>& GetRecordedCalls() const override { return Calls; }
		virtual void ResetRecording() override { Calls.Reset(); }
		virtual void SetKeepMoviePlayingForTests(bool bInKeepPlaying) override { bKeepPlaying = bInKeepPlaying; }

	private:
		FLoadingScreenAttributes Attributes;
		TArray<FRecordedCall> Calls;
		uint64 StartFrame = 0;
		bool bPlaying = false;
		bool bKeepPlaying = false;
	};
}

IGameMoviePlayer* GetMoviePlayer()
{
	// One instance, made on first use and shared by all callers, who must not delete it.
	static FRecordingMoviePlayer Player;
	return &Player;
}

bool IsMoviePlayerEnabled()
{
	return true;
}
