#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"

class FSlateWindowElementList;
class FViewport;

DECLARE_MULTICAST_DELEGATE_TwoParams(FOnViewportResized, FViewport*, uint32);

// A render target on screen. Headless: only its size is kept; a change of size raises the
// process-wide ViewportResizedEvent, as the engine does after the back buffer was resized.
class ENGINE_API FViewport
{
public:
	FIntPoint GetSizeXY() const { return Size; }
	void SetSizeXY(FIntPoint NewSize);

	static FOnViewportResized ViewportResizedEvent;

private:
	FIntPoint Size = FIntPoint(0, 0);
};

DECLARE_MULTICAST_DELEGATE(FOnScreenshotRequestProcessed);

/**
 * A picture of the screen asked for, served at the end of the frame by the game viewport: an
 * SVG of what the viewport shows (its widgets in paint order) written to
 * "<saved>/Screenshots/Linux/<Base>NNNNN.svg", NNNNN the first free number when a suffix is
 * asked for. Names are letters, digits, '_' and '-' only, so the file stays in that folder.
 */
class ENGINE_API FScreenshotRequest
{
public:
	static constexpr int32 MaxPictureSize = 8192;
	// Textures and render targets larger than this a side are scaled down before embedding.
	static constexpr int32 MaxEmbeddedImageSize = 4096;

	// Filename is a base name (or empty for "HighresScreenshot"); false (nothing requested)
	// for a name with anything but letters, digits, '_' and '-'.
	static bool RequestScreenshot(const FString& InFilename, bool bInShowUI, bool bAddFilenameSuffix);
	// The picture's size in pixels (1..MaxPictureSize a side); 0 x 0 is the viewport's.
	static bool SetPictureSize(int32 Width, int32 Height);
	static bool IsScreenshotRequested() { return bIsScreenshotRequested; }
	static bool ShouldShowUI() { return bShowUI; }
	// The file the pending (or last) request writes.
	static const FString& GetFilename() { return Filename; }
	static void Reset();
	static FOnScreenshotRequestProcessed& OnScreenshotRequestProcessed() { return ProcessedEvent; }

	// Writes the picture of Elements (drawn over a viewport of ViewportSize) for the pending
	// request, logs the line "HighResShot: wrote <file> (WxH, N widgets)", ends the request and
	// raises the processed event; false (with the reason logged) when it cannot be written.
	static bool WritePicture(const FSlateWindowElementList& Elements, const FIntPoint& ViewportSize);
	// The SVG of Elements drawn at PictureSize over a viewport of ViewportSize.
	static FString MakePicture(const FSlateWindowElementList& Elements, const FIntPoint& ViewportSize, const FIntPoint& PictureSize);
	// Writes the picture of Elements at the viewport's size to Path (temp file, then renamed);
	// false with the reason when it cannot be written. No request is involved.
	static bool SavePicture(const FString& Path, const FSlateWindowElementList& Elements, const FIntPoint& ViewportSize, FString& OutError);

	static bool IsValidBaseName(const FString& Name);

private:
	static FString Filename;
	static FIntPoint PictureSize;
	static bool bIsScreenshotRequested;
	static bool bShowUI;
	static FOnScreenshotRequestProcessed ProcessedEvent;
};
