#pragma once

#include "CoreMinimal.h"
#include "CameraModifier_ZRN.h"
#include "CameraModifier_Blueprintable.generated.h"

// The base of the modifiers content extends: it applies CameraData each frame (when
// bUseCameraData), takes the record's own blend times when they are set, initialises itself
// every frame until InitializeModifier succeeds, and hands its events to Blueprint.
UCLASS(Abstract, Blueprintable)
class QUILLARK_API UCameraModifier_Blueprintable : public UCameraModifier_ZRN
{
	GENERATED_BODY()

public:
	virtual bool ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV) override;
	virtual void DisableModifier(bool bImmediate = false) override;
	virtual void EnableModifier() override;
	virtual bool ProcessViewRotation(AActor* ViewTarget, float DeltaTime, FRotator& OutViewRotation, FRotator& OutDeltaRot) override;
	virtual void PreProcessCamera(AActor* ViewTarget, float DeltaTime) override;

	UFUNCTION(BlueprintNativeEvent, Category = "Camera")
	bool InitializeModifier(AActor* ViewTarget);
	virtual bool InitializeModifier_Implementation(AActor* ViewTarget) { return true; }
	UFUNCTION(BlueprintImplementableEvent, Category = "Camera")
	void BlueprintModifierEnabled();
	UFUNCTION(BlueprintImplementableEvent, Category = "Camera")
	void BlueprintModifierDisabled(bool bImmediate);
	UFUNCTION(BlueprintImplementableEvent, Category = "Camera")
	bool BlueprintProcessViewRotation(AActor* ViewTarget, float DeltaTime, FRotator& OutViewRotation, FRotator& OutDeltaRot);

	UPROPERTY(EditAnywhere, Category = "Camera")
	bool bUseCameraData = true;
	UPROPERTY(EditAnywhere, Category = "Camera")
	FZRNCameraData CameraData;
	// What ModifyCamera returns: true stops the modifiers after this one.
	UPROPERTY(EditAnywhere, Category = "Camera")
	bool bDisallowFurtherCameraMods = false;

protected:
	// The base's pre-processing and the initialisation retried until it succeeds.
	void PreProcessAndInitialize(AActor* ViewTarget, float DeltaTime);

	bool bInitialized = false;
};
