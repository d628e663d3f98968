#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "Templates/SubclassOf.h"
#include "GameStateBase.generated.h"

class AGameModeBase;
class APlayerState;

// The state of the game every peer knows: the players and whether play has begun.
UCLASS(Config = Game, NotBlueprintable)
class ENGINE_API AGameStateBase : public AInfo
{
	GENERATED_BODY()

public:
	AGameStateBase();
	explicit AGameStateBase(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(Transient, BlueprintReadOnly, Category = "GameState")
	TSubclassOf<AGameModeBase> GameModeClass;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "GameState")
	AGameModeBase* AuthorityGameMode = nullptr;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "GameState")
	TArray<APlayerState*> PlayerArray;

	virtual void PostInitializeComponents() override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	virtual void AddPlayerState(APlayerState* PlayerState);
	virtual void RemovePlayerState(APlayerState* PlayerState);
	// Ids for new player states, counting from 256 as the engine does.
	int32 NextPlayerId() { return PlayerIdCounter++; }

	// Begins play for the world's actors (world settings), then reports the match started.
	virtual void HandleBeginPlay();
	UFUNCTION(BlueprintCallable, Category = "GameState")
	bool HasBegunPlay() const;
	virtual bool HasMatchStarted() const;
	virtual bool HasMatchEnded() const { return false; }
	virtual bool IsMatchInProgress() const { return HasMatchStarted(); }

	UFUNCTION(BlueprintCallable, Category = "GameState")
	virtual double GetServerWorldTimeSeconds() const;

	const AGameModeBase* GetDefaultGameMode() const;

	UFUNCTION()
	virtual void OnRep_ReplicatedHasBegunPlay();
	UFUNCTION()
	virtual void OnRep_ReplicatedWorldTimeSeconds() {}

protected:
	UPROPERTY(Transient, ReplicatedUsing = OnRep_ReplicatedHasBegunPlay)
	bool bReplicatedHasBegunPlay = false;

	UPROPERTY(Transient, ReplicatedUsing = OnRep_ReplicatedWorldTimeSeconds)
	double ReplicatedWorldTimeSeconds = 0.0;

	double ServerWorldTimeSecondsDelta = 0.0;

private:
	int32 PlayerIdCounter = 256;
};
