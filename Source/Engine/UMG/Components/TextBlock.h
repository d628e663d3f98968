/*
 * Declares a text widget whose setters only store values. Nothing has to be pushed to the Slate
 * widget, because measuring and painting read the fields afresh.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Fonts/SlateFontInfo.h"
#include "Styling/SlateColor.h"
#include "Types/SlateEnums.h"
#include "TextBlock.generated.h"

// A text in one font and colour, sized by the fixed font metric.
UCLASS()
class UMG_API UTextBlock : public UWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Content")
	FText Text;

	// Resolved to a plain colour only when painting, and without effect on the measured size.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FSlateColor ColorAndOpacity;

	// Used by both measuring and painting, so a new font can change the desired size as well as
	// the look.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FSlateFontInfo Font;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	TEnumAsByte<ETextJustify::Type> Justification = ETextJustify::Left;

	UFUNCTION(BlueprintCallable, Category = "Widget")
	FText GetText() const { return Text; }
	// Virtual, so a derived widget can react when its text is replaced.
	UFUNCTION(BlueprintCallable, Category = "Widget")
	virtual void SetText(FText InText) { Text = InText; }
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetColorAndOpacity(FSlateColor InColorAndOpacity) { ColorAndOpacity = InColorAndOpacity; }
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetFont(FSlateFontInfo InFontInfo) { Font = InFontInfo; }
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetJustification(ETextJustify::Type InJustification) { Justification = InJustification; }

	virtual FVector2D LayoutDesiredSize(float LayoutScale) const override;
	virtual void PaintSelf(FSlateWindowElementList& OutDrawElements, float Opacity) const override;
};
