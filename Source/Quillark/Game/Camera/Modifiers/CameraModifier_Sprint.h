#pragma once

#include "CoreMinimal.h"
#include "CameraModifier_ZRN.h"
#include "CameraModifier_Sprint.generated.h"

// On while the player sprints: its camera data, the motion blur scaled from the lower multiplier
// (aim across the body) to the upper one (aim straight ahead or behind).
UCLASS()
class QUILLARK_API UCameraModifier_Sprint : public UCameraModifier_ZRN
{
	GENERATED_BODY()

public:
	virtual bool ShouldBeEnabled(AActor* ViewTarget) const override;
	virtual bool ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV) override;

	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	FZRNCameraData CameraData;
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	FVector2D BlurMultiplierRange = FVector2D(0.1f, 1.f);
};
