/*
 * Turns the widgets drawn in a frame into an SVG file. The console command or other code calls
 * RequestScreenshot, which picks a file name and raises a static flag; WritePicture later finds
 * the flag, draws the frame's element list through DrawPicture and DrawElement, saves it and tells
 * the listeners. Because the request is static there is one at a time, and a newer one replaces
 * it. MakePicture and SavePicture draw the same way without touching the request.
 */
#include "Engine/UnrealClient.h"

#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/Texture2D.h"
#include "Engine/TextureRenderTarget2D.h"
#include "HAL/FileManager.h"
#include "HAL/IConsoleManager.h"
#include "IImageWrapper.h"
#include "Misc/Paths.h"
#include "Misc/SvgWriter.h"
#include "Rendering/DrawElements.h"

DEFINE_LOG_CATEGORY_STATIC(LogScreenshot, Log, All);

FString FScreenshotRequest::Filename;
// (0, 0) stands for the viewport's own size.
FIntPoint FScreenshotRequest::PictureSize = FIntPoint(0, 0);
bool FScreenshotRequest::bIsScreenshotRequested = false;
bool FScreenshotRequest::bShowUI = true;
FOnScreenshotRequestProcessed FScreenshotRequest::ProcessedEvent;

namespace
{
	const TCHAR* const DefaultScreenshotBase = TEXT("HighresScreenshot");
	// Numbered pictures stop here: a folder with this many is full.
	constexpr int32 MaxScreenshotIndex = 99999;

	FString ScreenshotDir()
	{
		return FPaths::ProjectSavedDir() + TEXT("Screenshots/Linux/");
	}

	// Gives "#rrggbb" after conversion to sRGB. Alpha is lost here, so callers that need it write
	// it as a separate opacity attribute.
	FString ColorText(const FLinearColor& Color)
	{
		const FColor C = Color.ToFColor(true);
		return FString::Printf(TEXT("#%02x%02x%02x"), C.R, C.G, C.B);
	}

	FString Base64(const TArray<uint8>& Bytes)
	{
		static const char* Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
		FString Out;
		// Each started group of 3 bytes takes 4 characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
		Out.Reserve((Bytes.Num() + 2) / 3 * 4);
		for (int32 Index = 0; Index < Bytes.Num(); Index += 3)
		{
			const uint32 A = Bytes[Index];
			// Bytes missing from the last group count as 0, and the characters that would hold
			// nothing else become '=' below: two of them after a single leftover byte, one after
			// two.
			const uint32 B = Index + 1 < Bytes.Num() ? Bytes[Index + 1] : 0;
			const uint32 C = Index + 2 < Bytes.Num() ? Bytes[Index + 2] : 0;
			const uint32 Triple = (A << 16) | (B << 8) | C;
			Out.AppendChar(Alphabet[(Triple >> 18) & 63]);
			Out.AppendChar(Alphabet[(Triple >> 12) & 63]);
			Out.AppendChar(Index + 1 < Bytes.Num() ? Alphabet[(Triple >> 6) & 63] : '=');
			Out.AppendChar(Index + 2 < Bytes.Num() ? Alphabet[Triple & 63] : '=');
		}
		return Out;
	}

