#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "GameplayTagContainer.h"
#include "Game/Components/HealthComponentTypes.h"
#include "Game/Enemies/EnemyAggressionTicketManager.h"
#include "Game/Enemies/EnemyBiomeSettings.h"
#include "Game/Enemies/EnemyAttackTicketManager.h"
#include "Game/Enemies/EnemyThreatTypes.h"
#include "Game/Enemies/EnemyTickManager.h"
#include "Game/Enemies/EnemyVanguardTicketManager.h"
#include "Game/Enemies/FloorDropMemo.h"
#include "Game/Enemies/EnemyTypes.h"
#include "EnemyManager.generated.h"

class ABeamManager;
class ABulletManager;
class AEnemyBase;
class AEnemyMaterializerBase;
class AEnemyProximitySpawnerBase;
class APlayerCharacter;
class UDataTable;
class UEnemyGroupManager;
enum class EBiome : uint8;
enum class EBiomeState : uint8;

// A row of the kill-combo table: from KillCount kills in a row on, that many collectibles spawn.
USTRUCT(BlueprintType)
struct QUILLARK_API FKillComboInfo
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "KillCombo")
	int32 KillCount = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "KillCombo")
	int32 CollectiblesToSpawn = 0;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FKillComboContextInfo
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "KillCombo")
	FKillComboInfo CurrentInfo;

	// 0: no further step.
	UPROPERTY(BlueprintReadOnly, Category = "KillCombo")
	int32 NextKillCount = 0;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyGlobalTagCooldown
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Cooldown")
	FGameplayTag GameplayTag;

	// World seconds at which the cooldown ends.
	UPROPERTY(BlueprintReadOnly, Category = "Cooldown")
	float Time = -1.f;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FEnemyManagerEnemySignature, AEnemyBase*, Enemy);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FEnemyAudioThreatLevelChangedSignature, int32, OldLevel, int32, NewLevel);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FEnemyAggroCountChangedSignature, UObject*, Target, int32, NewAggroCount);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FEnemyMultiplayerScalingSignature);

/**
 * The world's register of live enemies, one per world, of the class the game state names. Enemies
 * join at begin of play and leave at end of play; in a generated level an enemy that appears before
 * the biome's map exists waits in a queue that the biome's start releases. The manager owns the
 * ticket managers and the enemy tick manager, scales enemies while two play, and answers the game's
 * spatial, aggro and room questions. It keeps plain references to enemies and owns none of them.
 */
UCLASS(Config = Engine)
class QUILLARK_API AEnemyManager : public AInfo
{
	GENERATED_BODY()

public:
	AEnemyManager();

	// The world's enemy manager, or null; the first call in a world with a game state spawns it.
	UFUNCTION(BlueprintPure, Category = "Enemies", meta = (WorldContext = "WorldContextObject"))
	static AEnemyManager* Get(const UObject* WorldContextObject);
	// The world's manager when there is one; never makes it.
	static AEnemyManager* TryGet(const UObject* WorldContextObject);
	// The audio threat left to an enemy SecondsOutOfSight after it last saw the player: whole
	// until DecayStartTime, none from DecayEndTime on (at once when the end is not after the start).
	static float LineOfSightDecayFactor(float SecondsOutOfSight, float DecayStartTime, float DecayEndTime);
	UFUNCTION(BlueprintPure, Category = "Enemies", meta = (WorldContext = "WorldContextObject"))
	static AEnemyManager* GetFromObject(const UObject* WorldContextObject) { return Get(WorldContextObject); }
	// Process-wide: the first ID is 1.
	static uint32 GetNewEnemyID(const UObject* WorldContextObject);

	virtual void PostInitializeComponents() override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Tick(float DeltaTime) override;

	// ---- Registry

