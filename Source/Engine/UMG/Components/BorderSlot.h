/*
 * Holds the padding and alignment of a border's content. Padding adds to the border's desired
 * size, while alignment matters only when the content is arranged.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelSlot.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"
#include "BorderSlot.generated.h"

// The content of a border: padding and alignment inside it.
UCLASS()
class UMG_API UBorderSlot : public UPanelSlot
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	FMargin Padding;

	// Fill stretches the content over the padded width instead of keeping its desired width.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	TEnumAsByte<EHorizontalAlignment> HorizontalAlignment = HAlign_Fill;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	TEnumAsByte<EVerticalAlignment> VerticalAlignment = VAlign_Fill;

	// Prefer the setters for changes at run time, since they also invalidate the layout.
	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetPadding(FMargin InPadding);
	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment);
	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetVerticalAlignment(EVerticalAlignment InVerticalAlignment);
};
