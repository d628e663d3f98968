#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "AnimRequestRuntimeData_Base.generated.h"

// Data a character keeps per runtime data class for the animation requests that read it.
UCLASS(Blueprintable, BlueprintType)
class QUILLARK_API UAnimRequestRuntimeData_Base : public UObject
{
	GENERATED_BODY()
};
