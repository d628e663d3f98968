/*
 * Declares a panel that adds one piece of state, an index, to the children and slots it inherits.
 * The switching calls change the index, and the layout, tick and paint overrides read it on each
 * pass, so a switch moves or removes no child.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "WidgetSwitcher.generated.h"

// Shows one of its children (the active one) over its whole box; the others are not laid out,
// ticked or drawn.
UCLASS()
class UMG_API UWidgetSwitcher : public UPanelWidget
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Switcher")
	int32 GetNumWidgets() const { return GetChildrenCount(); }
	UFUNCTION(BlueprintCallable, Category = "Switcher")
	int32 GetActiveWidgetIndex() const { return ActiveWidgetIndex; }
	// Clamped to the children there are.
	UFUNCTION(BlueprintCallable, Category = "Switcher")
	void SetActiveWidgetIndex(int32 Index);
	UFUNCTION(BlueprintCallable, Category = "Switcher")
	void SetActiveWidget(UWidget* Widget);
	UFUNCTION(BlueprintCallable, Category = "Switcher")
	UWidget* GetActiveWidget() const;
	UFUNCTION(BlueprintCallable, Category = "Switcher")
	UWidget* GetWidgetAtIndex(int32 Index) const { return GetChildAt(Index); }

	virtual FVector2D LayoutDesiredSize(float LayoutScale) const override;
	virtual void LayoutChildrenDesiredSize(float LayoutScale) override;
	virtual void LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit) override;
	virtual void TickChildren(double CurrentTime, float DeltaTime) override;
	virtual void PaintChildren(FSlateWindowElementList& OutDrawElements, float Opacity) const override;

protected:
	virtual UClass* GetSlotClass() const override;
	// Clamps the index again: once two children are counted, index 2 becomes 1.
	virtual void OnSlotRemoved(UPanelSlot* InSlot) override;

	// Editable, so a value set in the editor does not pass through the clamp in
	// SetActiveWidgetIndex; readers must allow for an index with no child.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Switcher")
	int32 ActiveWidgetIndex = 0;
};
