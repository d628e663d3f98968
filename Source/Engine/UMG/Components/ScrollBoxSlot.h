/*
 * Holds the per-child layout settings that UScrollBox reads when it measures and arranges. Padding
 * counts on all four sides and adds to the scrollable length.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelSlot.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"
#include "ScrollBoxSlot.generated.h"

// A child of a scroll box: padding and alignment across the scrolling direction.
UCLASS()
class UMG_API UScrollBoxSlot : public UPanelSlot
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	FMargin Padding;

	// Read only by a vertical box, where it places the child across the width.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	TEnumAsByte<EHorizontalAlignment> HorizontalAlignment = HAlign_Fill;

	// Read only by a horizontal box, where it places the child across the height.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	TEnumAsByte<EVerticalAlignment> VerticalAlignment = VAlign_Fill;

	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetPadding(FMargin InPadding);
	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment);
	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetVerticalAlignment(EVerticalAlignment InVerticalAlignment);
};
