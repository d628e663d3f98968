#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "LootComponent.generated.h"

// The loot its owner drops. An enemy spawns its death loot itself and switches the automatic drop off.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API ULootComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Loot")
	bool bSpawnLootOnDeath = true;
};
