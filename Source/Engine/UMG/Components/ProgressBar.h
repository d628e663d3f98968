/*
 * Declares a leaf widget that holds a percent, a fill direction, a fill colour and a background
 * brush. The setters only store values, and PaintSelf reads them afresh on each paint.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Styling/SlateBrush.h"
#include "ProgressBar.generated.h"

UENUM(BlueprintType)
namespace EProgressBarFillType
{
	enum Type : int
	{
		LeftToRight,
		RightToLeft,
		FillFromCenter,
		TopToBottom,
		BottomToTop,
	};
}

// A bar filled to its percent (0 to 1) in the fill colour.
UCLASS()
class UMG_API UProgressBar : public UWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Progress")
	float Percent = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Progress")
	TEnumAsByte<EProgressBarFillType::Type> BarFillType = EProgressBarFillType::LeftToRight;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FLinearColor FillColorAndOpacity = FLinearColor::White;

	// Supplies two things: its ImageSize is the bar's desired size, and its tint is the colour of
	// the bar element itself, apart from the fill colour.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FSlateBrush BackgroundImage;

	UFUNCTION(BlueprintCallable, Category = "Progress")
	float GetPercent() const { return Percent; }
	// Stored unclamped, so SetPercent(1.5) reads back as 1.5 while the painted fill is held to 1.
	UFUNCTION(BlueprintCallable, Category = "Progress")
	void SetPercent(float InPercent) { Percent = InPercent; }
	UFUNCTION(BlueprintCallable, Category = "Progress")
	void SetFillColorAndOpacity(FLinearColor InColor) { FillColorAndOpacity = InColor; }

	virtual FVector2D LayoutDesiredSize(float LayoutScale) const override;
	virtual void PaintSelf(FSlateWindowElementList& OutDrawElements, float Opacity) const override;
};
