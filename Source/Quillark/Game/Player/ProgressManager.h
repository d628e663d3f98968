#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Player/LockdownRoomInfo.h"
#include "ProgressManager.generated.h"

class ADoor;
class APlayerCharacter;
class APlayerState;
class ATeleport;
class USocialChallengeGameMode;
class UProgressManager;
struct FProgressManagerSaveData;
enum class EBiomeState : uint8;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FProgressManagerRoomLockdownSignature, int32, RoomIndex, bool, bLocked, UObject*, Source);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FPlayerRoomChangedSignature, APlayerState*, PlayerState, int32, NewRoomIndex, int32, OldRoomIndex);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FAchievementLogUpdated, UProgressManager*, ProgressManager);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPlayerAbilitiesChanged, APlayerCharacter*, PlayerCharacter);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FSecretAreaFoundSignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FRoomClearedSignature, int32, RoomIndex);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FItemDiscoveredSignature, UObject*, Item, bool, bStatsDiscovered);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FGameplayStartedSignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FGameplayEndedSignature);

/**
 * The run's room bookkeeping, a component of the game state: each player's room, the rooms
 * explored, exited and cleared, room lockdowns and who holds them, the enabled teleports, the
 * counters of the current cycle and the gameplay time (world seconds).
 *
 * A room is locked down while one of its requests is active: "Manual" requests of a live source
 * while manual lockdowns are not disabled, "Enemies" requests while a live enemy that counts
 * for lockdowns stands in the room. The host decides; the lock and unlock reach every machine
 * through MulticastLockdownChanged, and the enabled teleports replicate.
 */
UCLASS(ClassGroup = (Corvain))
class QUILLARK_API UProgressManager : public UActorComponent
{
	GENERATED_BODY()

public:
	UProgressManager();

	// The game state's progress manager, or null.
	static UProgressManager* Get(const UObject* WorldContextObject);

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	UPROPERTY(BlueprintAssignable, Category = "Progress")
	FProgressManagerRoomLockdownSignature OnRoomLockdownChanged;

	UPROPERTY(BlueprintAssignable, Category = "Progress")
	FPlayerRoomChangedSignature OnPlayerRoomChanged;

	UPROPERTY(BlueprintAssignable, Category = "Progress")
	FAchievementLogUpdated OnAchievementLogUpdated;

	// A player's saved abilities changed.
	UPROPERTY(BlueprintAssignable, Category = "Progress")
	FPlayerAbilitiesChanged OnPlayerAbilitesChanged;

	UPROPERTY(BlueprintAssignable, Category = "Progress")
	FSecretAreaFoundSignature OnSecretAreaFound;

	// A room's enemies are all gone.
	UPROPERTY(BlueprintAssignable, Category = "Progress")
	FRoomClearedSignature OnRoomCleared;

	// A room was entered for the first time (not raised for excluded rooms).
	UPROPERTY(BlueprintAssignable, Category = "Progress")
	FRoomClearedSignature OnRoomExplored;

	UPROPERTY()
	FItemDiscoveredSignature OnItemDiscovered;

	UPROPERTY()
	FGameplayStartedSignature OnGameplayStarted;

	UPROPERTY()
	FGameplayEndedSignature OnGameplayEnded;

	// Rooms. SetPlayerRoom records where a player stands (-1: left the map) and tells the room
	// activation manager; players without a live player character are ignored.
	void SetPlayerRoom(APlayerState* PlayerState, int32 RoomIndex);
	UFUNCTION(BlueprintCallable, Category = "Progress")
	void SetRoomCleared(int32 RoomIndex, bool bCleared);
	// The room's first entry still counts but is not announced.
	void ExcludeRoomExploration(int32 RoomIndex);
	static void SecretAreaFound(const UObject* WorldContextObject);
	// The fraction of the current map's rooms explored, 1 without a map or rooms.
	static float GetExplorationProgress(const UObject* WorldContextObject);

