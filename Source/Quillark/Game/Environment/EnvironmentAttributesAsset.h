#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"
#include "EnvironmentAttributesAsset.generated.h"

class UEnvironmentBaseDataAsset;
class UEnvironmentFogDataAsset;
class UEnvironmentLightDataAsset;
class UEnvironmentRainDataAsset;
class UEnvironmentSkyDataAsset;
class UEnvironmentWindDataAsset;

// One asset of each environment kind; any may be empty.
USTRUCT(BlueprintType)
struct QUILLARK_API FEnvironmentAttributesInfo
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Environment")
	UEnvironmentRainDataAsset* Rain = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Environment")
	UEnvironmentWindDataAsset* Wind = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Environment")
	UEnvironmentFogDataAsset* Fog = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Environment")
	UEnvironmentLightDataAsset* Light = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Environment")
	UEnvironmentSkyDataAsset* Sky = nullptr;

	// The asset of that kind, null for none.
	UEnvironmentBaseDataAsset* Get(const UClass* Kind) const;
};

/**
 * The bounds and ready-made variants of a map's or a room's environment. A seed picks one of
 * the Generators (seed mod count, so a negative seed never does); without one of the kind the
 * variant is drawn between the bounds by a random stream seeded with the seed.
 */
UCLASS(BlueprintType)
class QUILLARK_API UEnvironmentAttributesAsset : public UPrimaryDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Environment")
	FEnvironmentAttributesInfo MinValues;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Environment")
	FEnvironmentAttributesInfo MaxValues;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Environment")
	TArray<FEnvironmentAttributesInfo> Generators;

	// Used instead in the tower, by its phase (the last one past the end).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Environment")
	TArray<TSoftObjectPtr<UEnvironmentAttributesAsset>> TimelessTowerReplacements;

	// Fills Slot (made in Outer when empty) with the variant of Kind the seed gives; a slot
	// the attributes have nothing of that kind for is left as it is.
	void ApplyEnvironmentVariant(TSubclassOf<UEnvironmentBaseDataAsset> Kind, UEnvironmentBaseDataAsset*& Slot, UObject* Outer, int32 Seed) const;

	template <typename T>
	void ApplyEnvironmentVariant(T*& Slot, UObject* Outer, int32 Seed) const
	{
		UEnvironmentBaseDataAsset* Base = Slot;
		ApplyEnvironmentVariant(T::StaticClass(), Base, Outer, Seed);
		Slot = static_cast<T*>(Base);
	}
};
