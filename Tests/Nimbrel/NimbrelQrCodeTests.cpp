/*
 * Checks the pixel buffer produced for a QR code: four bytes per pixel, row by row, one pixel per
 * module, with a white border of four modules. The helpers scan the border and the colours, and
 * the tests vary the text from empty to too long.
 */
#include <gtest/gtest.h>

#include <string>

#include "NimbrelAuthInterface.h"

namespace
{
// Skips the inner square and requires all four bytes of each remaining pixel to be 255. For Size
// 29 the inner square runs from 4 to 24 in both directions.
bool BorderIsWhiteAndOpaque(const TArray<uint8>& Pixels, uint32 Size)
{
	for (uint32 Y = 0; Y < Size; ++Y)
	{
		for (uint32 X = 0; X < Size; ++X)
		{
			if (X >= 4 && X < Size - 4 && Y >= 4 && Y < Size - 4)
			{
				continue;
			}
			const uint8* Pixel = &Pixels[(Y * Size + X) * 4];
			if (Pixel[0] != 255 || Pixel[1] != 255 || Pixel[2] != 255 || Pixel[3] != 255)
			{
				return false;
			}
		}
	}
	return true;
}

bool OnlyBlackOrWhiteAndOpaque(const TArray<uint8>& Pixels)
{
	for (int32 Index = 0; Index < Pixels.Num(); Index += 4)
	{
		const uint8 Shade = Pixels[Index];
		if ((Shade != 0 && Shade != 255) || Pixels[Index + 1] != Shade || Pixels[Index + 2] != Shade || Pixels[Index + 3] != 255)
		{
			return false;
		}
	}
	return true;
}
}

class FNimbrelQrCodeTest : public ::testing::Test
{
protected:
	// Built with a null module, since drawing a code needs neither a session nor a server.
	Nimbrel::FAuthInterface Auth{nullptr};
};

TEST_F(FNimbrelQrCodeTest, EmptyTextIsAVersionOneCode)
{
	uint32 Size = 0;
	TArray<uint8> Pixels;
	ASSERT_TRUE(Auth.GetQRCodeARGB(FString(), Size, Pixels));
	// 21 modules for version one plus a border of 4 on both sides gives 29.
	EXPECT_EQ(Size, 29u);
	EXPECT_EQ(Pixels.Num(), 29 * 29 * 4);
	EXPECT_TRUE(BorderIsWhiteAndOpaque(Pixels, Size));
	EXPECT_TRUE(OnlyBlackOrWhiteAndOpaque(Pixels));
	// The finder pattern's corner module is dark.
	EXPECT_EQ(Pixels[(4 * Size + 4) * 4], 0);
}

TEST_F(FNimbrelQrCodeTest, LinkAddressGrowsTheCodeAndKeepsTheQuietZone)
{
	// The prefix has 35 characters, so the text is 200 long.
	const FString Link = FString(TEXT("https://link.example/register?code=")) + FString(std::string(165, 'A'));
	uint32 Size = 0;
	TArray<uint8> Pixels;
	ASSERT_TRUE(Auth.GetQRCodeARGB(Link, Size, Pixels));
	EXPECT_GT(Size, 29u);
	// Takes off the border and the version one size: 33 - 8 - 21 = 4, which divides by 4.
	EXPECT_EQ((Size - 8 - 21) % 4, 0u) << "module counts are 21 + 4 per version";
	EXPECT_EQ(static_cast<uint32>(Pixels.Num()), Size * Size * 4);
	EXPECT_TRUE(BorderIsWhiteAndOpaque(Pixels, Size));
	EXPECT_TRUE(OnlyBlackOrWhiteAndOpaque(Pixels));
}

// The image replaces what the array held; it is sized to the image, not appended.
TEST_F(FNimbrelQrCodeTest, OutputArrayIsSizedNotGrown)
{
	uint32 Size = 0;
	TArray<uint8> Pixels;
	// Leftover bytes of 7 would fail the colour check, as it accepts only 0 and 255.
	Pixels.Init(7, 1000);
	ASSERT_TRUE(Auth.GetQRCodeARGB(TEXT("abc"), Size, Pixels));
	EXPECT_EQ(static_cast<uint32>(Pixels.Num()), Size * Size * 4);
	EXPECT_TRUE(BorderIsWhiteAndOpaque(Pixels, Size));
	EXPECT_TRUE(OnlyBlackOrWhiteAndOpaque(Pixels));

	TArray<uint8> Fresh;
	uint32 FreshSize = 0;
	ASSERT_TRUE(Auth.GetQRCodeARGB(TEXT("abc"), FreshSize, Fresh));
	EXPECT_EQ(FreshSize, Size);
	EXPECT_EQ(Fresh, Pixels);
}

TEST_F(FNimbrelQrCodeTest, TextTooLongFailsAndTouchesNothing)
{
	uint32 Size = 1234;
	TArray<uint8> Pixels;
	// The largest QR code holds 2953 bytes, so 8000 cannot fit; both outputs must keep their
	// earlier values.
	EXPECT_FALSE(Auth.GetQRCodeARGB(FString(std::string(8000, 'x')), Size, Pixels));
	EXPECT_EQ(Size, 1234u);
	EXPECT_EQ(Pixels.Num(), 0);
}

TEST_F(FNimbrelQrCodeTest, TextStopsAtTheFirstNul)
{
	uint32 WithNul = 0;
	uint32 Plain = 0;
	TArray<uint8> A;
	TArray<uint8> B;
	// The explicit length of 37 (3 letters, the NUL and 33 more characters) carries the text past
	// the NUL into the string.
	ASSERT_TRUE(Auth.GetQRCodeARGB(FString(std::string("abc\0" "defghijklmnopqrstuvwxyz0123456789", 37)), WithNul, A));
	ASSERT_TRUE(Auth.GetQRCodeARGB(TEXT("abc"), Plain, B));
	EXPECT_EQ(A, B);
}
