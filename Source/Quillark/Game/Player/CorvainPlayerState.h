#pragma once

#include "CoreMinimal.h"
#include "Containers/Ticker.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Pickups/InventoryKeyType.h"
#include "Game/Player/PlayerStats.h"
#include "GameFramework/PlayerState.h"
#include "Logging/LogRateLimiter.h"
#include "CorvainPlayerState.generated.h"

class AEnemyBase;
class ARoomOverseer;
class UCorvainSaveGame;
enum class EWeaponCategory : uint8;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FArtefactCollected, FName, CodeName);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FWeaponUpgradeCollected, const FText&, DisplayName, EWeaponCategory, WeaponCategory);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FRoomsPresentableStateChanged, bool, bIsPresentable);

/*
 * A player's replicated state in a run, one per player on every machine: the run's statistics,
 * the player's clarity, the lobby's readiness, the rooms the player's machine has loaded (sent to
 * the host through the player's relay), the per-room no-damage streak and, on the player's own
 * machine, the lifetime statistics and play time in the save game.
 */
UCLASS(Blueprintable, Config = Engine)
class QUILLARK_API ACorvainPlayerState : public APlayerState
{
	GENERATED_BODY()

public:
	ACorvainPlayerState();

	// The player state of a local player, null when absent or being destroyed.
	static ACorvainPlayerState* Get(const UObject* WorldContextObject, int32 LocalPlayerIndex);

	// Resets the statistics of every player state of the world's player controllers.
	static void ResetStatsForAllPlayers(const UObject* WorldContextObject);

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	// Starts the play-time ticker and listens for the rooms the master overseer readies.
	virtual void BeginPlay() override;
	// Sends a loaded-rooms list that changed in a batch.
	virtual void Tick(float DeltaSeconds) override;
	virtual void Destroyed() override;

	// ---- Run statistics (CorvainPlayerStateStats.cpp)

	UFUNCTION(BlueprintCallable, Category = "Stats")
	void ResetStats();
	UFUNCTION(BlueprintCallable, Category = "Stats")
	void StatsAddHealthCollected(float Amount);
	// The locally controlled player gained keys or money: fragments, keys and money count, money
	// also into the save game.
	void StatsAddKeysCollected(EInventoryKeyType KeyType, int32 Amount);
	// The locally controlled player took a meta-modifier: listed once, told every time; a curse
	// or a parasite counts into the save game unless a restore point is being resumed.
	void StatsAddModifierCollected(FName CodeName);
	// The player's character took damage: its total and its count of hits; returns the new total.
	float StatsAddDamageTaken(float Amount);
	// The player's character killed Enemy: counts nothing unless it counts as an enemy.
	void StatsAddEnemyKill(AActor* Enemy, const FCorvainDamageEvent& Event);
	// The lifetime statistics of an enemy the locally controlled character killed: its thing
	// count (not for a boss) and the super-weapon kills towards their trophy.
	void StatsAddEnemyKilled(AEnemyBase* Enemy, const FCorvainDamageEvent& DamageEvent);
	void StatsUpdatePeakAdrenaline(int32 Level);
	void StatsAddAdrenalineReset();

	UFUNCTION(Client, Reliable)
	void ClientStatsAddWeaponUpgradeCollected(const FString& StatName, EWeaponCategory WeaponCategory, const FText& DisplayName);
	void ClientStatsAddWeaponUpgradeCollected_Implementation(const FString& StatName, EWeaponCategory WeaponCategory, const FText& DisplayName);

	// Scores the room: a clear without damage since the last score extends the streak.
	UFUNCTION(BlueprintCallable, Category = "Stats")
	void RoomCleared(int32 RoomIndex);
	// The player's character entered a room: the room it left is scored, the new one explored.
	void RoomEntered(int32 RoomIndex);

	// ---- Deaths (CorvainPlayerStateStats.cpp)

	// The player's character died: it is no longer ready to play, and the run may be over. The
	// host ends the run only when its own view of every character is dead.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerOnCharacterDeath(FVector DeathLocation);
	void ServerOnCharacterDeath_Implementation(FVector DeathLocation);
	bool ServerOnCharacterDeath_Validate(FVector DeathLocation) { return true; }
	// The controller keeps where and how its character died, for the death statistics.
	void SetLastCharacterDeath(const FVector& DeathLocation, const FCorvainDamageEvent& DamageEvent);

	UFUNCTION(NetMulticast, Reliable)
	void MulticastRecordLastCharacterDeath();
	void MulticastRecordLastCharacterDeath_Implementation();

	// World time of the last recorded character death, -1 before one.
	float GetLastCharacterDeathTime() const { return LastCharacterDeathTime; }
	int32 GetRecordedDeathCount() const { return RecordedDeathCount; }
	const FVector& GetLastDeathLocation() const { return LastDeathLocation; }

	// ---- Clarity and the lobby

