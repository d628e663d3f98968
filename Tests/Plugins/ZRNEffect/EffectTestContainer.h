#pragma once

#include "CoreMinimal.h"
#include "EffectContainer.h"
#include "EffectTestContainer.generated.h"

// A container whose class authors a particle effect, as content does.
UCLASS()
class ATestSparkContainer : public AEffectContainer
{
	GENERATED_BODY()

public:
	ATestSparkContainer();
};
