#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Engine/Scene.h"
#include "CameraComponent.generated.h"

UENUM(BlueprintType)
namespace ECameraProjectionMode
{
	enum Type
	{
		Perspective,
		Orthographic,
	};
}

// A camera's point of view: its transform, projection (perspective with a horizontal field of
// view, or orthographic with a width in world units) and post-processing. A camera manager whose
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
	TEnumAsByte<ECameraProjectionMode::Type> ProjectionMode = ECameraProjectionMode::Perspective;

	// World units across the view in orthographic projection.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CameraSettings")
	float OrthoWidth = 512.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "CameraSettings")
	FPostProcessSettings PostProcessSettings;

	UFUNCTION(BlueprintCallable, Category = "Camera")
	void SetProjectionMode(ECameraProjectionMode::Type InProjectionMode) { ProjectionMode = InProjectionMode; }
	UFUNCTION(BlueprintCallable, Category = "Camera")
	void SetOrthoWidth(float InOrthoWidth) { OrthoWidth = InOrthoWidth; }

	UFUNCTION(BlueprintCallable, Category = "Camera")
	virtual void SetFieldOfView(float InFieldOfView) { FieldOfView = InFieldOfView; }
};
