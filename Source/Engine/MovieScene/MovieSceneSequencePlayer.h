#pragma once

#include "CoreMinimal.h"
#include "Misc/QualifiedFrameTime.h"
#include "UObject/Object.h"
#include "MovieSceneSequencePlayer.generated.h"

class UMovieScene;

/**
 * What every sequence player answers in frames of its movie scene's display rate. A player
 * says which scene it plays and where it stands in seconds; the frame answers follow from them.
 */
UCLASS(BlueprintType, Abstract)
class MOVIESCENE_API UMovieSceneSequencePlayer : public UObject
{
	GENERATED_BODY()

public:
	// Display frames of the playback range (rounded down); 0 without a scene.
	UFUNCTION(BlueprintPure, Category = "Sequencer|Player")
	int32 GetFrameDuration() const;
	// The play position in display frames, counted from the scene's frame 0.
	FQualifiedFrameTime GetCurrentTime() const;
	// The display rate of the scene played (30 frames a second without one).
	FFrameRate GetDisplayRate() const;

protected:
	virtual const UMovieScene* GetPlaybackMovieScene() const { return nullptr; }
	virtual double GetPlaybackSeconds() const { return 0.0; }
};
