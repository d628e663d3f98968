#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameStateBase.h"
#include "GameState.generated.h"

// The game state of AGameMode: the replicated match state and the elapsed match time.
UCLASS(Config = Game)
class ENGINE_API AGameState : public AGameStateBase
{
	GENERATED_BODY()

public:
	AGameState();
	explicit AGameState(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(Replicated, BlueprintReadOnly, Category = "GameState")
	int32 ElapsedTime = 0;

	virtual void PostInitializeComponents() override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void HandleBeginPlay() override;
	virtual bool HasMatchStarted() const override;
	virtual bool HasMatchEnded() const override;
	virtual bool IsMatchInProgress() const override;

	// On the authority: sets the state and runs OnRep_MatchState as the clients will.
	void SetMatchState(FName NewState);
	FName GetMatchState() const { return MatchState; }

	UFUNCTION()
	virtual void OnRep_MatchState();
	virtual void DefaultTimer();

protected:
	virtual void HandleMatchIsWaitingToStart();
	virtual void HandleMatchHasStarted();
	virtual void HandleMatchHasEnded() {}
	virtual void HandleLeavingMap() {}

	UPROPERTY(ReplicatedUsing = OnRep_MatchState, BlueprintReadOnly, Category = "GameState")
	FName MatchState;

	UPROPERTY(BlueprintReadOnly, Category = "GameState")
	FName PreviousMatchState;

	FTimerHandle TimerHandle_DefaultTimer;
};