	// Lockdowns. ActivateRoomLockdown records a "Manual" request of Source for the room; true
	// when that locked the room. Deactivation drops Source's requests (all rooms for -1); true
	// when fewer rooms are locked afterwards.
	UFUNCTION(BlueprintCallable, Category = "Progress")
	bool ActivateRoomLockdown(int32 RoomIndex, UObject* Source);
	bool ActivateRoomLockdownForSource(UObject* Source);
	UFUNCTION(BlueprintCallable, Category = "Progress")
	bool DeactivateRoomLockdown(UObject* Source, int32 RoomIndex);
	UFUNCTION(BlueprintCallable, Category = "Progress")
	bool DeactivateRoomLockdowns(AActor* Source);
	// Recomputes which rooms are locked from the requests; runs every tick and after each change.
	void RefreshLockdowns();
	// Locks or unlocks a room and its doors and tells every machine; an unchanged state does nothing.
	void SetRoomLockdownState(int32 RoomIndex, bool bLock, AActor* Source);
	UFUNCTION(NetMulticast, Reliable)
	void MulticastLockdownChanged(int32 RoomIndex, bool bNewLock, UObject* Source);
	void MulticastLockdownChanged_Implementation(int32 RoomIndex, bool bNewLock, UObject* Source);
	bool IsRoomLockeddown(int32 RoomIndex) const { return RoomIndex != -1 && RoomsOnLockdown.Contains(RoomIndex); }
	bool IsAnyRoomLockeddown() const { return RoomsOnLockdown.Num() > 0; }
	bool IsRoomSourceOfLockDown(int32 RoomIndex) const;
	// While above 0, "Manual" requests are inactive.
	void AddManualLockdownDisableRequest() { ++ManualLockdownDisableRequests; }
	void RemoveManualLockdownDisableRequest() { ManualLockdownDisableRequests = FMath::Max(0, ManualLockdownDisableRequests - 1); }
	// Every live door of the world that joins RoomIndex to another room.
	void GetRoomDoors(int32 RoomIndex, TSet<ADoor*>& OutDoors) const;

	// Teleports the players may use, in the order they were enabled.
	const TArray<ATeleport*>& GetEnabledTeleports();
	void AddEnabledTeleport(ATeleport* Teleport);
	void RemoveEnabledTeleport(ATeleport* Teleport);

	// Counters of the current cycle.
	void AddCombatRoomActivation();
	// The local player's build as one analytics event (its biome, health, meta-modifier counts,
	// proficiency, money, clarity, keys, gun and pockets), with an optional last pair; nothing
	// without a local player character. "biome_begin" as each biome runs.
	static void SendProgressAnalytics(const UObject* WorldContextObject, const FString& EventName, const FString& ExtraKey = FString(), const FString& ExtraValue = FString());
	int32 GetTotalCombatRoomActivations() const { return TotalCombatRoomActivations; }
	int32 GetTotalExploredRooms() const { return TotalExploredRooms; }
	int32 GetTotalClearedRooms() const { return TotalClearedRooms; }
	int32 GetBiomeExploredRooms() const { return BiomeExploredRooms; }

	// Gameplay time: a span of world time from StartGameplay (kept when the cycle continues or a
	// resume is in progress) to EndGameplay.
	void StartGameplay();
	void EndGameplay();
	bool IsGameplayActive() const { return bGameplayActive; }
	float GetGameplayTime() const;

	UFUNCTION()
	void OnBiomeStateChanged(EBiome Biome, EBiomeState State);
	// Forgets the current biome's rooms, requests and teleports; the totals and the span stay.
	void Reset();
	// Fills the suspend record; its end time is now, so it holds the elapsed time.
	void WriteSaveData(FProgressManagerSaveData& OutData) const;
	// Takes a suspended run's rooms and span over: the elapsed time carries on from now.
	void ApplySaveData(const FProgressManagerSaveData& Data);

