/*
 * Rasterizes one line of text into a coverage map, places it by its advance and line height, and
 * blends it pixel by pixel into the render target's own array.
 */
#include "Engine/Canvas.h"

#include "Engine/Font.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Fonts/FontRasterizer.h"

#include <cmath>

void UCanvas::DrawText(UFont* Font, const FString& Text, FVector2D Position, int32 PixelSize, const FLinearColor& Color, bool bCentreX, bool bCentreY)
{
	if (Font == nullptr || Target == nullptr || Text.IsEmpty())
	{
		return;
	}
	FFontRasterizer::FLine Line;
	if (!Font->GetRasterizer().RasterizeLine(Text, PixelSize, Line))
	{
		return;
	}
	const int32 Left = static_cast<int32>(std::lround(Position.X - (bCentreX ? Line.Advance * 0.5 : 0.0)));
	const int32 Top = static_cast<int32>(std::lround(Position.Y - (bCentreY ? Line.Height * 0.5 : 0.0)));
	const FColor Ink = Color.ToFColor(true);
	TArray<FColor>& Pixels = Target->GetPixels();
	const int32 SizeX = Target->SizeX;
	const int32 SizeY = Target->SizeY;
	// The index TargetY * SizeX + TargetX below holds only when the array matches the target's
	// size, so a mismatch draws nothing.
	if (Pixels.Num() != SizeX * SizeY)
	{
		return;
	}
	for (int32 Y = 0; Y < Line.Height; ++Y)
	{
		const int32 TargetY = Top + Y;
		for (int32 X = 0; X < Line.Width; ++X)
		{
			const int32 TargetX = Left + X;
			const uint8 Coverage = Line.Coverage[Y * Line.Width + X];
			if (Coverage == 0 || TargetX < 0 || TargetX >= SizeX || TargetY < 0 || TargetY >= SizeY)
			{
				continue;
			}
			FColor& Pixel = Pixels[TargetY * SizeX + TargetX];
			// Adding 127 rounds to the nearest value: Under 0, Over 255 and Coverage 128 give
			// 32767 / 255 = 128. Color's alpha plays no part.
			const auto Blend = [Coverage](uint8 Under, uint8 Over) { return static_cast<uint8>((Under * (255 - Coverage) + Over * Coverage + 127) / 255); };
			Pixel.R = Blend(Pixel.R, Ink.R);
			Pixel.G = Blend(Pixel.G, Ink.G);
			Pixel.B = Blend(Pixel.B, Ink.B);
			Pixel.A = 255;
		}
	}
}
