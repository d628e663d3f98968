#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Pickups/LootResult.h"
#include "Game/Pickups/LootSpawnDefinition.h"
#include "Logging/LogRateLimiter.h"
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
 * run on the server (a client's travel there by reliable calls) and wait in PendingSpawns, at
 * most MaxPendingSpawns of them, each of numbers a loot source can give.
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

	// Requests beyond these are refused: a loot source asks for a few items at a time, and the
	// queue is spent as spawns happen, so a client cannot grow it without end.
	static constexpr int32 MaxPendingSpawns = 64;
	static constexpr int32 MaxLootCount = 64;

	UPROPERTY()
	TArray<FPendingLootSpawn> PendingSpawns;

private:
	// Whether a request may join the queue; logs the refusal.
	bool AcceptsRequest(const FLootSpawnDefinition& LootDefinition, const TCHAR* Call);

	FLogRateLimiter RefusedRequestWarning;
};
