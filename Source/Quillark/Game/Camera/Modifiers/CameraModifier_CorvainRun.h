#pragma once

#include "CoreMinimal.h"
#include "CameraModifier_ZRN.h"
#include "CameraModifier_CorvainRun.generated.h"

class UCurveFloat;

// On while the player runs on the ground without aiming or vaulting: the camera follows the
// motion of a mesh socket relative to where it rests while standing, in proportion to speed.
UCLASS()
class QUILLARK_API UCameraModifier_CorvainRun : public UCameraModifier_ZRN
{
	GENERATED_BODY()

public:
	virtual bool ShouldBeEnabled(AActor* ViewTarget) const override;
	virtual bool ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV) override;

	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	FName CameraReferenceSocketName;
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	UCurveFloat* OffsetCurve = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	float OffsetMultiplier = 0.f;

	FVector RestSocketOffset = FVector::ZeroVector;
};