	// RGBA pixels of a texture or render target, scaled (nearest) to at most MaxSide a side.
	bool ReadPixels(const UObject* Resource, int32 MaxSide, TArray<uint8>& OutRGBA, int32& OutWidth, int32& OutHeight)
	{
		int32 Width = 0;
		int32 Height = 0;
		// Hides the pixel format from the scaling loop. It stays empty when the resource is
		// neither of the two known kinds, and the test after the branches then gives up.
		TFunction<void(int32, int32, uint8*)> Read;
		if (const UTexture2D* Texture = Cast<UTexture2D>(Resource))
		{
			const FTexturePlatformData* Data = Texture->GetPlatformData();
			const int32 Bytes = UTexture2D::GetBytesPerPixel(Data->PixelFormat);
			// Makes sure the first mip holds every pixel before it is read by offset: 4 by 4
			// pixels of 4 bytes need 64 bytes. A pixel size of 0 means a format that cannot be
			// read.
			if (Data->Mips.Num() == 0 || Bytes == 0 || Data->Mips[0].BulkData.GetBulkDataSize() < static_cast<int64>(Data->SizeX) * Data->SizeY * Bytes)
			{
				return false;
			}
			Width = Data->SizeX;
			Height = Data->SizeY;
			const uint8* Pixels = static_cast<const uint8*>(Data->Mips[0].BulkData.LockReadOnly());
			const EPixelFormat Format = Data->PixelFormat;
			Read = [Pixels, Width, Bytes, Format](int32 X, int32 Y, uint8* Out) {
				const uint8* P = Pixels + (static_cast<int64>(Y) * Width + X) * Bytes;
				// A grey texture has one byte a pixel: it is repeated for red, green and blue,
				// with full alpha.
				if (Format == PF_G8)
				{
					Out[0] = Out[1] = Out[2] = P[0];
					Out[3] = 255;
					return;
				}
				// The output is RGBA, so red and blue change places for a BGRA source.
				const bool bBGRA = Format == PF_B8G8R8A8;
				Out[0] = bBGRA ? P[2] : P[0];
				Out[1] = P[1];
				Out[2] = bBGRA ? P[0] : P[2];
				Out[3] = P[3];
			};
		}
		else if (const UTextureRenderTarget2D* Target = Cast<UTextureRenderTarget2D>(Resource))
		{
			// A target's last pass is drawn when it is looked at.
			const TArray<FColor>& TargetPixels = const_cast<UTextureRenderTarget2D*>(Target)->ReadPixels();
			// Guards the reads by index below against a target whose pixels do not cover its size.
			if (TargetPixels.Num() < Target->SizeX * Target->SizeY)
			{
				return false;
			}
			Width = Target->SizeX;
			Height = Target->SizeY;
			const FColor* Pixels = TargetPixels.GetData();
			Read = [Pixels, Width](int32 X, int32 Y, uint8* Out) {
				const FColor& P = Pixels[static_cast<int64>(Y) * Width + X];
				Out[0] = P.R;
				Out[1] = P.G;
				Out[2] = P.B;
				Out[3] = P.A;
			};
		}
		if (Width <= 0 || Height <= 0 || !Read)
		{
			return false;
		}
		// The longer side sets the factor for both, which keeps the shape: 1024 by 512 with
		// MaxSide 256 shrinks by 4 to 256 by 128. The factor is at least 1, so small images are
		// not enlarged. A 1024 by 2 strip would round to a height of 0 and is held at 1.
		const float Shrink = FMath::Max(1.f, static_cast<float>(FMath::Max(Width, Height)) / MaxSide);
		OutWidth = FMath::Max(1, static_cast<int32>(Width / Shrink));
		OutHeight = FMath::Max(1, static_cast<int32>(Height / Shrink));
		OutRGBA.SetNumUninitialized(OutWidth * OutHeight * 4);
		for (int32 Y = 0; Y < OutHeight; ++Y)
		{
			for (int32 X = 0; X < OutWidth; ++X)
			{
				// At a factor of 4, output column 10 takes source column 40. The minimum keeps
				// float rounding from stepping past the last column.
				const int32 SourceX = FMath::Min(Width - 1, static_cast<int32>(X * Shrink));
				const int32 SourceY = FMath::Min(Height - 1, static_cast<int32>(Y * Shrink));
				Read(SourceX, SourceY, &OutRGBA[(Y * OutWidth + X) * 4]);
			}
		}
		return true;
	}

	// Returns the image as a data URI, so the SVG needs no file beside it. An empty string means
	// it could not be read or encoded, and DrawElement then draws a placeholder.
	FString EmbeddedPng(const UObject* Resource)
	{
		TArray<uint8> RGBA;
		int32 Width = 0;
		int32 Height = 0;
		if (!ReadPixels(Resource, FScreenshotRequest::MaxEmbeddedImageSize, RGBA, Width, Height))
		{
			return FString();
		}
		TSharedPtr<IImageWrapper> Png = IImageWrapperModule::Get().CreateImageWrapper(EImageFormat::PNG);
		if (!Png.IsValid() || !Png->SetRaw(RGBA.GetData(), RGBA.Num(), Width, Height, ERGBFormat::RGBA, 8))
		{
			return FString();
		}
		const TArray<uint8> Bytes = Png->GetCompressed();
		return Bytes.Num() > 0 ? FString(TEXT("data:image/png;base64,")) + Base64(Bytes) : FString();
	}

