#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "CorvainTutorialWidget.generated.h"

// A tutorial the HUD queues and shows in turn. Only its class so far: content makes them.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainTutorialWidget : public UObject
{
	GENERATED_BODY()
};
