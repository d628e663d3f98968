#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "CanvasPanel.generated.h"

class UCanvasPanelSlot;

// Children placed by anchors, offsets and alignment (UCanvasPanelSlot), drawn by z-order.
UCLASS()
class UMG_API UCanvasPanel : public UPanelWidget
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Canvas Panel")
	UCanvasPanelSlot* AddChildToCanvas(UWidget* Content);

	virtual FVector2D LayoutDesiredSize(float LayoutScale) const override;
	virtual void LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit) override;
	virtual void PaintChildren(FSlateWindowElementList& OutDrawElements, float Opacity) const override;

protected:
	virtual UClass* GetSlotClass() const override;

private:
	// Slot indices by z-order then add order, kept from frame to frame.
	void SortByZOrder() const;
	mutable TArray<int32> PaintOrder;
};
