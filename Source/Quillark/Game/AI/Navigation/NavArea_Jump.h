#pragma once

#include "CoreMinimal.h"
#include "NavAreas/NavArea.h"
#include "NavArea_Jump.generated.h"

// Ground an enemy crosses by jumping: the class itself is the mark, content reads it off a link's area.
UCLASS()
class QUILLARK_API UNavArea_Jump : public UNavArea
{
	GENERATED_BODY()
};
