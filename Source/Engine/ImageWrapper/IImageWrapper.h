#pragma once

#include "CoreMinimal.h"

enum class EImageFormat : int8
{
	Invalid = -1,
	PNG = 0,
};

enum class ERGBFormat : int8
{
	Invalid = -1,
	RGBA = 0,
	BGRA = 1,
	Gray = 2,
};

/**
 * Encodes raw pixels to an image file's bytes and decodes them back. Sizes are bounded
 * (MaxDimension a side) and checked against the data before anything is read, so a file from
 * outside fails cleanly instead of reading past its bytes.
 */
class IMAGEWRAPPER_API IImageWrapper
{
public:
	static constexpr int32 MaxDimension = 16384;
	// A file to decode may hold at most this many pixels (64 MB as RGBA), whatever it claims.
	static constexpr int64 MaxDecodedPixels = 4096ll * 4096;

	virtual ~IImageWrapper() = default;

	// Raw pixels to encode: Width x Height of Format at BitDepth bits a channel (8 here).
	virtual bool SetRaw(const void* InRawData, int64 InRawSize, int32 InWidth, int32 InHeight, ERGBFormat InFormat, int32 InBitDepth) = 0;
	// An encoded file to decode; false when it is not one this wrapper reads.
	virtual bool SetCompressed(const void* InCompressedData, int64 InCompressedSize) = 0;
	// The encoded bytes of what SetRaw was given; empty on failure.
	virtual TArray<uint8> GetCompressed(int32 Quality = 0) = 0;
	// The decoded pixels in Format (8 bits a channel); false on failure.
	virtual bool GetRaw(ERGBFormat InFormat, int32 InBitDepth, TArray<uint8>& OutRawData) = 0;

	virtual int32 GetWidth() const = 0;
	virtual int32 GetHeight() const = 0;
};

// The image formats' module.
class IMAGEWRAPPER_API IImageWrapperModule
{
public:
	static IImageWrapperModule& Get();

	TSharedPtr<IImageWrapper> CreateImageWrapper(EImageFormat InFormat) const;
};
