#pragma once

#include "CoreMinimal.h"
#include "NavAreas/NavArea.h"
#include "NavArea_Null.generated.h"

// Ground nothing walks: its polygons are left out of the mesh.
UCLASS(Config = Engine)
class NAVIGATIONSYSTEM_API UNavArea_Null : public UNavArea
{
	GENERATED_BODY()

public:
	UNavArea_Null();
	explicit UNavArea_Null(const FObjectInitializer& ObjectInitializer);

private:
	void SetUpArea();
};