	using FAttributes = FSvgWriter::FAttributes;

	void AddRect(FAttributes& Attributes, const FSlateDrawElement& Element)
	{
		const FVector2D Position = Element.Geometry.GetAbsolutePosition();
		const FVector2D Size = Element.Geometry.GetAbsoluteSize();
		Attributes.Emplace(TEXT("x"), FSvgWriter::Number(Position.X));
		Attributes.Emplace(TEXT("y"), FSvgWriter::Number(Position.Y));
		// SVG does not allow a negative width or height, so these are held at 0.
		Attributes.Emplace(TEXT("width"), FSvgWriter::Number(FMath::Max(0.f, Size.X)));
		Attributes.Emplace(TEXT("height"), FSvgWriter::Number(FMath::Max(0.f, Size.Y)));
	}

	// Each element gets its own group, even with no attributes, so that the transform and opacity
	// cover all its shapes together and BeginGroup is matched by the one EndGroup at the end.
	void DrawElement(FSvgWriter& Svg, const FSlateDrawElement& Element)
	{
		const FSlateRenderTransform& T = Element.RenderTransform;
		FAttributes Group;
		if (!T.IsIdentity())
		{
			// SVG's matrix(a b c d e f) computes x' = a*x + c*y + e and y' = b*x + d*y + f, which
			// is why M01 is written before M10.
			Group.Emplace(TEXT("transform"), FString::Printf(TEXT("matrix(%s %s %s %s %s %s)"), *FSvgWriter::Number(T.M00), *FSvgWriter::Number(T.M01), *FSvgWriter::Number(T.M10), *FSvgWriter::Number(T.M11), *FSvgWriter::Number(T.Translation.X), *FSvgWriter::Number(T.Translation.Y)));
		}
		if (Element.Opacity < 1.f)
		{
			Group.Emplace(TEXT("opacity"), FSvgWriter::Number(FMath::Clamp(Element.Opacity, 0.f, 1.f)));
		}
		Svg.BeginGroup(Group);
		const FVector2D Position = Element.Geometry.GetAbsolutePosition();
		const FVector2D Size = Element.Geometry.GetAbsoluteSize();
		switch (Element.Kind)
		{
		case ESlateDrawElementKind::Box:
		{
			FAttributes Rect = {{TEXT("class"), TEXT("widget")}, {TEXT("fill"), TEXT("none")}, {TEXT("stroke"), TEXT("#7f7f7f")}, {TEXT("stroke-width"), TEXT("1")}};
			AddRect(Rect, Element);
			Svg.Element(TEXT("rect"), Rect);
			// SVG places text by its baseline, so the label is moved down 10 units to lie inside
			// the top of the box.
			Svg.Text({{TEXT("x"), FSvgWriter::Number(Position.X + 2.f)}, {TEXT("y"), FSvgWriter::Number(Position.Y + 10.f)}, {TEXT("font-size"), TEXT("9")}, {TEXT("fill"), TEXT("#7f7f7f")}}, Element.Text);
			break;
		}
		case ESlateDrawElementKind::Border:
		{
			FAttributes Rect = {{TEXT("class"), TEXT("border")}, {TEXT("fill"), ColorText(Element.Color)}, {TEXT("fill-opacity"), FSvgWriter::Number(Element.Color.A)}};
			AddRect(Rect, Element);
			Svg.Element(TEXT("rect"), Rect);
			break;
		}
		case ESlateDrawElementKind::Text:
		{
			// The font grows with the widget: size 12 at scale 1.5 gives 18 pixels, and text at Y
			// 100 gets its baseline at 118.
			const float FontPixels = Element.FontSize * Element.Geometry.Scale;
			Svg.Text({{TEXT("x"), FSvgWriter::Number(Position.X)}, {TEXT("y"), FSvgWriter::Number(Position.Y + FontPixels)}, {TEXT("font-size"), FSvgWriter::Number(FontPixels)}, {TEXT("font-family"), TEXT("monospace")}, {TEXT("fill"), ColorText(Element.Color)}}, Element.Text);
			break;
		}
		case ESlateDrawElementKind::Bar:
		{
			// The empty bar is drawn first, as a faint full-size rectangle, so that the filled
			// part lies on top of it.
			FAttributes Back = {{TEXT("class"), TEXT("bar")}, {TEXT("fill"), ColorText(Element.Color)}, {TEXT("fill-opacity"), TEXT("0.25")}};
			AddRect(Back, Element);
			Svg.Element(TEXT("rect"), Back);
			const float Fill = FMath::Clamp(Element.Fill, 0.f, 1.f);
			// The fill shortens one axis only. A 200 by 20 bar at (10, 50) filled to 0.25 gives 50
			// by 20, or 200 by 5 when vertical.
			const FVector2D FillSize = Element.bVerticalFill ? FVector2D(Size.X, Size.Y * Fill) : FVector2D(Size.X * Fill, Size.Y);
			// In that example the fill starts at (10, 50), or at (160, 50) from the right. A
			// vertical one starts at (10, 65), since SVG's Y grows downwards and the bar fills
			// from the bottom.
			const FVector2D FillPosition = Element.bFillFromRight ? Position + Size - FillSize : (Element.bVerticalFill ? FVector2D(Position.X, Position.Y + Size.Y - FillSize.Y) : Position);
			Svg.Element(TEXT("rect"), {{TEXT("class"), TEXT("fill")}, {TEXT("x"), FSvgWriter::Number(FillPosition.X)}, {TEXT("y"), FSvgWriter::Number(FillPosition.Y)}, {TEXT("width"), FSvgWriter::Number(FillSize.X)}, {TEXT("height"), FSvgWriter::Number(FillSize.Y)}, {TEXT("fill"), ColorText(Element.FillColor)}});
			break;
		}
		case ESlateDrawElementKind::Image:
		{
			// Pixels are read and encoded anew for each image element, even if several share one
			// resource.
			const FString Embedded = Element.Resource != nullptr ? EmbeddedPng(Element.Resource) : FString();
			if (!Embedded.IsEmpty())
			{
				// Stretches the image to the widget's rectangle instead of fitting it inside with
				// its own proportions.
				FAttributes Image = {{TEXT("href"), Embedded}, {TEXT("preserveAspectRatio"), TEXT("none")}};
				AddRect(Image, Element);
				Svg.Element(TEXT("image"), Image);
				break;
			}
			FAttributes Rect = {{TEXT("class"), TEXT("image")}, {TEXT("fill"), ColorText(Element.Color)}, {TEXT("fill-opacity"), TEXT("0.2")}, {TEXT("stroke"), ColorText(Element.Color)}, {TEXT("stroke-dasharray"), TEXT("4 2")}};
			AddRect(Rect, Element);
			Svg.Element(TEXT("rect"), Rect);
			// The placeholder, a dashed outline, is labelled with the resource's name, or with the
			// stored name when there is no object.
			const FString Name = Element.Resource != nullptr ? Element.Resource->GetName() : Element.ResourceName.ToString();
			Svg.Text({{TEXT("x"), FSvgWriter::Number(Position.X + 2.f)}, {TEXT("y"), FSvgWriter::Number(Position.Y + Size.Y * 0.5f)}, {TEXT("font-size"), TEXT("10")}, {TEXT("fill"), ColorText(Element.Color)}}, Name);
			break;
		}
		}
		Svg.EndGroup();
	}

