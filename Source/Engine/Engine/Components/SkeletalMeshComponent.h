#pragma once

#include "CoreMinimal.h"
#include "Components/MeshComponent.h"
#include "SkeletalMeshComponent.generated.h"

// A skinned mesh; animation comes later.
UCLASS(ClassGroup = (Engine))
class ENGINE_API USkeletalMeshComponent : public UMeshComponent
{
	GENERATED_BODY()

public:
	USkeletalMeshComponent();
	explicit USkeletalMeshComponent(const FObjectInitializer& ObjectInitializer);
};
