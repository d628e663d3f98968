// Text on a canvas: FreeType's DejaVu Sans drawn into a render target's pixels, centred where
// asked, clipped to the target, and nothing drawn without a face.
#include "Engine/Canvas.h"
#include "Engine/Font.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Fonts/FontRasterizer.h"
#include "UObject/Package.h"

#include "Process/LibraryInProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
	UTextureRenderTarget2D* BlackTarget(int32 Size)
	{
		UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>(GetTransientPackage());
		Target->ClearColor = FLinearColor::Black;
		Target->InitAutoFormat(Size, Size);
		return Target;
	}

	// The bounds of the pixels with any ink: min x, min y, max x, max y; all -1 for none.
	FIntVector4 InkBounds(const UTextureRenderTarget2D* Target)
	{
		FIntVector4 Bounds(-1, -1, -1, -1);
		for (int32 Y = 0; Y < Target->SizeY; ++Y)
		{
			for (int32 X = 0; X < Target->SizeX; ++X)
			{
				if (Target->GetPixels()[Y * Target->SizeX + X].R == 0)
				{
					continue;
				}
				Bounds.X = Bounds.X < 0 ? X : FMath::Min(Bounds.X, X);
				Bounds.Y = Bounds.Y < 0 ? Y : FMath::Min(Bounds.Y, Y);
				Bounds.Z = FMath::Max(Bounds.Z, X);
				Bounds.W = FMath::Max(Bounds.W, Y);
			}
		}
		return Bounds;
	}

	UTextureRenderTarget2D* Drawn(const FString& Text, FVector2D Where = FVector2D(32, 32), UFont* Font = UFont::GetMediumFont())
	{
		UTextureRenderTarget2D* Target = BlackTarget(64);
		UCanvas* Canvas = NewObject<UCanvas>(GetTransientPackage());
		Canvas->SetRenderTarget(Target);
		Canvas->DrawText(Font, Text, Where, 30, FLinearColor::White, true, true);
		return Target;
	}
}

namespace
{
	// Runs in a process of its own, where nothing has drawn text yet. Exit code 0: every step held.
	[[noreturn]] void CheckFreeTypeOpensAtTheFirstText()
	{
		if (IsLibraryInProcess("libfreetype.so.6"))
		{
			std::_Exit(1);
		}
		if (InkBounds(Drawn(TEXT("B"))).X < 0)
		{
			std::_Exit(2);
		}
		std::_Exit(IsLibraryInProcess("libfreetype.so.6") ? 0 : 3);
	}
}

// FreeType and the libraries it needs stay out of a process that draws no text: the host's start.
TEST(CanvasText, FreeTypeOpensOnlyAtTheFirstTextDrawn)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(CheckFreeTypeOpensAtTheFirstText(), ::testing::ExitedWithCode(0), "");
}

TEST(CanvasText, ALetterIsDrawnWhiteAndCentred)
{
	const UTextureRenderTarget2D* Target = Drawn(TEXT("B"));
	const FIntVector4 Ink = InkBounds(Target);
	ASSERT_GE(Ink.X, 0) << "something is drawn";
	EXPECT_NEAR((Ink.X + Ink.Z) / 2.0, 32.0, 3.0) << "centred across";
	EXPECT_GT(Ink.W - Ink.Y, 15) << "a capital at size 30 is about 20 pixels tall";
	EXPECT_LT(Ink.W - Ink.Y, 30);
	int32 White = 0;
	for (const FColor& Pixel : Target->GetPixels())
	{
		White += Pixel == FColor(255, 255, 255, 255) ? 1 : 0;
		ASSERT_TRUE(Pixel.R == Pixel.G && Pixel.G == Pixel.B) << "white blended over black";
	}
	EXPECT_GT(White, 20);
}

TEST(CanvasText, LettersDifferAndTheCapitalStandsTaller)
{
	const FIntVector4 Capital = InkBounds(Drawn(TEXT("B")));
	const FIntVector4 Small = InkBounds(Drawn(TEXT("e")));
	EXPECT_NE(Drawn(TEXT("B"))->GetPixels(), Drawn(TEXT("b"))->GetPixels());
	EXPECT_LT(Capital.Y, Small.Y) << "the capital's top is above the small letter's";
}

TEST(CanvasText, TextIsClippedToTheTargetAndNothingIsDrawnWithoutAFace)
{
	const UTextureRenderTarget2D* Edge = Drawn(TEXT("WWWWWWWW"), FVector2D(0, 0));
	EXPECT_GE(InkBounds(Edge).X, 0) << "what falls inside is drawn";

	UFont* Missing = NewObject<UFont>(GetTransientPackage());
	Missing->FacePath = TEXT("/nonexistent/face.ttf");
	EXPECT_EQ(InkBounds(Drawn(TEXT("B"), FVector2D(32, 32), Missing)).X, -1);
	EXPECT_EQ(InkBounds(Drawn(TEXT(""))).X, -1);
}

TEST(CanvasText, Utf8IsDecodedToCodePoints)
{
	struct FCase
	{
		const char* Text;
		TArray<uint32> Points;
	};
	const FCase Cases[] = {
		{"Ab", {'A', 'b'}},
		{"\xC3\xA9", {0xE9}},
		{"\xE2\x82\xAC", {0x20AC}},
		{"\xF0\x9F\x98\x80", {0x1F600}},
		{"\xC3", {0xFFFD}},
		{"\x80x", {0xFFFD, 'x'}},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FFontRasterizer::DecodeUtf8(FString(Case.Text)), Case.Points) << Case.Text;
	}
}