	// "HighResShot [WxH|N] [filename=Name]": a picture at the end of this frame.
	void HighResShotCommand(const TArray<FString>& Args)
	{
		FString Name;
		int32 Width = 0;
		int32 Height = 0;
		for (const FString& Arg : Args)
		{
			if (Arg.StartsWith(TEXT("filename=")))
			{
				// 9 is the length of "filename=".
				Name = Arg.Mid(9);
				// An empty name after "filename=" is refused here; leaving the argument out gives
				// the default name.
				if (!FScreenshotRequest::IsValidBaseName(Name))
				{
					UE_LOG(LogScreenshot, Warning, TEXT("HighResShot: the file name may hold letters, digits, '_' and '-' only"));
					return;
				}
				continue;
			}
			int32 X = INDEX_NONE;
			// "1920x1080" splits at the first 'x'. Text that is not a number reads as 0 and is
			// refused by the size test below.
			if (Arg.FindChar(TEXT('x'), X))
			{
				Width = FCString::Atoi(*Arg.Left(X));
				Height = FCString::Atoi(*Arg.Mid(X + 1));
			}
			else
			{
				// A multiplier of the viewport's size.
				const FIntPoint Viewport = GEngine != nullptr && GEngine->GameViewport != nullptr ? GEngine->GameViewport->GetViewportSizeXY() : FIntPoint(1920, 1080);
				// "2" on a 1920 by 1080 viewport asks for 3840 by 2160.
				const int32 Multiplier = FCString::Atoi(*Arg);
				Width = Multiplier * Viewport.X;
				Height = Multiplier * Viewport.Y;
				if (Multiplier <= 0)
				{
					Width = Height = -1;
				}
			}
			// Inside the loop on purpose: only a size that was typed must be at least 1, while the
			// 0 by 0 default is not tested.
			if (Width < 1 || Height < 1 || Width > FScreenshotRequest::MaxPictureSize || Height > FScreenshotRequest::MaxPictureSize)
			{
				UE_LOG(LogScreenshot, Warning, TEXT("HighResShot: %s is not a size of 1 to %d pixels a side"), *Arg, FScreenshotRequest::MaxPictureSize);
				return;
			}
		}
		FScreenshotRequest::SetPictureSize(Width, Height);
		FScreenshotRequest::RequestScreenshot(Name, true, true);
	}

