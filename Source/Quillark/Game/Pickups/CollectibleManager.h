#pragma once

#include "CoreMinimal.h"
#include "Game/Pickups/CollectibleDropGroup.h"
#include "Game/Pickups/CollectibleInfo.h"
#include "Game/Pickups/CollectibleSpawnPolicy.h"
#include "UObject/Object.h"

#include <atomic>

#include "CollectibleManager.generated.h"

class ACollectibleBase;
struct FStreamableHandle;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FCollectibleManagerInitializeCompleteSignature);

/*
 * The registry of every collectible class: the primary assets of type "Collectible", loaded once
 * in the background and indexed by class name. A lookup made before the load has finished
 * completes it first. Owned by the game instance.
 */
UCLASS()
class QUILLARK_API UCollectibleManager : public UObject
{
	GENERATED_BODY()

public:
	// The game instance's collectible manager, or null.
	static UCollectibleManager* Get(const UObject* WorldContextObject);
	virtual void BeginDestroy() override;

	// Starts the load; nothing once one runs or the registry is built.
	void LoadCollectibleClasses();
	// Finishes the load now.
	void EnsureCollectiblesLoaded();
	bool IsInitialized() const { return bInitialized; }
	// The registered class of that class name, without finishing a load; null when none.
	UClass* FindCollectibleClass(FName ClassName) const;

	UFUNCTION(BlueprintCallable, Category = "Collectibles")
	TSubclassOf<ACollectibleBase> BP_GetCollectibleClass(FName ClassName);
	UFUNCTION(BlueprintPure, Category = "Collectibles")
	void GetAllCollectibles(TArray<TSubclassOf<ACollectibleBase>>& OutCollectibles);
	// Always empty.
	UFUNCTION(BlueprintPure, Category = "Collectibles")
	void GetAllCurrentCollectibles(TArray<TSubclassOf<ACollectibleBase>>& OutCollectibles);
	// The registered classes of the names, in list order; unknown names are left out.
	void GetCollectibleClassesByName(const TArray<FName>& Names, TArray<TSubclassOf<ACollectibleBase>>& OutClasses);
	// One pick of the drop group through the loot manager; the default info when none.
	UFUNCTION(BlueprintCallable, Category = "Collectibles", meta = (WorldContext = "WorldContextObject"))
	FCollectibleInfo GetCollectibleToSpawn(UObject* WorldContextObject, ECollectibleDropGroup DropGroup, ECollectibleSpawnPolicy spawnPolicy, int32& OutTotalCollectiblesInGroup);
	// The same, leaving out the classes given and their child classes.
	UFUNCTION(BlueprintCallable, Category = "Collectibles", meta = (WorldContext = "WorldContextObject"))
	FCollectibleInfo GetCollectibleToSpawnWithExclusions(UObject* WorldContextObject, ECollectibleDropGroup DropGroup, ECollectibleSpawnPolicy spawnPolicy,
		const TSet<TSubclassOf<ACollectibleBase>>& ExcludeClasses, int32& OutTotalCollectiblesInGroup);
	// Always the default info.
	UFUNCTION(BlueprintPure, Category = "Collectibles")
	FCollectibleInfo GetInfoForCollectible(TSubclassOf<ACollectibleBase> CollectibleClass, ECollectibleDropGroup DropGroup) { return FCollectibleInfo(); }

	UPROPERTY(BlueprintAssignable, Category = "Collectibles")
	FCollectibleManagerInitializeCompleteSignature OnInitializeComplete;

protected:
	UFUNCTION()
	void HandleStreamingComplete();

	UPROPERTY(Transient)
	TMap<FName, TSubclassOf<ACollectibleBase>> Collectibles;
	UPROPERTY(Transient)
	TArray<TSubclassOf<ACollectibleBase>> CollectibleClasses;

private:
	FCollectibleInfo PickToSpawn(ECollectibleDropGroup DropGroup, ECollectibleSpawnPolicy SpawnPolicy, const TSet<TSubclassOf<AActor>>& Exclusions, bool bExcludeChildClasses);

	TSharedPtr<FStreamableHandle> LoadHandle;
	std::atomic<bool> bInitialized = false;
	std::atomic<bool> bFlushing = false;
};
