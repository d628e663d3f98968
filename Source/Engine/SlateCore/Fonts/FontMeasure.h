#pragma once

#include "CoreMinimal.h"

struct FSlateFontInfo;

/**
 * Text measured by a fixed metric, as nothing rasterises glyphs here: each character advances
 * 0.6 times the font size, each line is 1.2 times the size high. Lines break at '\n' only.
 */
class SLATECORE_API FSlateFontMeasure
{
public:
	static constexpr float AdvanceFactor = 0.6f;
	static constexpr float LineHeightFactor = 1.2f;

	static FVector2D Measure(const FString& Text, const FSlateFontInfo& Font, float FontScale = 1.f);
	static FVector2D Measure(const FString& Text, float FontSize);
	static float GetMaxCharacterHeight(const FSlateFontInfo& Font, float FontScale = 1.f);
};