	void AddEnemy(AEnemyBase* Enemy);
	void RemoveEnemy(AEnemyBase* Enemy);
	UFUNCTION(BlueprintPure, Category = "Enemies")
	const TArray<AEnemyBase*>& GetEnemies() const { return Enemies; }
	UFUNCTION(BlueprintPure, Category = "Enemies")
	UEnemyGroupManager* GetEnemyGroupManager() const { return EnemyGroupManager; }
	const TArray<AEnemyBase*>& GetQueuedEnemies() const { return EnemiesToAddAfterLevelIsFinished; }
	// The room's registered enemies that are alive; its proximity spawners and portals still
	// waiting to spawn.
	int32 GetNumberOfEnemiesAliveInRoom(int32 RoomIndex) const;
	// Appends the room's alive and active enemies, as the master overseer tracks them.
	UFUNCTION(BlueprintPure, Category = "Enemies")
	void GetEnemiesInRoom(int32 RoomIndex, TArray<AEnemyBase*>& OutEnemies) const;
	// The alive and active enemies of the room, the count content asks by.
	UFUNCTION(BlueprintPure, Category = "Enemies")
	int32 GetEnemiesInRoomCount(int32 RoomIndex) const;
	int32 GetNumberOfUnspawnedEnemiesInRoom(int32 RoomIndex) const;
	// The room's proximity spawners, then the portals its room lists count there.
	void GetEnemiesWaitingToSpawn(int32 RoomIndex, TArray<AActor*>& OutActors) const;
	// Enemies alive or waiting in the room, in percent of all the room spawned (portals counted
	// when asked); 0 without a master overseer or spawns.
	UFUNCTION(BlueprintPure, Category = "Enemies")
	float GetPercentageOfEnemiesRemainingInRoom(int32 RoomIndex, bool IncludeMaterializers) const;
	// The room's alive and active enemies counted by the name of their class.
	TMap<FName, int32> TryGetEnemyClassCountsInRoom(int32 RoomIndex) const;
	void RemoveEnemyFromTickManager(AEnemyBase* Enemy) { EnemyTickManager.RemoveEnemy(Enemy); }
	const FEnemyTickManager& GetEnemyTickManager() const { return EnemyTickManager; }
	FEnemyTickManager& GetEnemyTickManager() { return EnemyTickManager; }
	// The drops below places that the enemies' path checks share (FFloorDropMemo).
	FFloorDropMemo& GetFloorDropMemo() { return FloorDrops; }

	// Portals and proximity spawners join at their begin of play (no duplicate check) and leave at
	// their end of play (every occurrence, the order kept).
	void RegisterMaterializer(AEnemyMaterializerBase* Materializer) { EnemyMaterializers.Add(Materializer); }
	void UnregisterMaterializer(AEnemyMaterializerBase* Materializer) { EnemyMaterializers.Remove(Materializer); }
	void RegisterProximitySpawner(AEnemyProximitySpawnerBase* Spawner) { EnemyProximitySpawners.Add(Spawner); }
	void UnregisterProximitySpawner(AEnemyProximitySpawnerBase* Spawner) { EnemyProximitySpawners.Remove(Spawner); }
	const TArray<AEnemyMaterializerBase*>& GetMaterializers() const { return EnemyMaterializers; }
	const TArray<AEnemyProximitySpawnerBase*>& GetProximitySpawners() const { return EnemyProximitySpawners; }

	// ---- Multiplayer scaling

