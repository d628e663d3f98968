#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Game/SuspendAndResume/GameTransitionScreenComponent.h"
#include "GameTransitionScreenVideo.generated.h"

/**
 * The transition screen with the game's own content: the screen's video. When a screen begins on
 * the machine that drives it, the video (Movie, a media data asset) plays through the movie
 * player for VideoSeconds of game time, and its end finishes the screen, as the video widget of
 * a screen does; the screen then completes once it is ready and unlocked. Without this content a
 * started screen would never finish, and play, which waits for every screen, would never go on.
 * Both settings are the game's configuration ([/Script/Quillark.GameTransitionScreenVideo]).
 */
UCLASS(Config = Game)
class QUILLARK_API UGameTransitionScreenVideo : public UGameTransitionScreenComponent
{
	GENERATED_BODY()

public:
	// How long the screen's video runs; 0 ends it on the next frame.
	UPROPERTY(Config, EditDefaultsOnly, Category = "Transition")
	float VideoSeconds = 2.f;

	// The video shown; none shows the screen for VideoSeconds without a movie.
	UPROPERTY(Config, EditDefaultsOnly, Category = "Transition")
	FSoftObjectPath Movie;

	bool IsVideoRunning() const;

protected:
	virtual void BP_BeginTransition_Implementation() override;
	virtual void BP_FinishTransition_Implementation() override;
	virtual void BP_EndTransition_Implementation() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
	void OnVideoEnded();
	// "Resume" and so on, for the screen's lines.
	FString ModeName() const;
	void StopVideoTimer();

	FTimerHandle VideoTimer;
};
