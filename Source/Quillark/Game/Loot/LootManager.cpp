/*
 * Binds a loot table read once from JSON to its pickup classes and keeps, per drop group, the list
 * of items the current biome can give. LoadLootTable starts the class streaming, InitializeTimer
 * polls until the pickup registry and the classes are ready, and FinishInitialization closes the
 * start-up; EnsureInitialized walks the same steps at once by blocking. RebuildBiomeCandidates
 * then derives the group lists from Entries, again on each biome change, and FindCandidates and
 * PickSeededDropClass read them. The table, the lists and the pending arrays are shared without a
 * lock, so calls belong on the game thread.
 */
#include "Game/Loot/LootManager.h"

#include "CorvainGameInstance.h"
#include "CorvainHelperLibrary.h"
#include "Engine/AssetManager.h"
#include "Engine/StreamableManager.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Pickups/CollectibleManager.h"
#include "Math/RandomStream.h"
#include "Misc/Paths.h"
#include "TimerManager.h"
#include "UObject/GarbageCollection.h"
#include "ZRNEnumUtil.h"

DEFINE_LOG_CATEGORY_STATIC(LogLootManager, Log, All);

namespace
{
	// Must stay the same word that LootTable::IsBiomeName accepts, since the biome names of the
	// table become the keys of FLootTableEntry::Biomes.
	const FName DefaultBiome(TEXT("Default"));
	constexpr float InitializeInterval = 1.f / 30.f;

	// "/Game/Pickups/BP_Coin" names the class "/Game/Pickups/BP_Coin.BP_Coin_C".
	FSoftObjectPath GeneratedClassPath(const FSoftClassPath& AssetPath)
	{
		const FString Path = AssetPath.ToString();
		FString Package = Path;
		FString Asset = FPaths::GetBaseFilename(Path);
		int32 Dot = INDEX_NONE;
		// A path that already names its object is split at the last dot:
		// "/Game/Pickups/BP_Coin.BP_Coin" gives the asset "BP_Coin" and gains "_C", while one
		// ending in "BP_Coin_C" comes out unchanged.
		if (Path.FindLastChar(TEXT('.'), Dot))
		{
			Package = Path.Left(Dot);
			Asset = Path.Mid(Dot + 1);
		}
		return FSoftObjectPath(FString::Printf(TEXT("%s.%s%s"), *Package, *Asset, Asset.EndsWith(TEXT("_C")) ? TEXT("") : TEXT("_C")));
	}

	// The registry of the game instance that owns the loot manager, world or not.
	UCollectibleManager* OwnersCollectibles(const ULootManager& Loot)
	{
		const UCorvainGameInstance* Instance = Cast<UCorvainGameInstance>(Loot.GetOuter());
		return Instance != nullptr ? Instance->GetCollectibleManager() : UCollectibleManager::Get(&Loot);
	}

	// Only pickups drop: any other class the table names stays without a class.
	UClass* AsCollectibleClass(UObject* Loaded)
	{
		UClass* Class = Cast<UClass>(Loaded);
		return Class != nullptr && Class->IsChildOf(ACollectibleBase::StaticClass()) ? Class : nullptr;
	}
}

ULootManager* ULootManager::Get(const UObject* WorldContextObject)
{
	// A game instance that is being collected or destroyed counts as none, so late callers during
	// teardown get null instead of a manager on its way out.
	UCorvainGameInstance* Instance = UCorvainGameInstance::Get(WorldContextObject);
	return Instance != nullptr && !Instance->IsUnreachable() && !Instance->HasAnyFlags(RF_BeginDestroyed) ? Instance->GetLootManager() : nullptr;
}

void ULootManager::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	Super::AddReferencedObjects(InThis, Collector);
	ULootManager* This = static_cast<ULootManager*>(InThis);
	for (TPair<FName, TSharedPtr<FLootTableEntry>>& Pair : This->Entries)
	{
		// The entries are plain structs behind shared pointers, which the garbage collector can't
		// see into. Without this report a loaded item class could be collected while the table
		// still points at it. The pointer is written back because the collector may change the
		// reference it is given.
		UClass* Class = Pair.Value->ActorClass.Get();
		Collector.AddReferencedObject(Class, This);
		Pair.Value->ActorClass = Class;
	}
}

