/*
 * Carries the outcome of a loot decision to C++ and, read-only, to Blueprint; an untouched one is
 * also what DetermineLootAsync delivers on failure.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Pickups/CollectibleSpawnPolicy.h"
#include "Templates/SubclassOf.h"
#include "LootResult.generated.h"

class AActor;

// One loot decision: which item, how many, at which price and odds.
USTRUCT(BlueprintType)
struct QUILLARK_API FLootResult
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Loot")
	FName ActorClassName;

	UPROPERTY(BlueprintReadOnly, Category = "Loot")
	TSubclassOf<AActor> ActorClass;

	UPROPERTY(BlueprintReadOnly, Category = "Loot")
	int32 Price = 0;

	// Starts at 1 even when nothing was decided, so success is told by the returned flag, not by
	// this count.
	UPROPERTY(BlueprintReadOnly, Category = "Loot")
	int32 Count = 1;

	UPROPERTY(BlueprintReadOnly, Category = "Loot")
	bool bPoolable = false;

	UPROPERTY(BlueprintReadOnly, Category = "Loot")
	float Probability = 1.f;

	UPROPERTY(BlueprintReadOnly, Category = "Loot")
	ECollectibleUserPolicy Usability = ECollectibleUserPolicy::Everybody;
};
