/*
 * Builds a registry of collectible classes from the asset manager and turns loot draws into spawn
 * picks. LoadCollectibleClasses starts a background load, and HandleStreamingComplete fills the
 * registry from its result. Lookups that must be complete go through EnsureCollectiblesLoaded
 * first, so an early call blocks until the load is done; FindCollectibleClass does not wait. The
 * bInitialized flag lets the registry be filled once per manager, whichever route arrives first.
 */
#include "Game/Pickups/CollectibleManager.h"

#include "CorvainGameInstance.h"
#include "Engine/AssetManager.h"
#include "Engine/StreamableManager.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Loot/LootManager.h"

namespace
{
	const FPrimaryAssetType CollectibleAssetType(TEXT("Collectible"));
}

UCollectibleManager* UCollectibleManager::Get(const UObject* WorldContextObject)
{
	UCorvainGameInstance* Instance = UCorvainGameInstance::Get(WorldContextObject);
	// An instance that has begun destruction counts as absent, so callers can get null during
	// shutdown as well as without a game instance.
	return Instance != nullptr && !Instance->HasAnyFlags(RF_BeginDestroyed) ? Instance->GetCollectibleManager() : nullptr;
}

void UCollectibleManager::BeginDestroy()
{
	// A load still running is dropped, not finished: loading every collectible class for a
	// manager on its way out (a run that ends before its first frame) cost its exit 4 million
	// instructions.
	if (LoadHandle.IsValid())
	{
		LoadHandle->CancelHandle();
		LoadHandle.Reset();
	}
	Super::BeginDestroy();
}

void UCollectibleManager::LoadCollectibleClasses()
{
	// A valid handle means a load is under way, so repeated calls neither start a second one nor
	// clear a filled registry.
	if (bInitialized || LoadHandle.IsValid())
	{
		return;
	}
	CollectibleClasses.Reset();
	Collectibles.Reset();
	// Bound weakly: a manager gone before the load ends is not called.
	LoadHandle = UAssetManager::Get().LoadPrimaryAssetsWithType(CollectibleAssetType, TArray<FName>(),
		FStreamableDelegate::CreateUObject(this, &UCollectibleManager::HandleStreamingComplete));
}

void UCollectibleManager::HandleStreamingComplete()
{
	// The load's delegate and EnsureCollectiblesLoaded can both arrive here; exchange lets the
	// first through and turns the later call into a no-op, so the broadcast goes out once.
	if (bInitialized.exchange(true))
	{
		return;
	}
	TArray<UObject*> Loaded;
	if (LoadHandle.IsValid())
	{
		LoadHandle->GetLoadedAssets(Loaded);
	}
	else
	{
		// Without a handle there is no load to ask, so the classes already in memory are taken
		// from the asset manager.
		UAssetManager::Get().GetPrimaryAssetObjectList(CollectibleAssetType, Loaded);
	}
	for (UObject* Asset : Loaded)
	{
		UClass* Class = Cast<UClass>(Asset);
		// The first class of a name wins. Testing the map before adding to both containers keeps
		// them in step: two classes with the same short name in different packages leave one entry
		// in each.
		if (Class == nullptr || Class->HasAnyClassFlags(CLASS_Abstract) || !Class->IsChildOf(ACollectibleBase::StaticClass()) || Collectibles.Contains(Class->GetFName()))
		{
			continue;
		}
		CollectibleClasses.Add(Class);
		Collectibles.Add(Class->GetFName(), Class);
	}
	LoadHandle.Reset();
	// Broadcast last, so a listener that looks up a class finds the registry filled.
	OnInitializeComplete.Broadcast();
}

void UCollectibleManager::EnsureCollectiblesLoaded()
{
	LoadCollectibleClasses();
	if (bInitialized)
	{
		return;
	}
	bFlushing = true;
	if (LoadHandle.IsValid())
	{
		LoadHandle->WaitUntilComplete();
	}
	// Called directly because the wait may have had no handle, or the delegate may not have run
	// yet; if it has, this does nothing.
	HandleStreamingComplete();
	bFlushing = false;
}

