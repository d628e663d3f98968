#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "PanelWidget.generated.h"

class UPanelSlot;

/**
 * A widget that holds children, each through a slot of the panel's slot class. Children are
 * laid out, ticked and drawn in slot order (a canvas by z-order). Adding or removing children
 * from inside a tick or a handler is safe: ticks walk a snapshot and skip children that left.
 */
UCLASS(Abstract)
class UMG_API UPanelWidget : public UWidget
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Panel")
	int32 GetChildrenCount() const { return Slots.Num(); }
	UFUNCTION(BlueprintCallable, Category = "Panel")
	UWidget* GetChildAt(int32 Index) const;
	UFUNCTION(BlueprintCallable, Category = "Panel")
	TArray<UWidget*> GetAllChildren() const;
	UFUNCTION(BlueprintCallable, Category = "Panel")
	int32 GetChildIndex(const UWidget* Content) const;
	UFUNCTION(BlueprintCallable, Category = "Panel")
	bool HasChild(UWidget* Content) const { return GetChildIndex(Content) != INDEX_NONE; }

	// Adds the widget as the last child (taking it out of any other panel first); the slot, or
	// null for no widget, the panel itself, or a full single-child panel.
	UFUNCTION(BlueprintCallable, Category = "Panel")
	UPanelSlot* AddChild(UWidget* Content);
	UFUNCTION(BlueprintCallable, Category = "Panel")
	bool RemoveChildAt(int32 Index);
	UFUNCTION(BlueprintCallable, Category = "Panel")
	bool RemoveChild(UWidget* Content);
	UFUNCTION(BlueprintCallable, Category = "Panel")
	void ClearChildren();
	UFUNCTION(BlueprintCallable, Category = "Panel")
	bool HasAnyChildren() const { return Slots.Num() > 0; }

	bool CanHaveMultipleChildren() const { return bCanHaveMultipleChildren; }
	const TArray<UPanelSlot*>& GetSlots() const { return Slots; }

	virtual void ReleaseSlateResources(bool bReleaseChildren) override;
	virtual void SynchronizeProperties() override;
	virtual void LayoutChildrenDesiredSize(float LayoutScale) override;
	virtual void TickChildren(double CurrentTime, float DeltaTime) override;
	virtual void PaintChildren(FSlateWindowElementList& OutDrawElements, float Opacity) const override;

	// The layout helpers for panels' arrangements.
	static void ArrangeChildOf(UWidget* Child, const FGeometry& ParentGeometry, const FVector2D& LocalOffset, const FVector2D& LocalSize, FHittestGrid& Grid, bool bChildrenMayHit) { ArrangeChild(Child, ParentGeometry, LocalOffset, LocalSize, Grid, bChildrenMayHit); }
	static FVector2D ChildDesiredSizeOf(const UWidget* Child) { return ChildDesiredSize(Child); }

	// Slot changes outside a paint-only scope (see FSlotOverrideInvalidateReasonPaintOnlyScoped).
	int32 GetLayoutInvalidationCount() const { return LayoutInvalidations; }
	int32 GetPaintInvalidationCount() const { return PaintInvalidations; }
	void InvalidateFromSlot(bool bPaintOnly) { ++(bPaintOnly ? PaintInvalidations : LayoutInvalidations); }

protected:
	virtual UClass* GetSlotClass() const;
	virtual void OnSlotAdded(UPanelSlot* InSlot) {}
	virtual void OnSlotRemoved(UPanelSlot* InSlot) {}
	virtual TSharedRef<SWidget> RebuildWidget() override;

	// Arranges one child in a box of this panel's geometry (local offset and size).
	static void ArrangeChild(UWidget* Child, const FGeometry& ParentGeometry, const FVector2D& LocalOffset, const FVector2D& LocalSize, FHittestGrid& Grid, bool bChildrenMayHit);
	// The child's desired size, zero while it has no Slate widget or is collapsed.
	static FVector2D ChildDesiredSize(const UWidget* Child);

	UPROPERTY()
	TArray<UPanelSlot*> Slots;

	bool bCanHaveMultipleChildren = true;

private:
	void TakeChildWidget(UPanelSlot* InSlot);

	int32 LayoutInvalidations = 0;
	int32 PaintInvalidations = 0;
};
