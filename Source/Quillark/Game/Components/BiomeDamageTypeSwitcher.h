#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Templates/SubclassOf.h"
#include "BiomeDamageTypeSwitcher.generated.h"

class UCorvainDamageType;

// The damage type its owner deals in each biome, as content maps them; it does not tick.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBiomeDamageTypeSwitcher : public UActorComponent
{
	GENERATED_BODY()

public:
	UBiomeDamageTypeSwitcher();

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Damage")
	TMap<EBiome, TSubclassOf<UCorvainDamageType>> BiomeDamageTypeMap;
};