	int32 GetLocalPlayerRoom() const { return LocalPlayerRoomIndex; }
	// The room of this machine's player, -1 for none.
	int32 GetLocalPlayerRoomIndex() const { return LocalPlayerRoomIndex; }
	// The room of the co-op partner's character, -1 without one or without an entry.
	int32 GetRemotePlayerRoom() const;

	UPROPERTY(BlueprintReadOnly, Category = "Progress")
	int32 CombatRoomActivations = 0;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Progress")
	TMap<int32, int32> PlayerIdToRoomIndex;

	int32 LocalPlayerRoomIndex = -1;

	UPROPERTY(Replicated)
	TArray<ATeleport*> EnabledTeleports;

	UPROPERTY(Transient)
	TArray<FLockdownRoomInfo> LockdownInfos;

	UPROPERTY()
	int32 ManualLockdownDisableRequests = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Progress")
	TSet<int32> ExploredRooms;

	UPROPERTY(Transient)
	TSet<int32> ExcludedExploreRooms;

	UPROPERTY(BlueprintReadOnly, Category = "Progress")
	TSet<int32> ExitedRooms;

	UPROPERTY(BlueprintReadOnly, Category = "Progress")
	TSet<int32> ClearedRooms;

	// The host's cleared rooms, in order, for its clients: a client's copies of the enemies are
	// not the host's (some die before they arrive), so a client's rooms clear when the host's do.
	UPROPERTY(ReplicatedUsing = OnRep_HostClearedRooms)
	TArray<int32> HostClearedRooms;

	UPROPERTY(BlueprintReadOnly, Category = "Progress")
	TSet<int32> RoomsOnLockdown;

	UPROPERTY(Transient)
	int32 TotalCombatRoomActivations = 0;

	UPROPERTY(Transient)
	int32 TotalExploredRooms = 0;

	UPROPERTY(Transient)
	int32 TotalClearedRooms = 0;

	UPROPERTY(Transient)
	int32 BiomeExploredRooms = 0;

	UPROPERTY(Transient)
	EBiome ShutdownBiome = EBiome::NoBiome;

	// Ignored by the lockdown test until a player enters it; -1 for none.
	UPROPERTY(Transient)
	int32 RoomIndexWithLockDisabled = -1;

	float GameplayStartTime = 0.f;
	float GameplayEndTime = -1.f;
	bool bResetGameplayTimePending = false;
	bool bGameplayActive = false;

private:
	// A challenge run times its own span from its begin; after its end the next biome to run
	// starts a new one.
	UFUNCTION()
	void ChallengeModeBegin(USocialChallengeGameMode* GameMode);
	UFUNCTION()
	void ChallengeModeEnd(USocialChallengeGameMode* GameMode);

	enum class ECountedAs : uint8 { Explored, Cleared };
	// Whether a room counts towards the totals (tower rooms can be left out).
	bool DoesRoomCount(int32 RoomIndex, ECountedAs CountedAs) const;
	bool IsRequestActive(const FLockdownRoomInfo& Request) const;
	// While the biome runs, a room a player stands in whose data names a "Lockdown" mode asks
	// for a lockdown of that mode, without a source.
	void AddRoomDataLockdownRequests();
	// Unless the room's attribute marker forbids it (a room without one or without attributes may).
	bool CanRoomBeLockedDown(int32 RoomIndex) const;
	// The rooms of "Enemies" requests that hold a live enemy counting for lockdowns; gathered
	// once a refresh.
	void GatherRoomsWithLockdownEnemies();
	void ResetTotals();
	// On the host, HostClearedRooms made equal to ClearedRooms.
	void PublishClearedRooms();
	UFUNCTION()
	void OnRep_HostClearedRooms();
	// While a usable restore point is resumed, its rooms and span replace this biome's.
	void RestoreResumedRun();
	float Now() const;

	TArray<int32> RoomsWithLockdownEnemies;
	TArray<int32> EnemyRoomsToFind;
	TArray<int32> RequestedRooms;
};
