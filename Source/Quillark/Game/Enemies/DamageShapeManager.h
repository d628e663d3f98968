#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "DamageShapeManager.generated.h"

// The world's damage shapes.
UCLASS()
class QUILLARK_API ADamageShapeManager : public AActor
{
	GENERATED_BODY()

public:
	// The first actor of this class in the context object's world, or null.
	static ADamageShapeManager* Get(const UObject* WorldContextObject);
};
