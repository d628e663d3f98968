#pragma once

#include "CoreMinimal.h"
#include "Game/Pickups/InventoryKeyType.h"
#include "Game/Player/PlayerStats.h"
#include "GameFramework/PlayerState.h"
#include "Logging/LogRateLimiter.h"
#include "CorvainPlayerState.generated.h"

class AEnemyBase;
struct FCorvainDamageEvent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPlayerStateMetaModifierCollectedSignature, FName, CodeName);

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
	// The locally controlled player took a meta-modifier: kept in the run's list and told.
	void AddCollectedMetaModifier(FName CodeName);

	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	TArray<FName> CollectedMetaModifiers;
	UPROPERTY(BlueprintAssignable, Category = "Stats")
	FPlayerStateMetaModifierCollectedSignature OnMetaModifierCollected;

	// The player's character took damage: its total and its count of hits; returns the new total.
	float StatsAddDamageTaken(float Amount);
	// The player's character killed Enemy: counts nothing unless it counts as an enemy.
	void StatsAddEnemyKill(AActor* Enemy, const FCorvainDamageEvent& Event);
	// The lifetime statistics of an enemy the locally controlled character killed: its thing
	// count (not for a boss) and the super-weapon kills towards their trophy.
	void StatsAddEnemyKilled(AEnemyBase* Enemy, const FCorvainDamageEvent& DamageEvent);

	// Server: the player's character died; the run may be over.
	void HandleCharacterDeath(const FVector& DeathLocation);

	UFUNCTION(NetMulticast, Reliable)
	void MulticastRecordLastCharacterDeath();
	void MulticastRecordLastCharacterDeath_Implementation();

	// World time of the last recorded character death, -1 before one.
	float GetLastCharacterDeathTime() const { return LastCharacterDeathTime; }
	int32 GetRecordedDeathCount() const { return RecordedDeathCount; }

	// The rooms this player's machine has loaded: set on the host, or sent by the owning client.
	void UpdateLoadedRooms(const TArray<int32>& Rooms);
	// Whether both rooms are loaded for this player; -1 counts as loaded.
	bool AreRoomsLoaded(int32 RoomA, int32 RoomB) const;

	// The host refuses a list with a room the current map does not have, or a room twice.
	UFUNCTION(Server, Reliable)
	void ServerSetLoadedRooms(const TArray<int32>& Rooms);
	void ServerSetLoadedRooms_Implementation(const TArray<int32>& Rooms);

	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Rooms")
	TArray<int32> LoadedRooms;

	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	FPlayerStats Stats;

	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Lobby")
	bool bWaitingForReady = false;

	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Lobby")
	bool bReadyToPlay = false;

private:
	// A list the current map could produce: its rooms, each once.
	bool AreLoadedRoomsPlausible(const TArray<int32>& Rooms) const;

	FLogRateLimiter RefusedLoadedRoomsWarning;
	float LastCharacterDeathTime = -1.f;
	int32 RecordedDeathCount = 0;
};
