#pragma once

#include "CoreMinimal.h"
#include "Game/Pickups/InventoryKeyType.h"
#include "Game/Player/PlayerStats.h"
#include "GameFramework/PlayerState.h"
#include "CorvainPlayerState.generated.h"

// A player's replicated state in a run.
UCLASS(Blueprintable)
class QUILLARK_API ACorvainPlayerState : public APlayerState
{
	GENERATED_BODY()

public:
	// The player state of a local player, null when absent or being destroyed.
	static ACorvainPlayerState* Get(const UObject* WorldContextObject, int32 LocalPlayerIndex);

	// Resets the statistics of every player state of the world's player controllers.
	static void ResetStatsForAllPlayers(const UObject* WorldContextObject);

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	// The locally controlled player gained keys or money: door, boss and biome keys count as
	// keys, fragments as fragments, money as collected money; other types count nothing.
	void AddInventoryGain(EInventoryKeyType KeyType, int32 Amount);

	// Server: the player's character died; the run may be over.
	void HandleCharacterDeath(const FVector& DeathLocation);

	UFUNCTION(NetMulticast, Reliable)
	void MulticastRecordLastCharacterDeath();
	void MulticastRecordLastCharacterDeath_Implementation();

	// World time of the last recorded character death, -1 before one.
	float GetLastCharacterDeathTime() const { return LastCharacterDeathTime; }
	int32 GetRecordedDeathCount() const { return RecordedDeathCount; }

	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	FPlayerStats Stats;

	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Lobby")
	bool bWaitingForReady = false;

	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Lobby")
	bool bReadyToPlay = false;

private:
	float LastCharacterDeathTime = -1.f;
	int32 RecordedDeathCount = 0;
};