	UFUNCTION(BlueprintCallable, Category = "Enemies")
	void GetMultiplayerScalingValuesForActor(AActor* Actor, float& HealthScaling, float& DamageScaling) const;
	UFUNCTION(BlueprintCallable, Category = "Enemies")
	void GetCurrentMultiplayerMultiplierForActor(AActor* Actor, float& HealthScaling, float& DamageScaling) const;
	// Only an enemy not scaled yet is scaled; it keeps the factors it took.
	UFUNCTION(BlueprintCallable, Category = "Enemies")
	void ApplyMultiplayerScalingToActor(AActor* Actor);
	// Undoes exactly what the apply did.
	UFUNCTION(BlueprintCallable, Category = "Enemies")
	void RemoveMultiplayerScalingFromActor(AActor* Actor);
	// On the authority: the health component's maximum times HealthScale, a character's outgoing
	// damage times DamageScale. Returns the health factor the component really took (after its clamp).
	UFUNCTION(BlueprintCallable, Category = "Enemies")
	float DoApplyMultiplayerScalingToActor(AActor* Actor, float HealthScale, float DamageScale);
	UFUNCTION()
	void OnMultiplayerStatusChanged();

	// ---- Global modifiers and settings

	void AddSpeedModifier(int32 Delta);
	void UpdateEnemyModifiers(AEnemyBase* Enemy) const;
	int32 GetSpeedModifier() const { return SpeedModifier; }
	void AddAggressionModifier(float Delta) { AggressionModifier += Delta; }
	float GetAggressionModifier() const { return AggressionModifier; }
	int32 GetTargetSharingCountThreshold() const { return TargetSharingCountThreshold; }
	float GetTargetSharingMaxRatio() const { return TargetSharingMaxRatio; }
	UFUNCTION(BlueprintPure, Category = "Enemies")
	bool GetEnemyHighlightEnabled() const { return bEnemyHighlightEnabled; }
	// Flips the flag and applies it to every enemy that is not inactive.
	void ToggleHighlight();

	// ---- Biome presentation and navigation bounds (EnemyManagerBiome.cpp)

	UFUNCTION(BlueprintPure, Category = "Enemies")
	FLinearColor GetDamageShapeColor() const;
	// The tower mode's room change: the "TTBounds" volumes move to Destination and define the area.
	UFUNCTION(BlueprintCallable, Category = "Enemies")
	void RepositionNavMeshBounds_TTRoomChange(FVector Destination);
	// Every enemy may use every custom link: requests change nothing and every ticket is granted.
	void RequestNavLinkTicket(AEnemyBase* Enemy, uint32 Link, const FVector& SegmentLocation) {}
	void ReleaseNavLinkTicket(uint32 Link, AEnemyBase* Enemy) {}
	bool HasNavLinkTicket(AEnemyBase* Enemy, uint32 Link) const { return true; }
	bool TryLockNavLinkTicket(AEnemyBase* Enemy, uint32 Link) { return true; }
	UFUNCTION()
	void UpdateNavLinkTickets(float DeltaTime);
	void UpdateAllEnemySettings();

	// ---- Kill combos, cooldowns, tower phases, non-enemy threats

	UFUNCTION(BlueprintPure, Category = "Enemies")
	void GetKillComboInfo(int32 KillCombo, FKillComboContextInfo& Info) const;
	void SetKillComboEntries(const TArray<FKillComboInfo>& Entries);
	UFUNCTION(BlueprintCallable, Category = "Enemies")
	void AddGlobalEnemyTagCooldown(FGameplayTag Tag, float Time, bool bAddToExisting);
	// True while the tag may be used.
	UFUNCTION(BlueprintPure, Category = "Enemies")
	bool GetGlobalEnemyTagCooldown(FGameplayTag Tag) const;
	UFUNCTION(BlueprintCallable, Category = "Enemies")
	void SetTimelessTowerPhaseEnemyTypeAsSpawned(TSubclassOf<AEnemyBase> EnemyType, bool bSetAsSpawned);
	UFUNCTION(BlueprintPure, Category = "Enemies")
	bool HasTimelessTowerPhaseEnemySpawnedYet(TSubclassOf<AEnemyBase> EnemyType) const;
	UFUNCTION(BlueprintCallable, Category = "Enemies")
	void ClearTimelessTowerPhaseEnemySpawns() { TimelessTowerEnemyPhaseSpawns.Reset(); }
	UFUNCTION(BlueprintCallable, Category = "Enemies")
	void AddNonEnemyThreatAggroed(UObject* Threat) { NonEnemyThreatsAggroed.Add(Threat); }
	UFUNCTION(BlueprintCallable, Category = "Enemies")
	void RemoveNonEnemyThreatAggroed(UObject* Threat) { NonEnemyThreatsAggroed.Remove(Threat); }
	UFUNCTION(BlueprintPure, Category = "Enemies")
	bool IsNonEnemyThreatAggroed();
	UFUNCTION()
	void HandleEliteEnemyAggroed(AEnemyBase* Enemy) { OnEliteEnemyAggroed.Broadcast(Enemy); }
	UFUNCTION()
	void HandlePlayerKilled(ACorvainCharacter* Player);

