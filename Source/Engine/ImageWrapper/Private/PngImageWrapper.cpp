/*
 * Encodes and decodes PNG through libpng's simplified png_image interface. SetRaw or SetCompressed
 * replaces whatever the wrapper held; GetCompressed and GetRaw then do the conversion on demand.
 * Raw and Compressed are the shared state: a non-empty one is ready to be returned, and
 * GetCompressed keeps its result in Compressed for the next call.
 */
#include "Private/PngImageWrapper.h"

#include <png.h>
#include <cstring>

namespace
{
	int32 ChannelsOf(ERGBFormat Format)
	{
		return Format == ERGBFormat::Gray ? 1 : 4;
	}

	png_uint_32 PngFormatOf(ERGBFormat Format)
	{
		switch (Format)
		{
		case ERGBFormat::BGRA:
			return PNG_FORMAT_BGRA;
		case ERGBFormat::Gray:
			return PNG_FORMAT_GRAY;
		// Also catches Invalid, which SetRaw and GetRaw turn away before calling this.
		default:
			return PNG_FORMAT_RGBA;
		}
	}

	// A compressed PNG larger than this is not one of ours (the biggest side's pixels and more).
	constexpr int64 MaxCompressedBytes = 256ll * 1024 * 1024;
}

bool FPngImageWrapper::SetRaw(const void* InRawData, int64 InRawSize, int32 InWidth, int32 InHeight, ERGBFormat InFormat, int32 InBitDepth)
{
	Raw.Reset();
	Compressed.Reset();
	if (InRawData == nullptr || InBitDepth != 8 || InFormat == ERGBFormat::Invalid || InWidth <= 0 || InHeight <= 0 || InWidth > MaxDimension || InHeight > MaxDimension)
	{
		return false;
	}
	// Multiplied in 64 bits. The largest case, 16384 x 16384 x 4, is 1073741824 bytes, which still
	// fits the int32 cast below.
	const int64 Needed = static_cast<int64>(InWidth) * InHeight * ChannelsOf(InFormat);
	// Rows are taken as packed without padding; bytes beyond Needed are ignored.
	if (InRawSize < Needed)
	{
		return false;
	}
	Raw.SetNumUninitialized(static_cast<int32>(Needed));
	std::memcpy(Raw.GetData(), InRawData, static_cast<size_t>(Needed));
	RawFormat = InFormat;
	Width = InWidth;
	Height = InHeight;
	return true;
}

bool FPngImageWrapper::SetCompressed(const void* InCompressedData, int64 InCompressedSize)
{
	Raw.Reset();
	Compressed.Reset();
	Width = 0;
	Height = 0;
	// The PNG signature alone takes 8 bytes, so nothing that short can be an image.
	if (InCompressedData == nullptr || InCompressedSize <= 8 || InCompressedSize > MaxCompressedBytes)
	{
		return false;
	}
	png_image Image;
	std::memset(&Image, 0, sizeof(Image));
	Image.version = PNG_IMAGE_VERSION;
	if (!png_image_begin_read_from_memory(&Image, InCompressedData, static_cast<size_t>(InCompressedSize)))
	{
		png_image_free(&Image);
		return false;
	}
	// Both bounds apply: 16384 x 1024 is exactly 16777216 pixels and passes, while 16384 x 1025
	// fails though each side is allowed.
	const bool bSizeOk = Image.width > 0 && Image.height > 0 && Image.width <= static_cast<png_uint_32>(MaxDimension) && Image.height <= static_cast<png_uint_32>(MaxDimension)
		&& static_cast<int64>(Image.width) * Image.height <= MaxDecodedPixels;
	Width = bSizeOk ? static_cast<int32>(Image.width) : 0;
	Height = bSizeOk ? static_cast<int32>(Image.height) : 0;
	// Only the header has been read so far. The pixels are decoded in GetRaw, so damaged image
	// data can pass here and fail there.
	png_image_free(&Image);
	if (!bSizeOk)
	{
		return false;
	}
	Compressed.SetNumUninitialized(static_cast<int32>(InCompressedSize));
	std::memcpy(Compressed.GetData(), InCompressedData, static_cast<size_t>(InCompressedSize));
	return true;
}

TArray<uint8> FPngImageWrapper::GetCompressed(int32 Quality)
{
	// Returns an earlier result, or the file given to SetCompressed, without encoding again. With
	// nothing to encode, the empty array goes back as the failure value.
	if (Compressed.Num() > 0 || Raw.Num() == 0)
	{
		return Compressed;
	}
	png_image Image;
	std::memset(&Image, 0, sizeof(Image));
	Image.version = PNG_IMAGE_VERSION;
	Image.width = static_cast<png_uint_32>(Width);
	Image.height = static_cast<png_uint_32>(Height);
	Image.format = PngFormatOf(RawFormat);
	png_alloc_size_t Size = 0;
	// With a null buffer libpng only works out the size needed; the second call writes the file.
	// The row stride of 0 means packed rows, as SetRaw stored them.
	if (!png_image_write_to_memory(&Image, nullptr, &Size, 0, Raw.GetData(), 0, nullptr) || Size == 0)
	{
		return Compressed;
	}
	Compressed.SetNumUninitialized(static_cast<int32>(Size));
	if (!png_image_write_to_memory(&Image, Compressed.GetData(), &Size, 0, Raw.GetData(), 0, nullptr))
	{
		Compressed.Reset();
		return Compressed;
	}
	// Size now holds the bytes really written, so any spare room is cut off.
	Compressed.SetNum(static_cast<int32>(Size));
	return Compressed;
}

bool FPngImageWrapper::GetRaw(ERGBFormat InFormat, int32 InBitDepth, TArray<uint8>& OutRawData)
{
	OutRawData.Reset();
	if (InBitDepth != 8 || InFormat == ERGBFormat::Invalid)
	{
		return false;
	}
	// Pixels from SetRaw come back as they are, but only in their own format. Another format is
	// decoded from Compressed, so it fails until GetCompressed has filled that.
	if (Raw.Num() > 0 && RawFormat == InFormat)
	{
		OutRawData = Raw;
		return true;
	}
	if (Compressed.Num() == 0)
	{
		return false;
	}
	png_image Image;
	std::memset(&Image, 0, sizeof(Image));
	Image.version = PNG_IMAGE_VERSION;
	if (!png_image_begin_read_from_memory(&Image, Compressed.GetData(), static_cast<size_t>(Compressed.Num())))
	{
		png_image_free(&Image);
		return false;
	}
	// Set between the two read calls: it selects the layout libpng writes and the size
	// PNG_IMAGE_SIZE computes. At the pixel limit RGBA takes 16777216 x 4 = 67108864 bytes.
	Image.format = PngFormatOf(InFormat);
	OutRawData.SetNumUninitialized(static_cast<int32>(PNG_IMAGE_SIZE(Image)));
	if (!png_image_finish_read(&Image, nullptr, OutRawData.GetData(), 0, nullptr))
	{
		png_image_free(&Image);
		OutRawData.Reset();
		return false;
	}
	// No png_image_free here, since png_image_finish_read has already released the read state.
	return true;
}
