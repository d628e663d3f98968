#pragma once

#include "CoreMinimal.h"
#include "CameraModifier_ZRN.h"
#include "CameraModifier_ZRNPreset.generated.h"

class APlayerController;
class UZRNCameraPreset;

// Applies a camera preset's record while it is on a controller's camera. Each push adds a
// modifier of its own, so two states pushing presets each take theirs off again.
UCLASS()
class ZRNCAMERA_API UCameraModifier_ZRNPreset : public UCameraModifier_ZRN
{
	GENERATED_BODY()

public:
	// A new modifier for Preset on the controller's camera; none without a camera or a preset.
	static UCameraModifier_ZRNPreset* Push(APlayerController* Controller, UZRNCameraPreset* Preset);
	// Takes Modifier off the controller's camera; false when it was not there.
	static bool Pop(APlayerController* Controller, UCameraModifier_ZRNPreset* Modifier);

	virtual bool ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV) override;

	UPROPERTY(Transient)
	UZRNCameraPreset* Preset = nullptr;
};
