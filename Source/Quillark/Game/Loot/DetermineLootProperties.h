/*
 * Bundles the filters of one loot decision, which ULootManager::DetermineLootInternal takes by
 * const reference and tests against the candidates of LootGroup.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Pickups/CollectibleDropGroup.h"
#include "Game/Pickups/CollectibleSpawnPolicy.h"
#include "Templates/SubclassOf.h"
#include "DetermineLootProperties.generated.h"

class AActor;

// What one loot decision asks for: the group, for whom, and what to leave out.
USTRUCT(BlueprintType)
struct QUILLARK_API FDetermineLootProperties
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	ECollectibleDropGroup LootGroup = ECollectibleDropGroup::UNKNOWN;
	// Decides whose state counts: Specific_Server skips the players on a client, Specific_Client
	// skips them everywhere else.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	ECollectibleSpawnPolicy SpawnPolicy = ECollectibleSpawnPolicy::Shared;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	bool bExcludeChildClasses = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	bool bTreatAllAsUnlocked = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	bool bAllowUsedMetaModifiers = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	bool bModifyUsedEntries = true;
	// Matched exactly unless bExcludeChildClasses is set, when classes derived from these are left
	// out too.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	TSet<TSubclassOf<AActor>> ExcludeClasses;
	// A candidate's group must carry every one of these; an empty set demands nothing.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	TSet<FName> RequiredTags;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	TSet<FName> BlockedTags;
};
