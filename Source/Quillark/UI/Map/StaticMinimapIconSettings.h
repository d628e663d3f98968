#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "UI/Map/MinimapIconSettings.h"
#include "StaticMinimapIconSettings.generated.h"

// The look of a minimap icon that does not follow its object's type (a door's locked, closed
// and open icons); content fills it.
UCLASS(BlueprintType)
class QUILLARK_API UStaticMinimapIconSettings : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	FMinimapIconSettings Settings;
};