void ULootManager::BeginDestroy()
{
	// A load still running is dropped, not finished, as the collectible manager's is: the item
	// classes would load only to go with the manager.
	if (StreamingHandle.IsValid())
	{
		StreamingHandle->CancelHandle();
		StreamingHandle.Reset();
	}
	Super::BeginDestroy();
}

UWorld* ULootManager::GetWorld() const
{
	const UGameInstance* Instance = Cast<UGameInstance>(GetOuter());
	UWorld* World = Instance != nullptr ? Instance->GetWorld() : nullptr;
	// PostGameStateWorld is weak, so this fallback turns null by itself once that world is gone.
	return World != nullptr ? World : PostGameStateWorld.Get();
}

void ULootManager::LoadLootTable()
{
	// Only spares reading the file again; the exchange in LoadLootTableFrom is what lets a single
	// load through.
	if (bLoadStarted)
	{
		return;
	}
	LoadLootTableFrom(UCorvainHelperLibrary::LoadJsonFile(TEXT("Loot.json")));
}

void ULootManager::LoadLootTableFrom(const TSharedPtr<FJsonObject>& Table)
{
	if (bLoadStarted.exchange(true))
	{
		return;
	}
	if (!Table.IsValid())
	{
		// Ready with empty tables, so no decision, synchronous or not, waits for a load that
		// never comes.
		UE_LOG(LogLootManager, Warning, TEXT("Loot.json could not be read; no loot drops"));
		FinishInitialization();
		return;
	}
	LootTable::Read(*Table, Entries);
	for (const TPair<FName, TSharedPtr<FLootTableEntry>>& Pair : Entries)
	{
		if (!Pair.Value->ClassPath.IsNull())
		{
			// The two arrays run in parallel: HandleStreamingComplete pairs entry and path by
			// index, so they must grow and be emptied together.
			PendingClassEntries.Add(Pair.Value);
			PendingClassPaths.Add(GeneratedClassPath(Pair.Value->ClassPath));
		}
	}
	// With short names only there is nothing to stream. The handle then stays null, which the
	// later steps take as a load that is done.
	if (PendingClassPaths.Num() > 0)
	{
		StreamingHandle = UAssetManager::GetStreamableManager().RequestAsyncLoad(PendingClassPaths,
			FStreamableDelegate::CreateUObject(this, &ULootManager::HandleStreamingComplete), DefaultAsyncLoadPriority, false, false, TEXT("RequestAsyncLoad ArrayDelegate"));
	}
	// Without a world there is no timer, and the start-up is finished by EnsureInitialized or by
	// the poll of DetermineLootAsync.
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().SetTimer(InitializeTimerHandle, this, &ULootManager::InitializeTimer, InitializeInterval, true);
	}
}

void ULootManager::InitializeTimer()
{
	// Short names are looked up in the pickup registry, so finishing before it is ready would
	// leave those entries without a class. A missing registry doesn't hold things up;
	// ResolveShortNames then does nothing.
	const UCollectibleManager* Collectibles = OwnersCollectibles(*this);
	if (Collectibles != nullptr && !Collectibles->IsInitialized())
	{
		return;
	}
	if (StreamingHandle.IsValid() && !StreamingHandle->HasLoadCompleted())
	{
		return;
	}
	// The streaming delegate may not have run yet although the load is complete, so the classes
	// are bound here before the manager is declared ready.
	HandleStreamingComplete();
	FinishInitialization();
}

void ULootManager::HandleStreamingComplete()
{
	// Reached from the streaming delegate, the timer and EnsureInitialized. The first to come with
	// a handle does the work and resets it; the others return here.
	if (!StreamingHandle.IsValid())
	{
		return;
	}
	for (int32 Index = 0; Index < PendingClassEntries.Num(); ++Index)
	{
		// ResolveObject only finds what is already in memory. A path that failed to load, or that
		// names something other than a pickup, leaves its entry in the table with a null class.
		PendingClassEntries[Index]->ActorClass = AsCollectibleClass(PendingClassPaths[Index].ResolveObject());
	}
	PendingClassEntries.Reset();
	PendingClassPaths.Reset();
	StreamingHandle.Reset();
}