	// The world's bullet and beam managers, looked up once a frame for all enemies: each enemy's
	// mesh-collision test asks every frame, and a lookup may walk the world's actors.
	ABulletManager* GetBulletManagerOfFrame();
	ABeamManager* GetBeamManagerOfFrame();

	// ---- Threat and targets

	// The old target loses an aggro and the new one gains one, for an enemy counted as a threat.
	UFUNCTION()
	void OnEnemyTargetChanged(AEnemyBase* Enemy, AActor* OldTarget, AActor* NewTarget);
	// The enemy furthest into an attack on this machine's player, refreshed every manager tick.
	UFUNCTION(BlueprintPure, Category = "Enemies|Threat")
	AEnemyBase* GetBiggestThreat() const { return BiggestThreatEnemy; }
	UFUNCTION(BlueprintPure, Category = "Enemies|Threat")
	EAttackPhase GetBiggestThreatAttackPhase() const { return BiggestThreatPhaseData.Phase; }
	UFUNCTION(BlueprintPure, Category = "Enemies|Threat")
	const FEnemyAttackPhaseData& GetBiggestThreatAttackPhaseData() const { return BiggestThreatPhaseData; }
	UFUNCTION(BlueprintPure, Category = "Enemies|Threat")
	float GetBiggestThreatAttackPhasePercentage() const;
	UFUNCTION(BlueprintPure, Category = "Enemies|Threat")
	float GetBiggestThreatAttackPhaseTimeLeft() const;
	UFUNCTION(BlueprintPure, Category = "Enemies|Threat")
	float GetBiggestThreatDodgeWindowLength() const;
	// The audio threat now, computed without storing it.
	UFUNCTION(BlueprintCallable, Category = "Enemies|Threat")
	float GetCurrentAudioThreatValue();
	UFUNCTION(BlueprintPure, Category = "Enemies|Threat")
	int32 GetCurrentAudioThreatLevel() const { return CurrentAudioThreatLevel; }
	UFUNCTION(BlueprintCallable, Category = "Enemies|Threat")
	float GetAudioThreatForEnemy(AEnemyBase* Enemy);
	UFUNCTION(BlueprintPure, Category = "Enemies|Threat")
	bool IsBossFightInProgress() const;
	UFUNCTION()
	void UpdateAudioThreatLevel();
	void UpdateBiggestThreat();
	const TSet<AEnemyBase*>& GetBiggestThreats() const { return BiggestThreats; }

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemies|Threat")
	FEnemyAudioThreatSettings EnemyAudioThreatSettings;
	UPROPERTY(EditAnywhere, Category = "Enemies|Threat")
	TSoftClassPtr<AEnemyBase> BossClass;
	UPROPERTY(BlueprintAssignable, Category = "Enemies|Threat")
	FEnemyAudioThreatLevelChangedSignature OnEnemyAudioThreatLevelChanged;
	// The target's aggro count goes up by one and the change is announced.
	void IncrementAggroCount(AActor* Target);
	int32 GetAggroCount(const UObject* Target) const;

	// ---- Tickets (EnemyManagerTickets.cpp)

