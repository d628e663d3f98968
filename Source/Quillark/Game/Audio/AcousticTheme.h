#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "UObject/SoftObjectPath.h"
#include "AcousticTheme.generated.h"

// A room theme's reverb: the bus its sounds are sent to, and the bus that replaces it in one
// biome. The room set-up chooses and loads (into the ...Obj fields) the bus and gives the room's
// late reverb the send level, fade rate and priority.
UCLASS(BlueprintType)
class QUILLARK_API UAcousticTheme : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Acoustics", meta = (AllowedClasses = "/Script/AkAudio.AkAuxBus"))
	FSoftObjectPath AuxBus;
	UPROPERTY(Transient)
	UObject* AuxBusObj = nullptr;
	// The biome in which AuxBus_TTVariant replaces AuxBus.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Acoustics")
	FName TimeTravelBiome;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Acoustics", meta = (AllowedClasses = "/Script/AkAudio.AkAuxBus"))
	FSoftObjectPath AuxBus_TTVariant;
	UPROPERTY(Transient)
	UObject* AuxBus_TTVariantObj = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Acoustics")
	float SendLevel = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Acoustics")
	float FadeRate = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Acoustics")
	float Priority = 1.f;
};
