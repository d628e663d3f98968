#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "AnimMetaData.generated.h"

// Data content attaches to an animation or to one of a montage's sections; the game derives its
// own kinds and reads them back by class.
UCLASS(Abstract, Blueprintable, EditInlineNew)
class ENGINE_API UAnimMetaData : public UObject
{
	GENERATED_BODY()
};
