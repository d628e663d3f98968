#pragma once

#include "CoreMinimal.h"
#include "Subsystems/WorldSubsystem.h"
#include "UObject/WeakObjectPtr.h"
#include "FloraWorldSubsystem.generated.h"

class UVegetationDisplacementManagerComponent;

// The flora plug-in's per-world registry: the displacement manager that began play.
UCLASS()
class UFloraWorldSubsystem : public UWorldSubsystem
{
	GENERATED_BODY()

public:
	TWeakObjectPtr<UVegetationDisplacementManagerComponent> DisplacementManager;
};
