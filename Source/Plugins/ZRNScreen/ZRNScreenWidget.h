#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ZRNScreenWidget.generated.h"

// A screen of the screen stack: a menu or an overlay that the screen manager shows. Headless a
// screen has no widget tree; its class is what the game asks about.
UCLASS(Blueprintable)
class ZRNSCREEN_API UZRNScreenWidget : public UObject
{
	GENERATED_BODY()
};
