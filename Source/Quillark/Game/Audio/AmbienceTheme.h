#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "UObject/SoftObjectPath.h"
#include "AmbienceTheme.generated.h"

// A room theme's exterior ambience: its start and stop events, and the variants that replace
// them in one biome. The room ambience chooses, loads (into the ...Obj fields) and posts them.
UCLASS(BlueprintType)
class QUILLARK_API UAmbienceTheme : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Ambience", meta = (AllowedClasses = "/Script/AkAudio.AkAudioEvent"))
	FSoftObjectPath ExteriorSound;
	UPROPERTY(Transient)
	UObject* ExteriorSoundObj = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Ambience")
	FSoftObjectPath ExteriorSoundStop;
	UPROPERTY(Transient)
	UObject* ExteriorSoundStopObj = nullptr;
	// The biome in which the variants replace the two events above.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Ambience")
	FName TimeTravelBiome;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Ambience")
	FSoftObjectPath ExteriorSound_TTVariant;
	UPROPERTY(Transient)
	UObject* ExteriorSound_TTVariantObj = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Ambience")
	FSoftObjectPath ExteriorSoundStop_TTVariant;
	UPROPERTY(Transient)
	UObject* ExteriorSoundStop_TTVariantObj = nullptr;
};
