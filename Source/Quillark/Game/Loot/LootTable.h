#pragma once

#include "CoreMinimal.h"
#include "Game/Pickups/CollectibleDropGroup.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPath.h"

class AActor;
class FJsonObject;

// One group record of a loot-table entry: how often, how many and at which price the item drops
// in that group, and the tags that pick it.
struct QUILLARK_API FLootTableGroup
{
	float Weight = 0.f;
	int32 MinCount = 0;
	int32 MaxCount = 0;
	float Probability = 1.f;
	int32 ShopPrice = 0;
	TSet<FName> Tags;
	TSet<FName> RequiredTags;
	TSet<FName> IgnoredTags;
};

using FLootBiomeGroups = TMap<ECollectibleDropGroup, TSharedPtr<FLootTableGroup>>;

// One item of the loot table with its group records per biome name ("Default" for every biome).
struct QUILLARK_API FLootTableEntry
{
	FName Name;
	// Set only for a name that is an asset path.
	FSoftClassPath ClassPath;
	TSubclassOf<AActor> ActorClass;
	TMap<FName, FLootBiomeGroups> Biomes;
};

// A drop group's items for the current biome, and those drawn since the last reset.
struct QUILLARK_API FLootGroupCandidate
{
	TSharedPtr<FLootTableEntry> Entry;
	TSharedPtr<FLootTableGroup> Group;
};

struct QUILLARK_API FLootGroupCandidates
{
	TArray<FLootGroupCandidate> Candidates;
	TSet<FName> UsedEntries;
};

namespace LootTable
{
	// What a group's numbers may be: counts and prices are whole numbers from 0, weights and
	// probabilities finite from 0 (a probability at most 1).
	constexpr int32 MaxDropCount = 1000;
	constexpr float MaxWeight = 1000000.f;
	constexpr int32 MaxShopPrice = 1000000;

	// Reads the table's "entries" into Entries (emptied first), in table order; a repeated name
	// replaces the earlier entry in place. A missing or wrong-typed "entries", "biomes" or
	// "groups" is empty; a group of no counts is dropped; a biome or group name that names
	// nothing, an item path outside "/Game/", and a group with a number that is not one, not
	// whole where it must be or outside its range, are skipped with a warning each; a group
	// whose minimum count is above its maximum is kept (it drops its minimum) with a warning.
	QUILLARK_API void Read(const FJsonObject& Table, TMap<FName, TSharedPtr<FLootTableEntry>>& Entries);
	// The drop group a name stands for; UNKNOWN for none.
	QUILLARK_API ECollectibleDropGroup FindDropGroup(const FString& Name);
	// The weighted walk with R in [0, sum]: the first index whose weight reaches what is left of
	// R (ties go to the earlier one); R past the end, by rounding, takes the last. -1 when empty.
	QUILLARK_API int32 PickWeighted(TArrayView<const float> Weights, float R);
	// Whether the name is an enumerator of the biomes or "Default".
	QUILLARK_API bool IsBiomeName(const FString& Name);
}
