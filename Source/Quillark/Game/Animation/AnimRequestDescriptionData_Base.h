#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "AnimRequestDescriptionData_Base.generated.h"

// Content's description of an animation request; identifies the request to its source.
UCLASS(Blueprintable, BlueprintType, EditInlineNew)
class QUILLARK_API UAnimRequestDescriptionData_Base : public UObject
{
	GENERATED_BODY()
};
