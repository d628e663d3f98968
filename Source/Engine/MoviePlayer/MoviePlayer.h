#pragma once

#include "CoreMinimal.h"

// How a loading-screen movie plays.
struct MOVIEPLAYER_API FLoadingScreenAttributes
{
	// Movie names, played in order.
	TArray<FString> MoviePaths;
	// The widget shown over the movie, by name ("" for none).
	FString WidgetLoadingScreen;
	bool bAutoCompleteWhenLoadingCompletes = true;
	bool bMoviesAreSkippable = true;
	bool bWaitForManualStop = false;
	bool bAllowEngineTick = false;
};

// The engine's player of full-screen movies. No movie is decoded here: a movie "plays" from
// PlayMovie until StopMovie, and without a manual stop ends by itself after the frame it started
// in. Every call is recorded for tests; a test switch keeps a movie playing until it is stopped.
class MOVIEPLAYER_API IGameMoviePlayer
{
public:
	struct FRecordedCall
	{
		FString Name;
		FLoadingScreenAttributes Attributes;
	};

	virtual ~IGameMoviePlayer() = default;
	virtual void SetupLoadingScreen(const FLoadingScreenAttributes& Attributes) = 0;
	virtual bool PlayMovie() = 0;
	virtual void StopMovie() = 0;
	virtual bool IsMovieCurrentlyPlaying() const = 0;

	virtual const TArray<FRecordedCall>& GetRecordedCalls() const = 0;
	virtual void ResetRecording() = 0;
	// Test aid: a movie that was started plays until StopMovie, whatever its attributes say.
	virtual void SetKeepMoviePlayingForTests(bool bKeepPlaying) = 0;
};

MOVIEPLAYER_API IGameMoviePlayer* GetMoviePlayer();
// Whether the platform can play movies at all (the host can: it records them).
MOVIEPLAYER_API bool IsMoviePlayerEnabled();
