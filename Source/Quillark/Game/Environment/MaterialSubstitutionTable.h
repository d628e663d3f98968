#pragma once

#include "CoreMinimal.h"
#include "Game/Biomes/BiomeTypes.h"
#include "GameFramework/Actor.h"
#include "MaterialSubstitutionTable.generated.h"

class UMaterialInterface;

// Materials and surface tags a biome swaps in the rooms it loads; the biome manager applies the
// tables in MappingOrder, a global one to every room, a room's own to that room.
UCLASS(Config = Engine)
class QUILLARK_API AMaterialSubstitutionTable : public AActor
{
	GENERATED_BODY()

public:
	UPROPERTY(EditInstanceOnly, BlueprintReadWrite, Category = "Substitution")
	bool IsGlobal = false;

	UPROPERTY(EditInstanceOnly, BlueprintReadWrite, Category = "Substitution")
	TArray<EBiome> AffectedBiomes;

	UPROPERTY(EditInstanceOnly, BlueprintReadWrite, Category = "Substitution")
	int32 MappingOrder = 0;

	UPROPERTY(EditInstanceOnly, BlueprintReadWrite, Category = "Substitution")
	TMap<UMaterialInterface*, UMaterialInterface*> MaterialSubstitutionTable;

	UPROPERTY(EditInstanceOnly, BlueprintReadWrite, Category = "Substitution")
	TMap<FName, FName> SurfaceTagSubstitutionTable;
};
