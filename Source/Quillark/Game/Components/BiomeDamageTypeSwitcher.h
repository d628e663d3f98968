#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Templates/SubclassOf.h"
#include "BiomeDamageTypeSwitcher.generated.h"

class UCorvainDamageType;
enum class EBiomeState : uint8;

/*
 * The damage type a beam hazard stands for in each biome, so that one hazard can be placed in
 * several. On the server it brings the hazard's weapon into being when a biome starts. The
 * type is resolved but applied nowhere: the beam deals its own.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBiomeDamageTypeSwitcher : public UActorComponent
{
	GENERATED_BODY()

public:
	UBiomeDamageTypeSwitcher();

	virtual void BeginPlay() override;

	// The type of the current biome; null without a biome manager or an entry for the biome.
	TSubclassOf<UCorvainDamageType> GetDamageType() const;
	void UpdateDamageType();

	UFUNCTION()
	void OnBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	TMap<EBiome, TSubclassOf<UCorvainDamageType>> BiomeDamageTypeMap;
};
