#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "Types/SlateEnums.h"
#include "ScrollBox.generated.h"

// Children one after another along the orientation, scrolled by an offset (local units).
UCLASS()
class UMG_API UScrollBox : public UPanelWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Scroll")
	TEnumAsByte<EOrientation> Orientation = Orient_Vertical;

	UFUNCTION(BlueprintCallable, Category = "Widget")
	float GetScrollOffset() const { return ScrollOffset; }
	// Clamped between the start and the end of the content.
	UFUNCTION(BlueprintCallable, Category = "Widget")
	void SetScrollOffset(float NewScrollOffset);
	UFUNCTION(BlueprintCallable, Category = "Widget")
	float GetScrollOffsetOfEnd() const;
	UFUNCTION(BlueprintCallable, Category = "Widget")
	void ScrollToStart() { SetScrollOffset(0.f); }
	UFUNCTION(BlueprintCallable, Category = "Widget")
	void ScrollToEnd() { SetScrollOffset(GetScrollOffsetOfEnd()); }
	// Scrolls the least that shows the widget (one of the children or below them) with Padding
	// around it; nothing for a widget not in the box. Scrolling is immediate (bAnimateScroll
	// has no frames to animate over here).
	UFUNCTION(BlueprintCallable, Category = "Widget")
	void ScrollWidgetIntoView(UWidget* WidgetToFind, bool bAnimateScroll = true, float Padding = 0.f);

	virtual FVector2D LayoutDesiredSize(float LayoutScale) const override;
	virtual void LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit) override;
	virtual FReply HandleMouseWheel(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;

	// How far one wheel step scrolls.
	static constexpr float WheelScrollAmount = 32.f;

protected:
	virtual UClass* GetSlotClass() const override;

private:
	float ContentLength() const;

	float ScrollOffset = 0.f;
	float ViewLength = 0.f;
};
