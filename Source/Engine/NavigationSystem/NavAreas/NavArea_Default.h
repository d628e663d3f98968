#pragma once

#include "CoreMinimal.h"
#include "NavAreas/NavArea.h"
#include "NavArea_Default.generated.h"

// Ordinary walkable ground: what the mesh is made of unless something says otherwise.
UCLASS(Config = Engine)
class NAVIGATIONSYSTEM_API UNavArea_Default : public UNavArea
{
	GENERATED_BODY()

public:
	UNavArea_Default();
	explicit UNavArea_Default(const FObjectInitializer& ObjectInitializer);
};