	UFUNCTION(BlueprintCallable, Category = "Enemies|Tickets")
	bool RequestAttackTicket(AEnemyBase* Enemy, EAttackTicketType AttackType);
	UFUNCTION(BlueprintCallable, Category = "Enemies|Tickets")
	bool MarkAttackTicketAsActive(AEnemyBase* Enemy, EAttackTicketType AttackType);
	UFUNCTION(BlueprintCallable, Category = "Enemies|Tickets")
	bool HasAttackTicket(AEnemyBase* Enemy, EAttackTicketType AttackType, bool bRequireTicketActive);
	UFUNCTION(BlueprintPure, Category = "Enemies|Tickets")
	bool IsAttackTicketAvailable(EAttackTicketType AttackType, ACorvainCharacter* Target) const;
	UFUNCTION(BlueprintCallable, Category = "Enemies|Tickets")
	void ReleaseAttackTicket(AEnemyBase* Enemy, EAttackTicketType AttackType);
	UFUNCTION(BlueprintCallable, Category = "Enemies|Tickets")
	void ReleaseAllAttackTicketsForEnemy(AEnemyBase* Enemy);
	UFUNCTION(BlueprintCallable, Category = "Enemies|Tickets")
	bool RequestAndUseVanguardTicket(AEnemyBase* Enemy, EVanguardTicketType VanguardType);
	UFUNCTION(BlueprintPure, Category = "Enemies|Tickets")
	bool HasVanguardTicket(AEnemyBase* Enemy, EVanguardTicketType VanguardType, bool bOnlyCheckCurrentTarget);
	UFUNCTION(BlueprintCallable, Category = "Enemies|Tickets")
	void ReleaseVanguardTicketAfterCooldown(AEnemyBase* Enemy, EVanguardTicketType VanguardType);
	UFUNCTION(BlueprintCallable, Category = "Enemies|Tickets")
	void ReleaseVanguardTicketImmediate(AEnemyBase* Enemy, EVanguardTicketType VanguardType);
	UFUNCTION(BlueprintPure, Category = "Enemies|Tickets")
	float GetTimeSinceLastVanguardTicket(AEnemyBase* Enemy, EVanguardTicketType VanguardType, bool& OutEverHadTicket);
	UFUNCTION(BlueprintCallable, Category = "Enemies|Tickets")
	void GetCurrentVanguardTicketHolders(EVanguardTicketType VanguardType, ACorvainCharacter* Target, TArray<AEnemyBase*>& OutTicketHolders);
	UFUNCTION()
	bool TryUseAggressionTicket(AEnemyBase* Enemy, ACorvainCharacter* Target);

	// ---- Registry queries (EnemyManagerQueries.cpp)

