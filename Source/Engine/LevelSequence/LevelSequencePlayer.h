#pragma once

#include "CoreMinimal.h"
#include "MovieSceneSequencePlayer.h"
#include "LevelSequencePlayer.generated.h"

class ALevelSequenceActor;
class ULevelSequence;
class ULevelSequenceDirector;

DECLARE_MULTICAST_DELEGATE(FOnLevelSequencePlayerFinished);

/**
 * Plays one level sequence for the level-sequence actor that is its outer. Times are seconds in
 * the sequence's play range. Playing (the actor's tick while playing, or PlayToSeconds) evaluates
 * what lies between the old time and the new: each event on the way calls its function on the
 * actor's event receivers and on the director. A jump evaluates nothing. Playing stops at the end
 * of the range (OnFinished). In frames (GetCurrentTime, GetFrameDuration) it plays the
 * sequence's movie scene.
 */
UCLASS(BlueprintType)
class LEVELSEQUENCE_API ULevelSequencePlayer : public UMovieSceneSequencePlayer
{
	GENERATED_BODY()

public:
	void Initialize(ULevelSequence* InSequence);
	ULevelSequence* GetSequence() const { return Sequence; }
	ULevelSequenceDirector* GetDirector() const { return Director; }

	UFUNCTION(BlueprintCallable, Category = "Sequence")
	void Play();
	UFUNCTION(BlueprintCallable, Category = "Sequence")
	void Pause();
	// Stops and goes back to the start.
	UFUNCTION(BlueprintCallable, Category = "Sequence")
	void Stop();
	UFUNCTION(BlueprintCallable, Category = "Sequence")
	void GoToEndAndStop();
	UFUNCTION(BlueprintCallable, Category = "Sequence")
	void JumpToSeconds(float Seconds);
	// Moves to Seconds evaluating everything between; keeps the play state.
	UFUNCTION(BlueprintCallable, Category = "Sequence")
	void PlayToSeconds(float Seconds);

	UFUNCTION(BlueprintPure, Category = "Sequence")
	bool IsPlaying() const { return Status == EStatus::Playing; }
	UFUNCTION(BlueprintPure, Category = "Sequence")
	bool IsPaused() const { return Status == EStatus::Paused; }
	float GetStartTime() const;
	float GetEndTime() const;
	float GetFrameRate() const;

	// The actor's tick while playing.
	void Update(float DeltaSeconds);

	FOnLevelSequencePlayerFinished OnFinished;

protected:
	virtual const UMovieScene* GetPlaybackMovieScene() const override;
	virtual double GetPlaybackSeconds() const override { return CurrentTime; }

private:
	enum class EStatus : uint8
	{
		Stopped,
		Playing,
		Paused,
	};

	// Runs the events in (From, To].
	void EvaluateBetween(float From, float To);
	void FireEvent(FName FunctionName, FName EventName) const;
	float ClampToRange(float Seconds) const;

	UPROPERTY(Transient)
	ULevelSequence* Sequence = nullptr;
	UPROPERTY(Transient)
	ULevelSequenceDirector* Director = nullptr;
	float CurrentTime = 0.f;
	EStatus Status = EStatus::Stopped;
};
