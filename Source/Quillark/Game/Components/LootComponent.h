#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Game/Pickups/CollectibleDropGroup.h"
#include "LootComponent.generated.h"

// One kind of loot its owner may drop.
USTRUCT(BlueprintType)
struct QUILLARK_API FLootSpawnEntry
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	ECollectibleDropGroup LootGroup = ECollectibleDropGroup::UNKNOWN;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	ECollectibleDropGroup AltLootGroup = ECollectibleDropGroup::UNKNOWN;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	float LootProbability = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	int32 LootCount = 0;
};

// The loot its owner drops. An enemy spawns its death loot itself and switches the automatic drop off.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API ULootComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	bool bSpawnLootOnDeath = true;

	// What the owner drops; an elite's asset appends its own entries.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	TArray<FLootSpawnEntry> Loot;
};
