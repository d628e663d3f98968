#include "Game/Components/LootSpawnerComponent.h"

ULootSpawnerComponent::ULootSpawnerComponent()
{
	SetIsReplicatedByDefault(true);
}

void ULootSpawnerComponent::Server_SpawnLoot_Implementation(const FLootSpawnDefinition& LootDefinition)
{
	FPendingLootSpawn& Pending = PendingSpawns.AddDefaulted_GetRef();
	Pending.Definition = LootDefinition;
}

void ULootSpawnerComponent::Server_SpawnSpecificLoot_Implementation(const FLootSpawnDefinition& LootDefinition, const FLootResult& LootResult)
{
	FPendingLootSpawn& Pending = PendingSpawns.AddDefaulted_GetRef();
	Pending.Definition = LootDefinition;
	Pending.bHasResult = true;
	Pending.Result = LootResult;
}
