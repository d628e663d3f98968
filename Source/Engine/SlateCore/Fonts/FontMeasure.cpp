#include "Fonts/FontMeasure.h"

#include "Fonts/SlateFontInfo.h"

FVector2D FSlateFontMeasure::Measure(const FString& Text, float FontSize)
{
	int32 Lines = 1;
	int32 LineCharacters = 0;
	int32 WidestLine = 0;
	for (const TCHAR C : Text)
	{
		if (C == TEXT('\n'))
		{
			++Lines;
			LineCharacters = 0;
			continue;
		}
		// UTF-8 continuation bytes belong to the character before them.
		if ((static_cast<unsigned char>(C) & 0xC0) != 0x80)
		{
			++LineCharacters;
			WidestLine = FMath::Max(WidestLine, LineCharacters);
		}
	}
	return FVector2D(WidestLine * AdvanceFactor * FontSize, Text.IsEmpty() ? 0.f : Lines * LineHeightFactor * FontSize);
}

FVector2D FSlateFontMeasure::Measure(const FString& Text, const FSlateFontInfo& Font, float FontScale)
{
	return Measure(Text, Font.Size * FontScale);
}

float FSlateFontMeasure::GetMaxCharacterHeight(const FSlateFontInfo& Font, float FontScale)
{
	return LineHeightFactor * Font.Size * FontScale;
}
