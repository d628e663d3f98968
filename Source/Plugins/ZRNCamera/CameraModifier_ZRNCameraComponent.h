#pragma once

#include "CoreMinimal.h"
#include "CameraModifier_ZRN.h"
#include "UObject/WeakObjectPtr.h"
#include "CameraModifier_ZRNCameraComponent.generated.h"

class UZRNCameraComponent;

// The modifier a registered camera component runs: its settings' camera data with the blend
// alpha, while the component lives.
UCLASS()
class ZRNCAMERA_API UCameraModifier_ZRNCameraComponent : public UCameraModifier_ZRN
{
	GENERATED_BODY()

public:
	virtual bool ShouldBeEnabled(AActor* ViewTarget) const override;
	virtual bool ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV) override;

	UZRNCameraComponent* GetCameraComponent() const { return CameraComponent.Get(); }
	void SetCameraComponent(UZRNCameraComponent* InCameraComponent) { CameraComponent = InCameraComponent; }

private:
	TWeakObjectPtr<UZRNCameraComponent> CameraComponent;
};
