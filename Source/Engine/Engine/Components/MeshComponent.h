#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "MeshComponent.generated.h"

// A primitive drawn from a mesh; nothing is drawn by this engine.
UCLASS(ClassGroup = (Engine))
class ENGINE_API UMeshComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	UMeshComponent();
	explicit UMeshComponent(const FObjectInitializer& ObjectInitializer);
};
