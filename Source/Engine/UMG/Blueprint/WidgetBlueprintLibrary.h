#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Templates/SubclassOf.h"
#include "WidgetBlueprintLibrary.generated.h"

class APlayerController;
class UUserWidget;
class UWidget;

UCLASS()
class UMG_API UWidgetBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Widget", meta = (WorldContext = "WorldContextObject"))
	static UUserWidget* Create(UObject* WorldContextObject, TSubclassOf<UUserWidget> WidgetType, APlayerController* OwningPlayer);

	// The player's input to the widgets only (focus on InWidgetToFocus when given).
	static void SetInputMode_UIOnlyEx(APlayerController* PlayerController, UWidget* InWidgetToFocus = nullptr, EMouseLockMode InMouseLockMode = EMouseLockMode::DoNotLock);
	// The player's input to the focused widget first, then the game.
	static void SetInputMode_GameAndUIEx(APlayerController* PlayerController, UWidget* InWidgetToFocus = nullptr, EMouseLockMode InMouseLockMode = EMouseLockMode::DoNotLock, bool bHideCursorDuringCapture = true);
	// The player's input to the game: no widget keeps its focus.
	UFUNCTION(BlueprintCallable, Category = "Input")
	static void SetInputMode_GameOnly(APlayerController* PlayerController);
	// Every user's focus back to the game.
	UFUNCTION(BlueprintCallable, Category = "Input")
	static void SetFocusToGameViewport();
};
