#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "AimProfileData.generated.h"

// One set of aim tuning of a profile.
USTRUCT(BlueprintType)
struct QUILLARK_API FAimSettings
{
	GENERATED_BODY()

	// Factor on the gun's spread while this set is in force.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Aim")
	float AimSpreadMultiplier = 1.f;
};

// How the player's aim assistance behaves: chosen per character and switchable at run time.
UCLASS(BlueprintType)
class QUILLARK_API UAimProfileData : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Aim")
	FAimSettings AimSettingsNormal;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Aim")
	FAimSettings AimSettingsFocusAim;
};