	UFUNCTION(BlueprintPure, Category = "Enemies")
	AEnemyBase* GetClosestEnemy(FVector Pos, bool bIgnoreInvulnerableEnemies) const;
	// Empties OutEnemies (keeping its storage) and fills it, in registry order, with every enemy
	// other than ExcludedEnemy whose location lies within MaxDist of Pos. With
	// bIgnoreInvulnerableEnemies set, an enemy whose health refuses every hit, or whose lock-on
	// target refuses aim assist, is left out.
	void GetNearbyEnemiesNew(const FVector& Pos, float MaxDist, TArray<AEnemyBase*>& OutEnemies, const AEnemyBase* ExcludedEnemy,
		bool bIgnoreInvulnerableEnemies) const;
	// The same into a new array.
	UFUNCTION(BlueprintPure, Category = "Enemies")
	TArray<AEnemyBase*> GetNearbyEnemies(const FVector& Pos, float MaxDist, const AEnemyBase* ExcludedEnemy, bool bIgnoreInvulnerableEnemies) const;
	// The same, nearest first (equal distances in no particular order).
	UFUNCTION(BlueprintPure, Category = "Enemies")
	TArray<AEnemyBase*> GetNearbyEnemiesSorted(const FVector& Pos, float MaxDist, const AEnemyBase* ExcludedEnemy, bool bIgnoreInvulnerableEnemies) const;
	int32 GetNearbyEnemiesByPredicate(const FVector& Pos, float Radius, TFunctionRef<bool(AEnemyBase*)> Predicate, TSet<AEnemyBase*>& OutSet) const;
	UFUNCTION(BlueprintPure, Category = "Enemies")
	bool HasNearbyEnemies(FVector Pos, float MaxDist, int32 MinCount, bool bIgnoreInvulnerableEnemies) const;
	// Appends every live registered enemy whose capsule axis comes closer to Center than its
	// radius plus Radius (the capsule as scaled: half height by Z, radius by the smaller of X, Y).
	UFUNCTION(BlueprintPure, Category = "Enemies")
	void GetEnemiesWhoseCapsuleOverlapsSphere(const FVector& Center, float Radius, TArray<AEnemyBase*>& OutEnemies) const;
	UFUNCTION(BlueprintPure, Category = "Enemies")
	void GetAggroedEnemies(AActor* TargetPlayer, TArray<AEnemyBase*>& OutAggroedEnemies) const;
	int32 GetNumAggroedEnemies(AActor* TargetPlayer) const;
	// GetNumAggroedEnemies of each of Targets into OutCounts (as many), in one walk over the enemies.
	void CountAggroedEnemies(TArrayView<const AActor* const> Targets, TArrayView<int32> OutCounts) const;
	bool HasAggroedEnemiesInRange(AActor* Actor, float Range, int32 MinCount) const;
	int32 GetNumAggroedEnemiesOfClass(TSubclassOf<AEnemyBase> EnemyClass, AActor* TargetPlayer) const;
	UFUNCTION(BlueprintPure, Category = "Enemies")
	int32 GetNumAggroedEnemiesOfSoftClass(TSoftClassPtr<AEnemyBase> EnemyClass, AActor* TargetPlayer) const;
	UFUNCTION(BlueprintPure, Category = "Enemies")
	void GetEnemiesOfClass(TSubclassOf<AEnemyBase> Class, TArray<AEnemyBase*>& OutEnemies) const;
	int32 GetEnemyRoomIndex(AEnemyBase* Enemy) const;
	UFUNCTION(BlueprintPure, Category = "Enemies")
	float GetDistanceToNearestEnemyOrDestination(FVector Location, AEnemyBase* EnemyToIgnore) const;
	UFUNCTION(BlueprintPure, Category = "Enemies")
	bool IsLocationNearEnemyOrDestination(FVector Location, float Distance, AEnemyBase* EnemyToIgnore) const;
	UFUNCTION(BlueprintPure, Category = "Enemies")
	bool DoesEnemyPathCrossAnotherEnemyPath(AEnemyBase* InEnemy, FVector InDestination) const;
	UFUNCTION(BlueprintPure, Category = "Enemies")
	bool IsCoverLocationAvailable(FVector Location) const;
	UFUNCTION(BlueprintCallable, Category = "Enemies")
	void AddDestinationLocation(AEnemyBase* Enemy, FVector Location) { EnemyDestinations.Add(Enemy, Location); }
	UFUNCTION(BlueprintCallable, Category = "Enemies")
	void RemoveDestinationLocation(AEnemyBase* Enemy) { EnemyDestinations.Remove(Enemy); }
	UFUNCTION(BlueprintCallable, Category = "Enemies")
	void AddCoverLocation(AEnemyBase* Enemy, FVector Location) { ActiveCoverLocations.Add(Enemy, Location); }
	UFUNCTION(BlueprintCallable, Category = "Enemies")
	void RemoveCoverLocation(AEnemyBase* Enemy) { ActiveCoverLocations.Remove(Enemy); }

	// ---- Delegates

