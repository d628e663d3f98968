/*
 * Declares the game mode that adds a match state machine to the base mode. Subclasses steer it
 * through ReadyToStartMatch and ReadyToEndMatch, which are polled each tick, and react to it in
 * the Handle functions, which SetMatchState reaches through OnMatchStateSet.
 */
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameModeBase.h"
#include "GameMode.generated.h"

namespace MatchState
{
	extern ENGINE_API const FName EnteringMap;
	extern ENGINE_API const FName WaitingToStart;
	extern ENGINE_API const FName InProgress;
	extern ENGINE_API const FName WaitingPostMatch;
	extern ENGINE_API const FName LeavingMap;
	extern ENGINE_API const FName Aborted;
}

// A game mode with match states: EnteringMap, WaitingToStart (actors begin play), InProgress
// (players get pawns), WaitingPostMatch, LeavingMap; Aborted on failure.
UCLASS(Config = Game)
class ENGINE_API AGameMode : public AGameModeBase
{
	GENERATED_BODY()

public:
	AGameMode();
	explicit AGameMode(const FObjectInitializer& ObjectInitializer);

	// While set, the default ReadyToStartMatch answers false, so the match waits for a direct call
	// to StartMatch.
	UPROPERTY(EditAnywhere, Category = "GameMode")
	uint32 bDelayedStart : 1;

	// Players who are not spectators, by MustSpectate at login and logout.
	UPROPERTY(BlueprintReadOnly, Category = "GameMode")
	int32 NumPlayers = 0;

	UPROPERTY(BlueprintReadOnly, Category = "GameMode")
	int32 NumSpectators = 0;

	// Added to NumPlayers in the start check, so bots alone can start a match.
	UPROPERTY(BlueprintReadOnly, Category = "GameMode")
	int32 NumBots = 0;

	// Player states of players who left, kept for a reconnection.
	UPROPERTY(Transient)
	TArray<APlayerState*> InactivePlayerArray;

	virtual void Tick(float DeltaSeconds) override;
	virtual void InitGameState() override;
	virtual void StartPlay() override;
	virtual bool HasMatchStarted() const override;
	virtual bool HasMatchEnded() const override;
	virtual void PostLogin(APlayerController* NewPlayer) override;
	virtual void Logout(AController* Exiting) override;
	// Answers from the running counter, where the base class walks the controllers.
	virtual int32 GetNumPlayers() override { return NumPlayers; }
	virtual int32 GetNumSpectators() override { return NumSpectators; }
	virtual bool PlayerCanRestart_Implementation(APlayerController* Player) override;
	virtual void RestartGame() override;

	FName GetMatchState() const { return MatchState; }
	virtual bool IsMatchInProgress() const;
	UFUNCTION(BlueprintCallable, Category = "Game")
	virtual void StartMatch();
	UFUNCTION(BlueprintCallable, Category = "Game")
	virtual void EndMatch();
	UFUNCTION(BlueprintCallable, Category = "Game")
	virtual void AbortMatch();
	// The map is about to be left: match state LeavingMap.
	virtual void StartToLeaveMap();

	UFUNCTION(BlueprintNativeEvent, Category = "Game")
	bool ReadyToStartMatch();
	virtual bool ReadyToStartMatch_Implementation();

	// The default is false, so a match ends only when EndMatch is called or an override answers
	// true.
	UFUNCTION(BlueprintNativeEvent, Category = "Game")
	bool ReadyToEndMatch();
	virtual bool ReadyToEndMatch_Implementation() { return false; }

protected:
	// Does nothing if the state is unchanged. Overrides should call it, or the handlers and the
	// game state miss the change.
	virtual void SetMatchState(FName NewState);
	virtual void OnMatchStateSet();
	virtual void HandleMatchIsWaitingToStart();
	virtual void HandleMatchHasStarted();
	virtual void HandleMatchHasEnded();
	virtual void HandleLeavingMap() {}
	virtual void HandleMatchAborted() {}

	// Change it through SetMatchState; a direct write skips the handlers and the game state.
	UPROPERTY(Transient)
	FName MatchState;

private:
	void InitGameModeMatchDefaults();
};
