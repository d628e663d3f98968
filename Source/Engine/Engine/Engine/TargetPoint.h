#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "TargetPoint.generated.h"

// A placed point in a level that scripts refer to (markers, path points); it only has a place.
UCLASS()
class ENGINE_API ATargetPoint : public AActor
{
	GENERATED_BODY()

public:
	ATargetPoint();
};