	UPROPERTY(BlueprintAssignable, Category = "Enemies")
	FEnemyManagerEnemySignature OnEnemyKilled;
	UPROPERTY(BlueprintAssignable, Category = "Enemies")
	FEnemyManagerEnemySignature OnEnemyDeath;
	UPROPERTY(BlueprintAssignable, Category = "Enemies")
	FEnemyManagerEnemySignature OnEnemyAdded;
	UPROPERTY(BlueprintAssignable, Category = "Enemies")
	FEnemyManagerEnemySignature OnEliteEnemyAggroed;
	UPROPERTY(BlueprintAssignable, Category = "Enemies")
	FEnemyAggroCountChangedSignature OnEnemyAggroCountChanged;
	UPROPERTY(BlueprintAssignable, Category = "Enemies")
	FEnemyMultiplayerScalingSignature OnEnemyMultiplayerScalingApplied;
	UPROPERTY(BlueprintAssignable, Category = "Enemies")
	FEnemyMultiplayerScalingSignature OnEnemyMultiplayerScalingRemoved;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tickets")
	FEnemyAttackTicketManager AttackTicketManager;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tickets")
	FEnemyAggressionTicketManager AggressionTicketManager;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tickets")
	FEnemyVanguardTicketManager VanguardTicketManager;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Enemies")
	UEnemyGroupManager* EnemyGroupManager = nullptr;

