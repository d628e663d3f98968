#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "WidgetLayoutLibrary.generated.h"

class UCanvasPanelSlot;
class UWidget;

UCLASS()
class UMG_API UWidgetLayoutLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// The game viewport's DPI scale (1 without a viewport).
	UFUNCTION(BlueprintPure, Category = "Viewport", meta = (WorldContext = "WorldContextObject"))
	static float GetViewportScale(const UObject* WorldContextObject);
	// The game viewport's size in pixels (0 x 0 without a viewport).
	UFUNCTION(BlueprintPure, Category = "Viewport", meta = (WorldContext = "WorldContextObject"))
	static FVector2D GetViewportSize(UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Slot")
	static UCanvasPanelSlot* SlotAsCanvasSlot(UWidget* Widget);
	// Takes every user widget off the game viewport.
	UFUNCTION(BlueprintCallable, Category = "Viewport", meta = (WorldContext = "WorldContextObject"))
	static void RemoveAllWidgets(UObject* WorldContextObject);
};
