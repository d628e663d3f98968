#pragma once

#include "CoreMinimal.h"

/*
 * Turns text into coverage bitmaps with FreeType, from one TrueType face file. A rasteriser that
 * cannot open its face draws nothing (and says so once). Game thread only.
 */
class ENGINE_API FFontRasterizer
{
public:
	// One line of text: coverage 0..255 a pixel, row by row, Width x Height, with the pen's
	// origin on the baseline at (OriginX, Baseline) of the bitmap and the face's line metrics.
	struct FLine
	{
		int32 Width = 0;
		int32 Height = 0;
		TArray<uint8> Coverage;
		// Pixels from the bitmap's top to the baseline, and the pen's total advance.
		int32 Baseline = 0;
		int32 Advance = 0;
		// The face's ascender and descender at the size (the descender is negative).
		int32 Ascender = 0;
		int32 Descender = 0;
	};

	explicit FFontRasterizer(FString InFacePath);
	~FFontRasterizer();
	FFontRasterizer(const FFontRasterizer&) = delete;
	FFontRasterizer& operator=(const FFontRasterizer&) = delete;

	// The line of text at the pixel size (1..512); false without a face.
	bool RasterizeLine(const FString& Text, int32 PixelSize, FLine& Out);
	bool HasFace();
	const FString& GetFacePath() const { return FacePath; }

	// The code points of UTF-8 text; a malformed byte reads as U+FFFD.
	static TArray<uint32> DecodeUtf8(const FString& Text);

private:
	bool OpenFace();

	FString FacePath;
	void* Library = nullptr;
	void* Face = nullptr;
	bool bTriedOpen = false;
};
