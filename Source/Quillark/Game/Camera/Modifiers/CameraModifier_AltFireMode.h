#pragma once

#include "CoreMinimal.h"
#include "CameraModifier_ZRN.h"
#include "CameraModifier_AltFireMode.generated.h"

class UAltFireComponent;

// On while the filmed player's alternate-fire mode is active: its settings' camera fields blend
// in over 0.15 s and out over 0.5 s eased 1 - (1 - a)^3 when the mode is on its own button, or
// 0.25 s linearly when it is on the aim trigger (the alternate-fire tweakables).
UCLASS()
class QUILLARK_API UCameraModifier_AltFireMode : public UCameraModifier_ZRN
{
	GENERATED_BODY()

public:
	virtual bool ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV) override;
	virtual void EnableModifier() override;
	virtual bool ShouldBeEnabled(AActor* ViewTarget) const override;

	UPROPERTY(EditAnywhere, Category = "Camera")
	FZRNCameraData CameraData;

private:
	UAltFireComponent* FindAltFire(AActor* ViewTarget) const;
	// The mode lives on its own button (not the aim trigger).
	bool IsOnButton() const;
};
