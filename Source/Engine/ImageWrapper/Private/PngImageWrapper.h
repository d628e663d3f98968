/*
 * Declares the PNG implementation of the image wrapper interface, with one buffer for raw pixels,
 * one for compressed bytes, and the image's size.
 */
#pragma once

#include "CoreMinimal.h"
#include "IImageWrapper.h"

// PNG through libpng's simplified interface (in memory, no callbacks that longjmp through us).
class FPngImageWrapper final : public IImageWrapper
{
public:
	virtual bool SetRaw(const void* InRawData, int64 InRawSize, int32 InWidth, int32 InHeight, ERGBFormat InFormat, int32 InBitDepth) override;
	virtual bool SetCompressed(const void* InCompressedData, int64 InCompressedSize) override;
	virtual TArray<uint8> GetCompressed(int32 Quality = 0) override;
	virtual bool GetRaw(ERGBFormat InFormat, int32 InBitDepth, TArray<uint8>& OutRawData) override;
	virtual int32 GetWidth() const override { return Width; }
	virtual int32 GetHeight() const override { return Height; }

private:
	TArray<uint8> Raw;
	TArray<uint8> Compressed;
	// Starts as Invalid alongside a zero Width and Height, so a fresh wrapper describes no image.
	ERGBFormat RawFormat = ERGBFormat::Invalid;
	int32 Width = 0;
	int32 Height = 0;
};