	FAutoConsoleCommand GHighResShotCommand(TEXT("HighResShot"), TEXT("HighResShot [WxH|N] [filename=Name]: an SVG picture of the screen at the end of the frame"), FConsoleCommandWithArgsDelegate::CreateStatic(&HighResShotCommand));
}

// Accepts 1 to 64 characters. Dots and slashes are out, so a name cannot choose another folder or
// extension.
bool FScreenshotRequest::IsValidBaseName(const FString& Name)
{
	if (Name.IsEmpty() || Name.Len() > 64)
	{
		return false;
	}
	for (const TCHAR C : Name)
	{
		if (!FChar::IsAlnum(C) && C != TEXT('_') && C != TEXT('-'))
		{
			return false;
		}
	}
	return true;
}

// Chooses the path now and writes nothing; the picture is made when WritePicture next runs. The
// flag is raised last, once a file name has been settled.
bool FScreenshotRequest::RequestScreenshot(const FString& InFilename, bool bInShowUI, bool bAddFilenameSuffix)
{
	const FString Base = InFilename.IsEmpty() ? FString(DefaultScreenshotBase) : InFilename;
	if (!IsValidBaseName(Base))
	{
		UE_LOG(LogScreenshot, Warning, TEXT("A screenshot name may hold letters, digits, '_' and '-' only"));
		return false;
	}
	const FString Dir = ScreenshotDir();
	if (bAddFilenameSuffix)
	{
		Filename.Empty();
		// Takes the first free number: with 00000 and 00001 present it picks 00002, and a gap left
		// by a deleted picture is used again.
		for (int32 Index = 0; Index <= MaxScreenshotIndex; ++Index)
		{
			const FString Candidate = Dir + Base + FString::Printf(TEXT("%05d.svg"), Index);
			// A negative size means that the file does not exist.
			if (IFileManager::Get().FileSize(*Candidate) < 0)
			{
				Filename = Candidate;
				break;
			}
		}
		if (Filename.IsEmpty())
		{
			// Numbering starts at 0, hence one more picture than the highest index.
			UE_LOG(LogScreenshot, Warning, TEXT("%s holds %d pictures named %s already"), *Dir, MaxScreenshotIndex + 1, *Base);
			return false;
		}
	}
	else
	{
		// Without a suffix the path is the same each time and is not checked for an existing
		// picture.
		Filename = Dir + Base + TEXT(".svg");
	}
	bShowUI = bInShowUI;
	bIsScreenshotRequested = true;
	return true;
}

// Accepts both sides 0, for the viewport's size, or both from 1 to the maximum. A refused size,
// such as 0 by 100, leaves the earlier one in place.
bool FScreenshotRequest::SetPictureSize(int32 Width, int32 Height)
{
	if (Width == 0 && Height == 0)
	{
		PictureSize = FIntPoint(0, 0);
		return true;
	}
	if (Width < 1 || Height < 1 || Width > MaxPictureSize || Height > MaxPictureSize)
	{
		return false;
	}
	PictureSize = FIntPoint(Width, Height);
	return true;
}