UClass* UCollectibleManager::FindCollectibleClass(FName ClassName) const
{
	const TSubclassOf<ACollectibleBase>* Found = Collectibles.Find(ClassName);
	return Found != nullptr ? Found->Get() : nullptr;
}

TSubclassOf<ACollectibleBase> UCollectibleManager::BP_GetCollectibleClass(FName ClassName)
{
	EnsureCollectiblesLoaded();
	return FindCollectibleClass(ClassName);
}

void UCollectibleManager::GetAllCollectibles(TArray<TSubclassOf<ACollectibleBase>>& OutCollectibles)
{
	EnsureCollectiblesLoaded();
	OutCollectibles.Reset();
	for (const TPair<FName, TSubclassOf<ACollectibleBase>>& Pair : Collectibles)
	{
		OutCollectibles.Add(Pair.Value);
	}
}

void UCollectibleManager::GetAllCurrentCollectibles(TArray<TSubclassOf<ACollectibleBase>>& OutCollectibles)
{
	EnsureCollectiblesLoaded();
	OutCollectibles.Reset();
}

void UCollectibleManager::GetCollectibleClassesByName(const TArray<FName>& Names, TArray<TSubclassOf<ACollectibleBase>>& OutClasses)
{
	EnsureCollectiblesLoaded();
	OutClasses.Reset();
	for (const FName Name : Names)
	{
		// A name listed twice yields its class twice, while an unknown one shortens the result, so
		// output indices need not match those of Names.
		if (UClass* Class = FindCollectibleClass(Name))
		{
			OutClasses.Add(Class);
		}
	}
}

FCollectibleInfo UCollectibleManager::GetCollectibleToSpawn(UObject* WorldContextObject, ECollectibleDropGroup DropGroup, ECollectibleSpawnPolicy spawnPolicy,
	int32& OutTotalCollectiblesInGroup)
{
	return PickToSpawn(DropGroup, spawnPolicy, {}, false);
}

FCollectibleInfo UCollectibleManager::GetCollectibleToSpawnWithExclusions(UObject* WorldContextObject, ECollectibleDropGroup DropGroup, ECollectibleSpawnPolicy spawnPolicy,
	const TSet<TSubclassOf<ACollectibleBase>>& ExcludeClasses, int32& OutTotalCollectiblesInGroup)
{
	TSet<TSubclassOf<AActor>> Exclusions;
	for (const TSubclassOf<ACollectibleBase>& Class : ExcludeClasses)
	{
		if (Class.Get() != nullptr && Class->IsChildOf(ACollectibleBase::StaticClass()))
		{
			Exclusions.Add(Class.Get());
		}
	}
	return PickToSpawn(DropGroup, spawnPolicy, Exclusions, true);
}

FCollectibleInfo UCollectibleManager::PickToSpawn(ECollectibleDropGroup DropGroup, ECollectibleSpawnPolicy SpawnPolicy, const TSet<TSubclassOf<AActor>>& Exclusions,
	bool bExcludeChildClasses)
{
	EnsureCollectiblesLoaded();
	// The loot manager comes from this object's outer, not from the callers' world context; any
	// other kind of outer yields the default info.
	const UCorvainGameInstance* Instance = Cast<UCorvainGameInstance>(GetOuter());
	ULootManager* Loot = Instance != nullptr ? Instance->GetLootManager() : nullptr;
	FLootResult Result;
	FCollectibleInfo Info;
	if (Loot == nullptr || !Loot->DetermineLootEx(DropGroup, SpawnPolicy, Exclusions, bExcludeChildClasses, {}, {}, Result))
	{
		return Info;
	}
	UClass* Class = Result.ActorClass.Get();
	// A drawn class that is not a collectible is reported as null with type UNKNOWN, yet Price and
	// CollectibleClassName are still filled in, so callers must test CollectibleClass itself.
	Info.CollectibleClass = Class != nullptr && Class->IsChildOf(ACollectibleBase::StaticClass()) ? Class : nullptr;
	Info.CollectibleType = Info.CollectibleClass.Get() != nullptr ? Info.CollectibleClass->GetDefaultObject<ACollectibleBase>()->CollectibleType : ECollectibleType::UNKNOWN;
	Info.Price = Result.Price;
	Info.CollectibleClassName = Result.ActorClassName;
	return Info;
}
