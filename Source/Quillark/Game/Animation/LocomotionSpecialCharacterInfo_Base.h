#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "LocomotionSpecialCharacterInfo_Base.generated.h"

// Locomotion data of a special kind that a character keeps for its animation, one per class.
UCLASS(Abstract, Blueprintable, BlueprintType)
class QUILLARK_API ULocomotionSpecialCharacterInfo_Base : public UObject
{
	GENERATED_BODY()
};