	UFUNCTION(BlueprintPure, Category = "Clarity")
	bool HasEnoughClarity(float RequiredClarity) const { return Clarity >= RequiredClarity; }
	UFUNCTION()
	void HandleClarityChanged(float Delta, float Total);
	// The local player's clarity from its save's social record goes to the host.
	virtual void ClientInitialize(AController* C) override;
	// The client's claim is stored as it stands (nothing on the host grants anything on it); a
	// negative claim or one that is no number is refused, and logged, with the client kept.
	UFUNCTION(Server, Reliable, WithValidation)
	void Server_SetClarity(float NewClarity);
	void Server_SetClarity_Implementation(float NewClarity);
	bool Server_SetClarity_Validate(float NewClarity) { return true; }

	UFUNCTION(BlueprintCallable, Category = "Lobby")
	void OnReadyToPlay();
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerSetReadyToPlay();
	void ServerSetReadyToPlay_Implementation();
	bool ServerSetReadyToPlay_Validate() { return true; }
	UFUNCTION()
	void OnRep_ReadyToPlay() {}

	// ---- Presentability and loaded rooms (CorvainPlayerStateRooms.cpp)

	UFUNCTION(BlueprintCallable, Category = "Rooms")
	virtual bool GetIsLevelPresentable() const { return bIsLevelPresentable; }
	virtual void SetIsLevelPresentable(bool bPresentable);

	// -1 counts as loaded.
	virtual bool IsRoomLoaded(int32 RoomIndex) const;
	virtual bool AreRoomsLoaded(int32 RoomA, int32 RoomB) const;
	// One room loaded or not; a changed list goes to the host at once.
	virtual void SetRoomLoaded(int32 RoomIndex, bool bLoaded);
	// Two rooms in one batch, sorted; the next tick sends a changed list.
	virtual void SetRoomsLoaded(int32 RoomA, bool bLoadedA, int32 RoomB, bool bLoadedB);
	// The host takes the list the player's relay received (already checked there).
	virtual void SetLoadedRooms(TArray<int32> Rooms);
	// Rebuilds the list from the rooms the current map shows.
	void RefreshLoadedRooms();
	virtual FString PrintRoomInfo() const;

	UFUNCTION()
	void OnRoomGameReady(ARoomOverseer* Overseer, int32 RoomIndex);
	UFUNCTION()
	void OnRoomGameUnReady(int32 RoomIndex);

	// ---- Fields

	UPROPERTY(Transient)
	int32 AltLootSpawnCounter = 0;

	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Rooms")
	TArray<int32> LoadedRooms;

	UPROPERTY(BlueprintReadOnly, Category = "Rooms")
	bool bIsLevelPresentable = false;

	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Lobby")
	bool bIsPauseMenuOpen = false;

	UPROPERTY(ReplicatedUsing = OnRep_ReadyToPlay, BlueprintReadOnly, Category = "Lobby")
	bool bReadyToPlay = false;

	UPROPERTY(BlueprintReadOnly, Category = "Lobby")
	bool bWaitingForReady = false;

	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	FPlayerStats Stats;

	UPROPERTY(BlueprintAssignable, Transient)
	FArtefactCollected OnArtefactCollected;

	UPROPERTY(BlueprintAssignable, Transient)
	FWeaponUpgradeCollected OnWeaponUpgradeCollected;

	UPROPERTY(BlueprintAssignable, Transient)
	FRoomsPresentableStateChanged OnRoomsPresentableStateChanged;

	UPROPERTY(Replicated, Transient, BlueprintReadOnly, Category = "Clarity")
	float Clarity = 0.f;
	// The player's lock on hard cinematics.
	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Cinematic")
	class UCinematicPlayerStateComponent* CinematicPlayerStateComponent = nullptr;

	// The damage event of the player's last death, kept by the controller.
	FCorvainDamageEvent LastDeathDamageEvent;
	// Set by the character's damage, cleared when a room is entered and scored by RoomCleared.
	bool bDamagedInCurrentRoom = false;
	int32 CurrentRoomIndex = -1;
	int32 LastClearedRoomIndex = -1;
	int32 NoDamageRoomStreak = 0;
	bool bLoadedRoomsDirty = false;

	// One step of the play-time ticker: a second of the local player's unpaused play.
	bool TickPlayTime(float DeltaSeconds);
	static constexpr float PlayTimeTickInterval = 1.f;

private:
	// Sends LoadedRooms through the local relay; false without one.
	bool SendLoadedRooms();
	bool IsOwnPawnLocallyControlled() const;

	FTSTicker::FDelegateHandle SavegameTickerHandle;
	FLogRateLimiter RefusedClarityWarning;

	// Sends the social record's clarity to the host when the owner is a local controller.
	void SendSavedClarity();
	FVector LastDeathLocation = FVector::ZeroVector;
	float LastCharacterDeathTime = -1.f;
	int32 RecordedDeathCount = 0;
};
