#pragma once

#include "CoreMinimal.h"
#include "Components/SceneCaptureComponent2D.h"
#include "MapCaptureComponent.generated.h"

class AActor;
class UPrimitiveComponent;

// A map screen's capture: it draws only what it is told to show, and never the same component
// twice however often content asks; the view's haze and lens effects are off, as a map wants.
UCLASS(ClassGroup = Rendering, meta = (BlueprintSpawnableComponent))
class QUILLARK_API UMapCaptureComponent : public USceneCaptureComponent2D
{
	GENERATED_BODY()

public:
	UMapCaptureComponent();

	// Switches to the show-only list and adds each primitive of the actor not in it yet.
	void ShowOnlyActorComponentsUnique(AActor* InActor);
	// Adds the primitive when it is not in the list yet; the render mode stays as it is.
	void ShowOnlyComponentUnique(UPrimitiveComponent* InComponent);
};
