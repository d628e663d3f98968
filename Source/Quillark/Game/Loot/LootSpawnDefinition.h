/*
 * Bundles what a loot spawn needs into one reflected value, with defaults for each field that a
 * caller doesn't set.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Pickups/CollectibleDropGroup.h"
#include "Game/Pickups/CollectibleSpawnPolicy.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"
#include "LootSpawnDefinition.generated.h"

// One request to spawn loot: the group and odds, where, from what and for whom.
USTRUCT()
struct QUILLARK_API FLootSpawnDefinition
{
	GENERATED_BODY()

	UPROPERTY()
	ECollectibleDropGroup LootGroup = ECollectibleDropGroup::UNKNOWN;

	UPROPERTY()
	ECollectibleDropGroup AltLootGroup = ECollectibleDropGroup::UNKNOWN;

	UPROPERTY()
	float LootProbability = 0.f;

	UPROPERTY()
	int32 LootCount = 1;

	UPROPERTY()
	FTransform Transform = FTransform::Identity;

	// Weak, so a request doesn't keep its source alive and the pointer has to be checked at use.
	UPROPERTY()
	TWeakObjectPtr<UObject> Source;

	UPROPERTY()
	TSubclassOf<UObject> SourceClass;

	UPROPERTY()
	bool bSourceReplicated = false;

	UPROPERTY()
	FGuid SourceGuid;

	UPROPERTY()
	TWeakObjectPtr<UObject> Instigator;

	// Strong references, unlike Source: the property is what lets the garbage collector see these
	// pointers.
	UPROPERTY()
	TArray<UObject*> DamagedTargets;

	UPROPERTY()
	bool bFlyOut = true;

	UPROPERTY()
	bool bRandomSpawnOffset = true;

	UPROPERTY()
	ECollectibleSpawnPolicy SpawnPolicy = ECollectibleSpawnPolicy::Shared;
};
