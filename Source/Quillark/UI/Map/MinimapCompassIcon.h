#pragma once

#include "CoreMinimal.h"
#include "Math/LinearColor.h"
#include "MinimapCompassIcon.generated.h"

class UMinimapObject;
class UTexture;

// One marker of the HUD's compass strip: the object, its look, its heading from the map camera
// (degrees, 0 straight up the strip) and whether the game minimap shows it.
USTRUCT(BlueprintType)
struct QUILLARK_API FMinimapCompassIcon
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Minimap")
	UMinimapObject* MinimapObject = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Minimap")
	UTexture* Texture = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Minimap")
	FLinearColor SpriteColor = FLinearColor::White;
	UPROPERTY(BlueprintReadOnly, Category = "Minimap")
	float Heading = 0.f;
	UPROPERTY(BlueprintReadOnly, Category = "Minimap")
	bool OnScreen = false;
};