void ULootManager::ResolveShortNames()
{
	UCollectibleManager* Collectibles = OwnersCollectibles(*this);
	if (Collectibles == nullptr)
	{
		return;
	}
	for (const TPair<FName, TSharedPtr<FLootTableEntry>>& Pair : Entries)
	{
		// Entries with a class path got their class from streaming; only the rest go through the
		// registry. "BP_Coin" is looked up as "BP_Coin_C", while a name without the "BP_" prefix,
		// such as "Coin", is looked up as it stands.
		if (Pair.Value->ClassPath.IsNull())
		{
			// A Blueprint's asset name ("BP_Coin") stands for its class ("BP_Coin_C").
			const FString Name = Pair.Key.ToString();
			const bool bAssetName = Name.StartsWith(TEXT("BP_"), ESearchCase::IgnoreCase) && !Name.EndsWith(TEXT("_C"), ESearchCase::IgnoreCase);
			Pair.Value->ActorClass = AsCollectibleClass(Collectibles->FindCollectibleClass(bAssetName ? FName(Name + TEXT("_C")) : Pair.Key));
		}
	}
}

void ULootManager::FinishInitialization()
{
	if (bInitialized)
	{
		return;
	}
	ResolveShortNames();
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearTimer(InitializeTimerHandle);
	}
	// A biome set or changed during loading was only noted, so its lists are built now. The ready
	// flag goes up last, so whoever sees IsInitialized return true finds classes and lists in
	// place.
	if (bBiomeRefreshPending)
	{
		RebuildBiomeCandidates();
	}
	bInitialized = true;
}

void ULootManager::InitializePostGameState(UWorld* GameStateWorld)
{
	// Stored before anything else, because GetWorld falls back on it when the game instance has no
	// world.
	PostGameStateWorld = GameStateWorld;
	UBiomeManager* Biomes = GameStateWorld != nullptr ? UBiomeManager::Get(GameStateWorld) : UBiomeManager::Get(this);
	if (Biomes != nullptr)
	{
		// The unique form keeps a second call with the same biome manager from binding twice,
		// which would rebuild the lists twice for each change.
		Biomes->OnBiomeChanged.AddUniqueDynamic(this, &ULootManager::BiomeChanged);
	}
	// The lists are built for the biome the world starts in, and again on each change.
	bBiomeRefreshPending = true;
	// Before the start-up is done the flag alone is enough: FinishInitialization sees it and
	// builds the lists.
	if (bInitialized)
	{
		RebuildBiomeCandidates();
	}
}

// The argument isn't used: the rebuild asks the biome manager, which must therefore already report
// the new biome when it broadcasts.
void ULootManager::BiomeChanged(EBiome NewBione)
{
	if (bInitialized)
	{
		RebuildBiomeCandidates();
		return;
	}
	bBiomeRefreshPending = true;
}

void ULootManager::RebuildBiomeCandidates()
{
	bBiomeRefreshPending = false;
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	EBiome Biome = Biomes != nullptr ? Biomes->GetCurrentBiome() : EBiome::NoBiome;
	// The open variant of the tower has no lists of its own here; it is looked up under the
	// tower's name.
	Biome = Biome == EBiome::TimelessTower_Open ? EBiome::TimelessTower : Biome;
	const FName BiomeKey(*ZRNUEnumToString(Biome));
	// Throws away the lists together with their UsedEntries, so the record of drawn items starts
	// anew with each rebuild. Pointers from FindCandidates don't outlive this call.
	GroupCandidates.Reset();
	for (const TPair<FName, TSharedPtr<FLootTableEntry>>& Pair : Entries)
	{
		// Holds the groups this entry has already joined. If the biome's record has group A and
		// "Default" has A and B, the entry joins A with the biome's numbers and B with the default
		// ones, once each.
		TSet<ECollectibleDropGroup> Seen;
		// The biome's own record of a group wins over the "Default" one.
		for (const FName Key : {BiomeKey, DefaultBiome})
		{
			const FLootBiomeGroups* Groups = Pair.Value->Biomes.Find(Key);
			if (Groups == nullptr)
			{
				continue;
			}
			for (const TPair<ECollectibleDropGroup, TSharedPtr<FLootTableGroup>>& Group : *Groups)
			{
				bool bSeen = false;
				Seen.Add(Group.Key, &bSeen);
				if (bSeen)
				{
					continue;
				}
				// A list is made only when its first candidate arrives, so a group without items
				// has no list and FindCandidates returns null for it.
				TSharedPtr<FLootGroupCandidates>& List = GroupCandidates.FindOrAdd(Group.Key);
				if (!List.IsValid())
				{
					List = MakeShared<FLootGroupCandidates>();
				}
				List->Candidates.Add({Pair.Value, Group.Value});
			}
		}
	}
}

