#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "SceneCaptureComponent2D.generated.h"

class UPrimitiveComponent;
class UTextureRenderTarget2D;

UENUM(BlueprintType)
enum class ESceneCapturePrimitiveRenderMode : uint8
{
	PRM_LegacySceneCapture = 0,
	PRM_RenderScenePrimitives = 1,
	// Only the components of ShowOnlyComponents are drawn.
	PRM_UseShowOnlyList = 2,
};

// The parts of the scene a capture draws; all on by default, as in a game view.
USTRUCT(BlueprintType)
struct ENGINE_API FSceneCaptureShowFlags
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ShowFlags")
	bool bAtmosphere = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ShowFlags")
	bool bBloom = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ShowFlags")
	bool bFog = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ShowFlags")
	bool bMotionBlur = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ShowFlags")
	bool bDynamicShadows = true;
};

/**
 * A camera that draws the scene into a render target. Headless, nothing is drawn: the capture
 * keeps its target, field of view, which primitives it draws (the render mode and the show-only
 * list, held weakly, so a destroyed component drops out) and its show flags.
 */
UCLASS(ClassGroup = Rendering, meta = (BlueprintSpawnableComponent))
class ENGINE_API USceneCaptureComponent2D : public USceneComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SceneCapture")
	ESceneCapturePrimitiveRenderMode PrimitiveRenderMode = ESceneCapturePrimitiveRenderMode::PRM_RenderScenePrimitives;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SceneCapture")
	TArray<TWeakObjectPtr<UPrimitiveComponent>> ShowOnlyComponents;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SceneCapture")
	FSceneCaptureShowFlags ShowFlags;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SceneCapture")
	UTextureRenderTarget2D* TextureTarget = nullptr;
	// Degrees.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SceneCapture")
	float FOVAngle = 90.f;

	// The engine's own form: appends every primitive of the actor, repeats and all.
	UFUNCTION(BlueprintCallable, Category = "SceneCapture")
	void ShowOnlyActorComponents(AActor* InActor);
	UFUNCTION(BlueprintCallable, Category = "SceneCapture")
	void ShowOnlyComponent(UPrimitiveComponent* InComponent);
	UFUNCTION(BlueprintCallable, Category = "SceneCapture")
	void ClearShowOnlyComponents() { ShowOnlyComponents.Reset(); }
};
