#pragma once

#include "CoreMinimal.h"
#include "UI/HUDLabelWidget.h"
#include "CollectibleLabelWidget.generated.h"

// The label content of pickups and other interactables: a prompt and a sub-prompt (content
// draws them).
UCLASS(Blueprintable)
class QUILLARK_API UCollectibleLabelWidget : public UHUDLabelWidget
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Label")
	void SetPrompt(const FText& Text, bool bCanInteract);
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Label")
	void SetSubPrompt(const FText& Text, bool bCanInteract);
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Label")
	void SetSubPromptVisibility(bool bEnable);

	// Where the input-mode hint goes: from the right edge by the pivot, less what the widget
	// overhangs the screen's middle, less 50.
	UFUNCTION(BlueprintPure, Category = "Label")
	static float SetupInputMode(float ScreenWidth, float WidgetPivot, float WidgetWidth);
};
