#pragma once

#include "CoreMinimal.h"
#include "SlateColor.generated.h"

// A colour as a style names it. Styles here give their colour outright (there is no style
// sheet whose foreground colour a widget could inherit).
USTRUCT(BlueprintType)
struct SLATECORE_API FSlateColor
{
	GENERATED_BODY()

	FSlateColor() = default;
	FSlateColor(const FLinearColor& InColor)
		: SpecifiedColor(InColor)
	{
	}

	const FLinearColor& GetSpecifiedColor() const { return SpecifiedColor; }

	bool operator==(const FSlateColor& Other) const { return SpecifiedColor == Other.SpecifiedColor; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Color")
	FLinearColor SpecifiedColor = FLinearColor::White;
};
