#pragma once

#include "CoreMinimal.h"
#include "Game/Loot/DetermineLootProperties.h"
#include "Game/Loot/LootResult.h"
#include "Game/Loot/LootTable.h"
#include "Engine/EngineTypes.h"
#include "Engine/TimerHandle.h"
#include "UObject/Object.h"

#include <atomic>

#include "LootManager.generated.h"

class FJsonObject;
class ULootManager;
struct FStreamableHandle;
enum class EBiome : uint8;

DECLARE_DYNAMIC_DELEGATE_ThreeParams(FDetermineLootCompleteSignature, ULootManager*, LootManager, bool, bSuccess, const FLootResult&, LootResult);

/*
 * The loot table ("RawData/Loot.json") and the decisions made from it: for a drop group, one
 * item of the current biome's candidates, weighted by the table and by what the players carry,
 * with its count, price and odds. Owned by the game instance; everything runs on the game
 * thread. The table is read once and its item classes load in the background; a decision made
 * before they have finishes the load first.
 */
UCLASS()
class QUILLARK_API ULootManager : public UObject
{
	GENERATED_BODY()

public:
	// The game instance's loot manager, or null.
	static ULootManager* Get(const UObject* WorldContextObject);
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);
	virtual void BeginDestroy() override;
	virtual UWorld* GetWorld() const override;

	// Reads the table and starts loading its item classes; once. An unreadable table leaves the
	// manager ready with no entries.
	void LoadLootTable();
	// The same from a table already parsed (a null one reads as unreadable).
	void LoadLootTableFrom(const TSharedPtr<FJsonObject>& Table);
	// Follows the biome manager of the game state's world (the world decisions are made in when
	// the game instance has none of its own).
	void InitializePostGameState(UWorld* GameStateWorld);
	UFUNCTION()
	void BiomeChanged(EBiome NewBione);
	// The polling step of the initialisation, every 1/30 s until done.
	void InitializeTimer();
	void HandleStreamingComplete();
	void FinishInitialization();
	bool IsInitialized() const { return bInitialized; }
	// Finishes the initialisation now, waiting for the item classes (what a decision does first).
	void EnsureInitialized();

	UFUNCTION(BlueprintCallable, Category = "Loot")
	bool DetermineLoot(ECollectibleDropGroup LootGroup, ECollectibleSpawnPolicy spawnPolicy, FLootResult& OutLootResult);
	bool DetermineLootEx(ECollectibleDropGroup LootGroup, ECollectibleSpawnPolicy spawnPolicy, const TSet<TSubclassOf<AActor>>& ExcludeClasses, bool bExcludeChildClasses,
		const TSet<FName>& RequiredTags, const TSet<FName>& BlockedTags, FLootResult& OutLootResult, bool TreatAllAsUnlocked = false, bool bAllowUsedMetaModifiers = true);
	UFUNCTION(BlueprintCallable, Category = "Loot")
	bool DetermineLootWithProperties(const FDetermineLootProperties& Properties, FLootResult& OutLootResult);
	// Decides on a later game-thread step, once the manager is ready, and calls Completed exactly
	// once: with false and a default result when the manager is gone first.
	void DetermineLootAsync(ECollectibleDropGroup LootGroup, ECollectibleSpawnPolicy spawnPolicy, const TSet<TSubclassOf<AActor>>& ExcludeClasses, bool bExcludeChildClasses,
		const TSet<FName>& RequiredTags, const TSet<FName>& BlockedTags, FDetermineLootCompleteSignature Completed);

	// The class of the current biome's entry of Group at floor(FRand * count), FRand the first
	// fraction of a random stream seeded with Seed: the same seed always names the same item.
	// None when the group is empty or that entry has no actor class.
	TSubclassOf<AActor> PickSeededDropClass(ECollectibleDropGroup Group, uint32 Seed) const;
	// The current biome's candidates of a group, or null.
	const FLootGroupCandidates* FindCandidates(ECollectibleDropGroup Group) const;
	const TMap<FName, TSharedPtr<FLootTableEntry>>& GetEntries() const { return Entries; }
	// The item class of every entry of the table that has one, in table order; finishes the
	// initialisation first, so that the classes are loaded.
	void GetAllItemClasses(TArray<TSubclassOf<AActor>>& OutClasses);
	// The largest "max_count" of the table, in any biome and group (at least 1): more copies of
	// one item than any decision gives.
	int32 GetLargestMaxCount() const;
	// Whether an entry of the table, in any biome or group, is exactly Class.
	bool CanProduce(const UClass* Class) const;

	// Seconds between the asynchronous decision's looks at the manager.
	static constexpr float AsyncPollInterval = 1.f / 15.f;

private:
	bool DetermineLootSync(const FDetermineLootProperties& Properties, FLootResult& OutLootResult);
	bool DetermineLootInternal(const FDetermineLootProperties& Properties, FLootResult& OutLootResult);
	void RebuildBiomeCandidates();
	void ResolveShortNames();

	TMap<FName, TSharedPtr<FLootTableEntry>> Entries;
	TMap<ECollectibleDropGroup, TSharedPtr<FLootGroupCandidates>> GroupCandidates;
	TSharedPtr<FStreamableHandle> StreamingHandle;
	TArray<TSharedPtr<FLootTableEntry>> PendingClassEntries;
	TArray<FSoftObjectPath> PendingClassPaths;
	std::atomic<bool> bLoadStarted = false;
	std::atomic<bool> bInitialized = false;
	FTimerHandle InitializeTimerHandle;
	TWeakObjectPtr<UWorld> PostGameStateWorld;
	bool bBiomeRefreshPending = false;
};