const FLootGroupCandidates* ULootManager::FindCandidates(ECollectibleDropGroup Group) const
{
	const TSharedPtr<FLootGroupCandidates>* Found = GroupCandidates.Find(Group);
	return Found != nullptr ? Found->Get() : nullptr;
}

TSubclassOf<AActor> ULootManager::PickSeededDropClass(ECollectibleDropGroup Group, uint32 Seed) const
{
	// Neither weights nor UsedEntries play a part: each candidate has an equal share. The result
	// also depends on the list's order, which follows the table, so reordering entries or changing
	// biome can change what a seed gives.
	const FLootGroupCandidates* Candidates = FindCandidates(Group);
	if (Candidates == nullptr || Candidates->Candidates.IsEmpty())
	{
		return nullptr;
	}
	const FRandomStream Stream(static_cast<int32>(Seed));
	const int32 Count = Candidates->Candidates.Num();
	// With 4 candidates a fraction of 0.6 gives 2.4 and so index 2. The Min catches a product that
	// rounds up to Count, which would be one past the end.
	const int32 Index = FMath::Min(FMath::FloorToInt(Stream.FRand() * Count), Count - 1);
	const TSharedPtr<FLootTableEntry>& Entry = Candidates->Candidates[Index].Entry;
	return Entry.IsValid() ? Entry->ActorClass : nullptr;
}

bool ULootManager::DetermineLoot(ECollectibleDropGroup LootGroup, ECollectibleSpawnPolicy spawnPolicy, FLootResult& OutLootResult)
{
	// No exclusions and no tag conditions; the two trailing flags keep the defaults of
	// DetermineLootEx.
	return DetermineLootEx(LootGroup, spawnPolicy, {}, false, {}, {}, OutLootResult);
}

bool ULootManager::DetermineLootEx(ECollectibleDropGroup LootGroup, ECollectibleSpawnPolicy spawnPolicy, const TSet<TSubclassOf<AActor>>& ExcludeClasses,
	bool bExcludeChildClasses, const TSet<FName>& RequiredTags, const TSet<FName>& BlockedTags, FLootResult& OutLootResult, bool TreatAllAsUnlocked,
	bool bAllowUsedMetaModifiers)
{
	FDetermineLootProperties Properties;
	Properties.LootGroup = LootGroup;
	Properties.SpawnPolicy = spawnPolicy;
	Properties.ExcludeClasses = ExcludeClasses;
	Properties.bExcludeChildClasses = bExcludeChildClasses;
	Properties.RequiredTags = RequiredTags;
	Properties.BlockedTags = BlockedTags;
	Properties.bTreatAllAsUnlocked = TreatAllAsUnlocked;
	Properties.bAllowUsedMetaModifiers = bAllowUsedMetaModifiers;
	return DetermineLootSync(Properties, OutLootResult);
}

bool ULootManager::DetermineLootWithProperties(const FDetermineLootProperties& Properties, FLootResult& OutLootResult)
{
	return DetermineLootSync(Properties, OutLootResult);
}

bool ULootManager::DetermineLootSync(const FDetermineLootProperties& Properties, FLootResult& OutLootResult)
{
	// The first decision may come before the classes have loaded: it finishes the load now.
	EnsureInitialized();
	return DetermineLootInternal(Properties, OutLootResult);
}

void ULootManager::EnsureInitialized()
{
	if (!bInitialized)
	{
		// The order matters: the table gives the names, the registry must be loaded before they
		// are looked up, and the streamed classes must be bound before the manager counts as
		// ready. The first call does nothing if a load has already begun.
		LoadLootTable();
		if (UCollectibleManager* Collectibles = OwnersCollectibles(*this))
		{
			Collectibles->EnsureCollectiblesLoaded();
		}
		if (StreamingHandle.IsValid())
		{
			// Blocks the game thread until the classes are in, so an early decision can cost a
			// hitch.
			StreamingHandle->WaitUntilComplete();
		}
		// Returns at once if the wait has already run the streaming delegate.
		HandleStreamingComplete();
		FinishInitialization();
	}
}

