#pragma once

#include "CoreMinimal.h"
#include "CameraModifier_ZRN.h"
#include "UObject/WeakObjectPtr.h"
#include "CameraModifier_FocusAim.generated.h"

class APlayerCharacter;
struct FFocusAimCameraSettings;

// On while the filmed player focus-aims: its aim profile's focus-aim camera data, blended out
// with the profile's easing (its own for an alternate fire on its own button).
UCLASS()
class QUILLARK_API UCameraModifier_FocusAim : public UCameraModifier_ZRN
{
	GENERATED_BODY()

public:
	virtual void PreProcessCamera(AActor* ViewTarget, float DeltaTime) override;
	virtual bool ShouldBeEnabled(AActor* ViewTarget) const override;
	virtual bool ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV) override;
	virtual void EnableModifier() override;

	UPROPERTY(Transient)
	TWeakObjectPtr<APlayerCharacter> PlayerCharacter;

private:
	const FFocusAimCameraSettings* FindSettings() const;
	bool IsAltFireOnButton() const;
};