	UPROPERTY(EditAnywhere, Category = "Enemies")
	UDataTable* KillComboInfo = nullptr;
	UPROPERTY(EditAnywhere, Category = "Multiplayer")
	float MultiplayerHealthScaling = 1.f;
	UPROPERTY(EditAnywhere, Category = "Multiplayer")
	float MultiplayerDamageScaling = 1.f;
	UPROPERTY(EditAnywhere, Category = "Targeting")
	int32 TargetSharingCountThreshold = 5;
	UPROPERTY(EditAnywhere, Category = "Targeting")
	float TargetSharingMaxRatio = 0.8f;
	// The soft damage cap's sources for enemies and bosses, for content to hand to their health.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	TArray<FSoftDamageCapDamageSourceEntry> EnemySoftCappedDamageSources;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	TArray<FSoftDamageCapDamageSourceEntry> BossSoftCappedDamageSources;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	bool bShouldSoftCapCountUndefinedDamageSources = false;
	// The class content spawns currency with.
	UPROPERTY(EditAnywhere, Category = "Currency")
	UClass* CurrencySpawner = nullptr;

protected:
	UFUNCTION()
	void AddQueuedEnemiesToEnemyManager(EBiome Biome, EBiomeState NewBiomeState);
	UFUNCTION()
	void OnBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);

	void AddEnemyToQueueUntilMapIsReady(AEnemyBase* Enemy);
	void OnPlayerJoined();
	void OnPlayerLeft();
	void UpdateHighlight(AEnemyBase* Enemy) const;
	void SetDamageShapeMaterialBiomeParams(EBiome Biome);
	void SetFakeEnemyLightMaterialBiomeParams(EBiome Biome);
	void RepositionNavMeshBounds_StandardBiomeStart();
	void RepositionNavMeshBounds_TTBiomeStart();

	UPROPERTY(EditAnywhere, Category = "Biome")
	FFakeEnemyLightSettings FakeEnemyLightSettings;
	UPROPERTY(EditAnywhere, Category = "Biome")
	FMaterialParameterCollectionBiomeSpecificSettings DamageShapeMaterialSettings;
	UPROPERTY(Transient)
	TArray<FNavLinkTicket> NavLinkTicketRequests;
	TMap<uint32, FNavLinkTicket> NavLinkTickets;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemies")
	bool bEnemyHighlightEnabled = true;
	UPROPERTY(EditConst, Transient)
	TArray<AEnemyBase*> Enemies;
	UPROPERTY(Transient)
	TArray<AEnemyProximitySpawnerBase*> EnemyProximitySpawners;
	UPROPERTY(Transient)
	TArray<AEnemyMaterializerBase*> EnemyMaterializers;
	UPROPERTY(Transient)
	TArray<FKillComboInfo> KillComboEntries;
	UPROPERTY(Transient)
	TMap<FGameplayTag, FEnemyGlobalTagCooldown> GlobalTagCooldowns;
	int32 SpeedModifier = 0;
	float AggressionModifier = 1.f;
	UPROPERTY(Transient)
	TArray<AEnemyBase*> EnemiesToAddAfterLevelIsFinished;
	UPROPERTY(Transient)
	TMap<AEnemyBase*, FVector> ActiveCoverLocations;
	UPROPERTY(Transient)
	TMap<AEnemyBase*, FVector> EnemyDestinations;
	UPROPERTY(Transient)
	TMap<UObject*, int32> EnemyAggroCounts;
	// Live, threat-visible enemies per current target, counted once a frame (or again after an
	// enemy joins, leaves or changes target): every perception sort of a frame reads it instead of
	// walking the registry, which made the enemies' pass quadratic in their number.
	mutable TArray<TPair<const AActor*, int32>, TInlineAllocator<4>> FrameAggroCounts;
	mutable uint64 FrameAggroCountsFrame = ~uint64(0);
	mutable bool bFrameAggroCountsStale = true;
	void RefreshFrameAggroCounts() const;
	void MarkFrameAggroCountsStale() { bFrameAggroCountsStale = true; }
	// Per enemy class, its audio threat entry (null: none), found once and kept.
	TMap<const UClass*, const FEnemyAudioThreatSettingsEntry*> AudioThreatSettingsCache;
	UPROPERTY(Transient)
	int32 CurrentAudioThreatLevel = 0;
	UPROPERTY(Transient)
	float CurrentAudioThreatValue = 0.f;
	UPROPERTY(Transient)
	AEnemyBase* BiggestThreatEnemy = nullptr;
	UPROPERTY(Transient)
	FEnemyAttackPhaseData BiggestThreatPhaseData;
	UPROPERTY(Transient)
	TSet<AEnemyBase*> BiggestThreats;

	const FEnemyAudioThreatSettingsEntry* GetEnemyAudioThreatSettingsForEnemy(const AEnemyBase* Enemy);
	float ComputeAudioThreat(const AEnemyBase* Enemy, const APlayerCharacter* Player, const FEnemyAudioThreatSettingsEntry& Settings) const;
	// 1 while the enemy sees the player (or has it as its forced target, or perceives nothing
	// itself); fading between the settings' decay times after it lost sight of it.
	float AudioThreatSightFactor(const AEnemyBase* Enemy, const APlayerCharacter* Player, const FEnemyAudioThreatSettingsEntry& Settings) const;
	UPROPERTY(Transient)
	FEnemyTickManager EnemyTickManager;
	UPROPERTY(Transient)
	TArray<UObject*> NonEnemyThreatsAggroed;
	UPROPERTY(Transient)
	TSet<UClass*> TimelessTowerEnemyPhaseSpawns;
	FFloorDropMemo FloorDrops;

private:
	// Process-wide: every enemy of every world gets the next one (the first handed out is 1).
	static uint32 EnemyIDCounter;
	void RegisterWithReachableManager(bool bRegister);
	void RefreshManagersOfFrame();

	TWeakObjectPtr<ABulletManager> BulletManagerOfFrame;
	TWeakObjectPtr<ABeamManager> BeamManagerOfFrame;
	uint32 ManagersOfFrameFrame = 0;
	bool bManagersOfFrameLookedUp = false;
	// What the last status change saw, so that a repeated broadcast changes nothing.
	bool bMultiplayerScalingActive = false;
	bool bQueueBoundToBiome = false;
	bool bBoundToBiome = false;
	bool bBoundToSocialManager = false;
};