void ULootManager::DetermineLootAsync(ECollectibleDropGroup LootGroup, ECollectibleSpawnPolicy spawnPolicy, const TSet<TSubclassOf<AActor>>& ExcludeClasses,
	bool bExcludeChildClasses, const TSet<FName>& RequiredTags, const TSet<FName>& BlockedTags, FDetermineLootCompleteSignature Completed)
{
	FDetermineLootProperties Properties;
	Properties.LootGroup = LootGroup;
	Properties.SpawnPolicy = spawnPolicy;
	Properties.ExcludeClasses = ExcludeClasses;
	Properties.bExcludeChildClasses = bExcludeChildClasses;
	Properties.RequiredTags = RequiredTags;
	Properties.BlockedTags = BlockedTags;
	// The request has been copied by now, so the caller's sets needn't outlive this call.
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		// Nowhere to wait: the answer is that nothing could be decided.
		Completed.ExecuteIfBound(this, false, FLootResult());
		return;
	}
	// A game-thread timer looks at the manager until it is ready, decides, and ends itself, so
	// the completion runs exactly once and never off the game thread.
	TSharedRef<FTimerHandle> Handle = MakeShared<FTimerHandle>();
	// The timer handle is shared because the lambda is copied before SetTimer has filled the
	// handle in, and both must see the final value. The manager and the world are held weakly,
	// since a lambda's captures don't keep objects alive.
	TWeakObjectPtr<ULootManager> WeakThis(this);
	TWeakObjectPtr<UWorld> WeakWorld(World);
	// The first delay of 0 lets a ready manager answer on the next timer tick; after that it is
	// asked every AsyncPollInterval.
	World->GetTimerManager().SetTimer(*Handle, [WeakThis, WeakWorld, Handle, Properties, Completed]() {
		ULootManager* Manager = WeakThis.Get();
		if (Manager != nullptr && !Manager->IsInitialized())
		{
			// Also the initialisation's own step, for a manager whose world came after its load.
			Manager->InitializeTimer();
		}
		if (Manager != nullptr && !Manager->IsInitialized())
		{
			return;
		}
		if (UWorld* Owner = WeakWorld.Get())
		{
			Owner->GetTimerManager().ClearTimer(*Handle);
		}
		FLootResult Result;
		const bool bSuccess = Manager != nullptr && Manager->DetermineLootInternal(Properties, Result);
		// A failed decision passes on a default result, not whatever the attempt left in Result.
		Completed.ExecuteIfBound(Manager, bSuccess, bSuccess ? Result : FLootResult());
	}, AsyncPollInterval, true, 0.f);
}

bool ULootManager::CanProduce(const UClass* Class) const
{
	if (Class == nullptr)
	{
		return false;
	}
	for (const TPair<FName, TSharedPtr<FLootTableEntry>>& Entry : Entries)
	{
		// Child classes don't match, and an entry without a biome record doesn't count. Classes
		// are bound during the start-up, so before that the answer is false.
		if (Entry.Value->ActorClass.Get() == Class && Entry.Value->Biomes.Num() > 0)
		{
			return true;
		}
	}
	return false;
}

int32 ULootManager::GetLargestMaxCount() const
{
	// Starting from 1 gives a usable count even for an empty table. Only the table has to be read
	// for this, not the classes loaded.
	int32 Largest = 1;
	for (const TPair<FName, TSharedPtr<FLootTableEntry>>& Entry : Entries)
	{
		for (const TPair<FName, FLootBiomeGroups>& Biome : Entry.Value->Biomes)
		{
			for (const TPair<ECollectibleDropGroup, TSharedPtr<FLootTableGroup>>& Group : Biome.Value)
			{
				Largest = FMath::Max(Largest, Group.Value->MaxCount);
			}
		}
	}
	return Largest;
}

void ULootManager::GetAllItemClasses(TArray<TSubclassOf<AActor>>& OutClasses)
{
	// May block, as a first decision does. Two entries that resolve to the same class are both
	// listed, since nothing removes duplicates.
	EnsureInitialized();
	OutClasses.Reset();
	for (const TPair<FName, TSharedPtr<FLootTableEntry>>& Entry : Entries)
	{
		if (Entry.Value.IsValid() && Entry.Value->ActorClass.Get() != nullptr)
		{
			OutClasses.Add(Entry.Value->ActorClass);
		}
	}
}
