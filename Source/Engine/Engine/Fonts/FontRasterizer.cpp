/*
 * Draws a line of UTF-8 text into an 8-bit coverage bitmap through FreeType, whose functions are
 * looked up at run time. RasterizeLine is the way in: it opens the face on first use through
 * OpenFace, turns the text into code points with DecodeUtf8, measures them, then blends the glyphs
 * in. The table of function pointers is shared by all rasterizers in the process, while each holds
 * its own FreeType library and face, which its destructor frees.
 */
#include "Fonts/FontRasterizer.h"

#include "HAL/RuntimeLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

DEFINE_LOG_CATEGORY_STATIC(LogFont, Log, All);

namespace
{
	// FreeType's versioned file name: its ABI has been number 6 since 2.0.
	const char* const FreeTypeFileName = "libfreetype.so.6";

	// The FreeType functions the rasterizer calls.
	struct FFreeTypeFunctions
	{
		// Each pointer takes its type from the FreeType header, so a call through it is checked
		// like a direct one, yet nothing has to be linked.
		decltype(&FT_Init_FreeType) InitFreeType = nullptr;
		decltype(&FT_Done_FreeType) DoneFreeType = nullptr;
		decltype(&FT_New_Face) NewFace = nullptr;
		decltype(&FT_Done_Face) DoneFace = nullptr;
		decltype(&FT_Set_Pixel_Sizes) SetPixelSizes = nullptr;
		decltype(&FT_Load_Char) LoadChar = nullptr;
	};

	// FreeType, opened at the first text drawn instead of linked (FRuntimeLibrary): linked, it and
	// the libraries it needs were loaded and searched at every start of the host, which draws no
	// text until a picture is taken. Never closed: faces may still be freed at exit. Null, logged
	// once, when it cannot be used.
	const FFreeTypeFunctions* FreeType()
	{
		struct FOpened
		{
			FRuntimeLibrary Library{FreeTypeFileName};
			FFreeTypeFunctions Functions;
		};
		// The lambda runs once, on the first call; later calls reuse its result, so a failed load
		// is neither retried nor logged again.
		static FOpened* const Opened = [] {
			FOpened* New = new FOpened();
			FFreeTypeFunctions& F = New->Functions;
			New->Library.Resolve("FT_Init_FreeType", F.InitFreeType);
			New->Library.Resolve("FT_Done_FreeType", F.DoneFreeType);
			New->Library.Resolve("FT_New_Face", F.NewFace);
			New->Library.Resolve("FT_Done_Face", F.DoneFace);
			New->Library.Resolve("FT_Set_Pixel_Sizes", F.SetPixelSizes);
			New->Library.Resolve("FT_Load_Char", F.LoadChar);
			if (!New->Library.IsLoaded())
			{
				UE_LOG(LogFont, Warning, TEXT("FreeType (%s) could not be loaded: %s; no text is drawn"), *New->Library.GetFileName(), *New->Library.GetLoadError());
			}
			return New;
		}();
		return Opened->Library.IsLoaded() ? &Opened->Functions : nullptr;
	}
}

FFontRasterizer::FFontRasterizer(FString InFacePath)
	: FacePath(MoveTemp(InFacePath))
{
}

FFontRasterizer::~FFontRasterizer()
{
	// Either exists only if the library made it.
	if (Face != nullptr)
	{
		// The face goes before its library: FT_Done_FreeType also discards the faces the library
		// still holds, so the other order would free this one twice.
		FreeType()->DoneFace(static_cast<FT_Face>(Face));
	}
	if (Library != nullptr)
	{
		FreeType()->DoneFreeType(static_cast<FT_Library>(Library));
	}
}

bool FFontRasterizer::HasFace()
{
	return OpenFace();
}

bool FFontRasterizer::OpenFace()
{
	if (bTriedOpen)
	{
		return Face != nullptr;
	}
	// Set before the attempt, so a failure is remembered too: later calls return false at once,
	// with no second try or log line.
	bTriedOpen = true;
	const FFreeTypeFunctions* FT = FreeType();
	if (FT == nullptr)
	{
		return false;
	}
	FT_Library NewLibrary = nullptr;
	if (FT->InitFreeType(&NewLibrary) != 0)
	{
		UE_LOG(LogFont, Warning, TEXT("FreeType did not start: no text is drawn"));
		return false;
	}
	// Stored before the face is opened, so the destructor frees the library even when the face
	// fails.
	Library = NewLibrary;
	FT_Face NewFace = nullptr;
	if (FT->NewFace(NewLibrary, *FacePath, 0, &NewFace) != 0)
	{
		UE_LOG(LogFont, Warning, TEXT("Font face %s could not be opened: no text is drawn"), *FacePath);
		return false;
	}
	Face = NewFace;
	return true;
}

