/*
 * Declares a camera modifier that pairs a dash test with one camera record, editable on class
 * defaults but not on single instances.
 */
#pragma once

#include "CoreMinimal.h"
#include "CameraModifier_ZRN.h"
#include "CameraModifier_CorvainDash.generated.h"

// On while the player dashes.
UCLASS()
class QUILLARK_API UCameraModifier_CorvainDash : public UCameraModifier_ZRN
{
	GENERATED_BODY()

public:
	virtual bool ShouldBeEnabled(AActor* ViewTarget) const override;
	virtual bool ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV) override;

	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	FZRNCameraData CameraData;
};
