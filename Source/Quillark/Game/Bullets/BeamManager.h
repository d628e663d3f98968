#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "BeamManager.generated.h"

// The world's pool of beams.
UCLASS()
class QUILLARK_API ABeamManager : public AActor
{
	GENERATED_BODY()

public:
	// The first actor of this class in the context object's world, or null.
	static ABeamManager* Get(const UObject* WorldContextObject);
};