// Drops a pending request. The last file name and the listeners stay.
void FScreenshotRequest::Reset()
{
	bIsScreenshotRequested = false;
	bShowUI = true;
	PictureSize = FIntPoint(0, 0);
}

namespace
{
	void DrawPicture(FSvgWriter& Svg, const FSlateWindowElementList& Elements, const FIntPoint& ViewportSize, const FIntPoint& Size)
	{
	// The background is drawn outside the scaled group because it is measured in picture pixels,
	// while the elements are in viewport units.
	Svg.Element(TEXT("rect"), {{TEXT("width"), FSvgWriter::Number(Size.X)}, {TEXT("height"), FSvgWriter::Number(Size.Y)}, {TEXT("fill"), TEXT("#101014")}});
	// The axes scale separately, so a picture of other proportions than the viewport is stretched.
	// An empty viewport scales by 1, which avoids a division by zero.
	const float ScaleX = ViewportSize.X > 0 ? static_cast<float>(Size.X) / ViewportSize.X : 1.f;
	const float ScaleY = ViewportSize.Y > 0 ? static_cast<float>(Size.Y) / ViewportSize.Y : 1.f;
	FAttributes Root;
	if (ScaleX != 1.f || ScaleY != 1.f)
	{
		Root.Emplace(TEXT("transform"), FString::Printf(TEXT("scale(%s %s)"), *FSvgWriter::Number(ScaleX), *FSvgWriter::Number(ScaleY)));
	}
	Svg.BeginGroup(Root);
	for (const FSlateDrawElement& Element : Elements.GetElements())
	{
		DrawElement(Svg, Element);
	}
	Svg.EndGroup();
	}
}

FString FScreenshotRequest::MakePicture(const FSlateWindowElementList& Elements, const FIntPoint& ViewportSize, const FIntPoint& InPictureSize)
{
	// Both sides must be positive for the given size to count; otherwise the viewport's is used.
	const FIntPoint Size = InPictureSize.X > 0 && InPictureSize.Y > 0 ? InPictureSize : ViewportSize;
	FSvgWriter Svg(static_cast<float>(Size.X), static_cast<float>(Size.Y), TEXT("Screenshot"));
	DrawPicture(Svg, Elements, ViewportSize, Size);
	return Svg.Finish();
}

// Uses the viewport's size and the given path, and ignores a size set for a pending request.
bool FScreenshotRequest::SavePicture(const FString& Path, const FSlateWindowElementList& Elements, const FIntPoint& ViewportSize, FString& OutError)
{
	FSvgWriter Svg(static_cast<float>(ViewportSize.X), static_cast<float>(ViewportSize.Y), TEXT("Screenshot"));
	DrawPicture(Svg, Elements, ViewportSize, ViewportSize);
	return Svg.Save(Path, OutError);
}

bool FScreenshotRequest::WritePicture(const FSlateWindowElementList& Elements, const FIntPoint& ViewportSize)
{
	if (!bIsScreenshotRequested)
	{
		return false;
	}
	// Cleared before the save, so a picture that cannot be written is tried once and not again
	// every frame.
	bIsScreenshotRequested = false;
	const FIntPoint Size = PictureSize.X > 0 && PictureSize.Y > 0 ? PictureSize : ViewportSize;
	// The size holds for one picture only; the next request starts from the viewport's size again.
	PictureSize = FIntPoint(0, 0);
	FSvgWriter Svg(static_cast<float>(Size.X), static_cast<float>(Size.Y), TEXT("Screenshot"));
	DrawPicture(Svg, Elements, ViewportSize, Size);
	FString Error;
	if (!Svg.Save(Filename, Error))
	{
		UE_LOG(LogScreenshot, Warning, TEXT("HighResShot: cannot write %s: %s"), *Filename, *Error);
		return false;
	}
	FString Shown = Filename;
	const FString Project = FPaths::ProjectDir();
	// The log shows the path relative to the project when the file lies below it.
	if (!Project.IsEmpty() && Shown.StartsWith(Project))
	{
		Shown = Shown.Mid(Project.Len());
	}
	UE_LOG(LogScreenshot, Log, TEXT("HighResShot: wrote %s (%dx%d, %d widgets)"), *Shown, Size.X, Size.Y, Elements.GetNumWidgets());
	// Sent only after a successful save, so listeners can count on the file being there.
	ProcessedEvent.Broadcast();
	return true;
}
