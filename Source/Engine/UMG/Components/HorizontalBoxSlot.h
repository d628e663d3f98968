#pragma once

#include "CoreMinimal.h"
#include "Components/PanelSlot.h"
#include "Components/SlateWrapperTypes.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"
#include "HorizontalBoxSlot.generated.h"

// A child of a horizontal box: padding, alignment and its share of the width.
UCLASS()
class UMG_API UHorizontalBoxSlot : public UPanelSlot
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	FMargin Padding;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	TEnumAsByte<EHorizontalAlignment> HorizontalAlignment = HAlign_Fill;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	TEnumAsByte<EVerticalAlignment> VerticalAlignment = VAlign_Fill;

	// Automatic (its desired width) or a share of the width left (Fill).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	FSlateChildSize Size = FSlateChildSize(ESlateSizeRule::Automatic);

	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetSize(FSlateChildSize InSize);

	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetPadding(FMargin InPadding);
	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment);
	UFUNCTION(BlueprintCallable, Category = "Layout")
	void SetVerticalAlignment(EVerticalAlignment InVerticalAlignment);
};
