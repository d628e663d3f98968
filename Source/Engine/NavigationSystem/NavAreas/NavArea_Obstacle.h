#pragma once

#include "CoreMinimal.h"
#include "NavAreas/NavArea.h"
#include "NavArea_Obstacle.generated.h"

// Ground walked only when there is no other way: a very high travel cost.
UCLASS(Config = Engine)
class NAVIGATIONSYSTEM_API UNavArea_Obstacle : public UNavArea
{
	GENERATED_BODY()

public:
	UNavArea_Obstacle();
	explicit UNavArea_Obstacle(const FObjectInitializer& ObjectInitializer);

private:
	void SetUpArea();
};
