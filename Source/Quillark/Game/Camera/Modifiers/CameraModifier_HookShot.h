#pragma once

#include "CoreMinimal.h"
#include "CameraModifier_ZRN.h"
#include "CameraModifier_HookShot.generated.h"

// On while the filmed player hook-shots, until the hook shot's phase reaches ReleasePhase.
UCLASS()
class QUILLARK_API UCameraModifier_HookShot : public UCameraModifier_ZRN
{
	GENERATED_BODY()

public:
	virtual bool ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV) override;
	virtual bool ShouldBeEnabled(AActor* ViewTarget) const override;

	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	float ReleasePhase = 0.8f;
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	FZRNCameraData CameraData;
};
