#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "AimProfileData.generated.h"

// How the player's aim assistance behaves: chosen per character and switchable at run time.
UCLASS(BlueprintType)
class QUILLARK_API UAimProfileData : public UDataAsset
{
	GENERATED_BODY()
};
