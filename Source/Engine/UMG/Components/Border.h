/*
 * Declares a single-child panel that draws a brush behind its content. The brush setters only
 * store values, which painting reads later; padding is forwarded to the content's slot instead.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/ContentWidget.h"
#include "Styling/SlateBrush.h"
#include "Border.generated.h"

// A brush behind its content, which sits inside the slot's padding.
UCLASS()
class UMG_API UBorder : public UContentWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FSlateBrush Background;

	// Multiplied with the brush's tint at paint time, so white leaves the tint unchanged.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FLinearColor BrushColor = FLinearColor::White;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FLinearColor ContentColorAndOpacity = FLinearColor::White;

	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetBrush(const FSlateBrush& InBrush) { Background = InBrush; }
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetBrushColor(FLinearColor InBrushColor) { BrushColor = InBrushColor; }
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetContentColorAndOpacity(FLinearColor InContentColorAndOpacity) { ContentColorAndOpacity = InContentColorAndOpacity; }
	// The border keeps no padding of its own, so call this after setting the content.
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetPadding(FMargin InPadding);

	virtual FVector2D LayoutDesiredSize(float LayoutScale) const override;
	virtual void LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit) override;
	virtual void PaintSelf(FSlateWindowElementList& OutDrawElements, float Opacity) const override;

protected:
	// Has to match the type that sizing casts the content slot to, as a failed cast counts as no
	// content.
	virtual UClass* GetSlotClass() const override;
};
