#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Pickups/LootResult.h"
#include "Game/Pickups/LootSpawnDefinition.h"
#include "LootSpawnerComponent.generated.h"

// A spawn request the server has taken and not yet carried out.
USTRUCT()
struct QUILLARK_API FPendingLootSpawn
{
	GENERATED_BODY()

	UPROPERTY()
	FLootSpawnDefinition Definition;

	// Set for a request of one decided item; unset when the loot tables still decide.
	UPROPERTY()
	bool bHasResult = false;

	UPROPERTY()
	FLootResult Result;
};

/*
 * A player character's loot spawner: the place every loot request of the player goes. Requests
 * run on the server (a client's travel there by reliable calls) and wait in PendingSpawns.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API ULootSpawnerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	ULootSpawnerComponent();

	UFUNCTION(Server, Reliable)
	void Server_SpawnLoot(const FLootSpawnDefinition& LootDefinition);
	void Server_SpawnLoot_Implementation(const FLootSpawnDefinition& LootDefinition);

	UFUNCTION(Server, Reliable)
	void Server_SpawnSpecificLoot(const FLootSpawnDefinition& LootDefinition, const FLootResult& LootResult);
	void Server_SpawnSpecificLoot_Implementation(const FLootSpawnDefinition& LootDefinition, const FLootResult& LootResult);

	UPROPERTY()
	TArray<FPendingLootSpawn> PendingSpawns;
};
