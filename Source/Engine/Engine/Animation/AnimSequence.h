#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimSequenceBase.h"
#include "AnimSequence.generated.h"

// A plain animation sequence.
UCLASS(BlueprintType)
class ENGINE_API UAnimSequence : public UAnimSequenceBase
{
	GENERATED_BODY()
};
