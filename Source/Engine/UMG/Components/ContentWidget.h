#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "ContentWidget.generated.h"

// A panel of one child, its content.
UCLASS(Abstract)
class UMG_API UContentWidget : public UPanelWidget
{
	GENERATED_BODY()

public:
	UContentWidget();

	UFUNCTION(BlueprintCallable, Category = "Panel")
	UWidget* GetContent() const { return GetChildAt(0); }
	// Replaces the content; the new slot, or null for no widget.
	UFUNCTION(BlueprintCallable, Category = "Panel")
	UPanelSlot* SetContent(UWidget* Content);
	UPanelSlot* GetContentSlot() const { return Slots.Num() > 0 ? Slots[0] : nullptr; }
};
