#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ZRNScreenWidget.generated.h"

class APlayerController;

// A screen of the screen stack: a menu or an overlay that the screen manager shows. Headless a
// screen has no widget tree; its class is what the game asks about.
UCLASS(Blueprintable)
class ZRNSCREEN_API UZRNScreenWidget : public UObject
{
	GENERATED_BODY()

public:
	// The player the screen was made for; null for one made for nobody in particular.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Screen")
	APlayerController* OwningPlayer = nullptr;
};
