#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Engine/Scene.h"
#include "CameraComponent.generated.h"

// A camera's point of view: its transform and horizontal field of view. A camera manager whose
// view target has one sees through it.
UCLASS(ClassGroup = (Camera), meta = (BlueprintSpawnableComponent))
class ENGINE_API UCameraComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UCameraComponent();
	explicit UCameraComponent(const FObjectInitializer& ObjectInitializer);

	// Degrees.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CameraSettings")
	float FieldOfView = 90.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CameraSettings")
	FPostProcessSettings PostProcessSettings;

	UFUNCTION(BlueprintCallable, Category = "Camera")
	virtual void SetFieldOfView(float InFieldOfView) { FieldOfView = InFieldOfView; }
};