TArray<uint32> FFontRasterizer::DecodeUtf8(const FString& Text)
{
	TArray<uint32> Points;
	const uint8* Bytes = reinterpret_cast<const uint8*>(*Text);
	const int32 Length = Text.Len();
	for (int32 Index = 0; Index < Length;)
	{
		const uint8 Lead = Bytes[Index];
		// The lead byte's high bits give the number of bytes that follow: 0x41 has none, 0xC3 one,
		// 0xE2 two, 0xF0 three. A stray continuation byte such as 0x82 gives -1.
		const int32 Extra = Lead < 0x80 ? 0 : (Lead >> 5) == 0x6 ? 1 : (Lead >> 4) == 0xE ? 2 : (Lead >> 3) == 0x1E ? 3 : -1;
		if (Extra < 0 || Index + Extra >= Length)
		{
			Points.Add(0xFFFD);
			++Index;
			continue;
		}
		// The mask keeps the lead's payload bits, and each further byte adds six. For E2 82 AC:
		// 0xE2 & 0x0F is 0x2, then 0x82, then 0x20AC, the euro sign.
		uint32 Point = Extra == 0 ? Lead : (Lead & (0x3F >> Extra));
		bool bValid = true;
		for (int32 Next = 1; Next <= Extra; ++Next)
		{
			const uint8 Byte = Bytes[Index + Next];
			bValid = bValid && (Byte & 0xC0) == 0x80;
			Point = (Point << 6) | (Byte & 0x3F);
		}
		Points.Add(bValid ? Point : 0xFFFD);
		// After a bad sequence only the lead is skipped, so the byte that broke it is read again
		// as a possible lead.
		Index += bValid ? Extra + 1 : 1;
	}
	return Points;
}

bool FFontRasterizer::RasterizeLine(const FString& Text, int32 PixelSize, FLine& Out)
{
	Out = FLine();
	if (PixelSize < 1 || PixelSize > 512 || !OpenFace())
	{
		return false;
	}
	FT_Face FontFace = static_cast<FT_Face>(Face);
	if (FreeType()->SetPixelSizes(FontFace, 0, static_cast<FT_UInt>(PixelSize)) != 0)
	{
		return false;
	}
	// FreeType's metrics are in 1/64 pixel, so the shift gives whole pixels, rounded down: 960
	// becomes 15 and -250 becomes -4, for a height of 19.
	Out.Ascender = static_cast<int32>(FontFace->size->metrics.ascender >> 6);
	Out.Descender = static_cast<int32>(FontFace->size->metrics.descender >> 6);
	Out.Baseline = Out.Ascender;
	Out.Height = Out.Ascender - Out.Descender;

	// Two passes: the advance sets the width, then each glyph is blended in at its pen position.
	const TArray<uint32> Points = DecodeUtf8(Text);
	int32 Pen = 0;
	for (const uint32 Point : Points)
	{
		if (FreeType()->LoadChar(FontFace, Point, FT_LOAD_DEFAULT) == 0)
		{
			Pen += static_cast<int32>(FontFace->glyph->advance.x >> 6);
		}
	}
	Out.Advance = Pen;
	// At least one column, so empty text still gives a valid bitmap while Advance stays 0.
	Out.Width = FMath::Max(Pen, 1);
	Out.Coverage.SetNumZeroed(Out.Width * Out.Height);
	Pen = 0;
	for (const uint32 Point : Points)
	{
		if (FreeType()->LoadChar(FontFace, Point, FT_LOAD_RENDER) != 0)
		{
			continue;
		}
		const FT_GlyphSlot Glyph = FontFace->glyph;
		const FT_Bitmap& Bitmap = Glyph->bitmap;
		for (uint32 Row = 0; Row < Bitmap.rows; ++Row)
		{
			// bitmap_top counts up from the baseline while rows count down: with the baseline at
			// 15 and a top of 11, the glyph's first row lands on row 4.
			const int32 Y = Out.Baseline - Glyph->bitmap_top + static_cast<int32>(Row);
			for (uint32 Column = 0; Column < Bitmap.width; ++Column)
			{
				const int32 X = Pen + Glyph->bitmap_left + static_cast<int32>(Column);
				// Parts of a glyph that reach outside the line's box are cut off; without this
				// test they would write outside Coverage.
				if (X < 0 || X >= Out.Width || Y < 0 || Y >= Out.Height)
				{
					continue;
				}
				uint8& Cell = Out.Coverage[Y * Out.Width + X];
				// The stronger coverage wins where glyphs overlap, so a later glyph's empty pixels
				// do not erase an earlier one.
				Cell = FMath::Max(Cell, Bitmap.buffer[Row * Bitmap.pitch + Column]);
			}
		}
		Pen += static_cast<int32>(Glyph->advance.x >> 6);
	}
	return true;
}
