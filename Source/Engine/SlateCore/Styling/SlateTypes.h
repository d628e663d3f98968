#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Layout/Margin.h"
#include "Styling/SlateBrush.h"
#include "Styling/SlateColor.h"
#include "SlateTypes.generated.h"

// How a text is drawn: its font, colour and shadow.
USTRUCT(BlueprintType)
struct SLATECORE_API FTextBlockStyle
{
	GENERATED_BODY()

	FTextBlockStyle& SetFont(const FSlateFontInfo& InFont) { Font = InFont; return *this; }
	FTextBlockStyle& SetColorAndOpacity(const FSlateColor& InColor) { ColorAndOpacity = InColor; return *this; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FSlateFontInfo Font;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FSlateColor ColorAndOpacity;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FVector2D ShadowOffset = FVector2D(0.f, 0.f);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FLinearColor ShadowColorAndOpacity = FLinearColor::Black;
};

// A button's brushes for each of its states, and the padding of its content unpressed and pressed.
USTRUCT(BlueprintType)
struct SLATECORE_API FButtonStyle
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FSlateBrush Normal;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FSlateBrush Hovered;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FSlateBrush Pressed;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FSlateBrush Disabled;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FMargin NormalPadding;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FMargin PressedPadding;
};

// A hyperlink: the button under its text, the text's style and its padding.
USTRUCT(BlueprintType)
struct SLATECORE_API FHyperlinkStyle
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FButtonStyle UnderlineStyle;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FTextBlockStyle TextStyle;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FMargin Padding;
};
