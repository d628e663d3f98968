// Textures, PNG, and pictures of the screen: what the SVG draws and which requests are refused.
#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/Image.h"
#include "Components/ProgressBar.h"
#include "Components/TextBlock.h"
#include "Engine/GameEngine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/Texture2D.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/UnrealClient.h"
#include "Engine/World.h"
#include "HAL/FileManager.h"
#include "HAL/IConsoleManager.h"
#include "IImageWrapper.h"
#include "Misc/FileHelper.h"
#include "Misc/OutputDevice.h"
#include "Misc/Paths.h"
#include "UMGTestWidgets.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	// Swallows what console commands print, so that refused commands do not fill the test's
	// output.
	class FNullOutput : public FOutputDevice
	{
	public:
		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override {}
	};

	// Collects six bits per character and gives out a byte whenever eight are held. "TWFu" shows
	// it: T and W make 12 bits, the top 8 give 0x4D and 4 stay; F makes 10, giving 0x61 with 2
	// left; u makes 8, giving 0x6E.
	TArray<uint8> DecodeBase64(const FString& Text)
	{
		auto Value = [](TCHAR C) -> int32 {
			if (C >= 'A' && C <= 'Z') return C - 'A';
			if (C >= 'a' && C <= 'z') return C - 'a' + 26;
			if (C >= '0' && C <= '9') return C - '0' + 52;
			return C == '+' ? 62 : C == '/' ? 63 : -1;
		};
		TArray<uint8> Bytes;
		uint32 Bits = 0;
		int32 Count = 0;
		for (const TCHAR C : Text)
		{
			const int32 V = Value(C);
			// The first character outside the alphabet ends the data. That covers the "=" padding
			// and also the quote that closes the attribute in the SVG, so the caller need not cut
			// the string to length.
			if (V < 0)
			{
				break;
			}
			// Bits already used are never cleared. They drift up and fall off the top of the
			// unsigned value, and the 0xFF mask below hides the rest; at most 12 bits are waiting
			// at a time.
			Bits = (Bits << 6) | static_cast<uint32>(V);
			Count += 6;
			if (Count >= 8)
			{
				Count -= 8;
				Bytes.Add(static_cast<uint8>((Bits >> Count) & 0xFF));
			}
		}
		return Bytes;
	}

	// Gives each test a world, an engine with a viewport, and a saved directory of its own for the
	// pictures. Tests build a HUD with MakeHud, fill it with Add and read the result through
	// TakePicture.
	class FPictureTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			SavedBefore = FPaths::ProjectSavedDir();
			FPaths::SetProjectSavedDir(FString::Printf(TEXT("%s/UMGPictureTest/"), QUILLARK_BIN_DIR));
			// File names carry a running number, so pictures left by an earlier run would shift
			// the numbers the tests expect. The saved directory must be set first, since the path
			// is built from it.
			IFileManager::Get().DeleteDirectory(*(FPaths::ProjectSavedDir() + TEXT("Screenshots")), false, true);
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("PictureMap"));
			Engine = NewObject<UGameEngine>(GetTransientPackage());
			// Rooted so that garbage collection leaves the engine alone until TearDown takes it
			// off the root again.
			Engine->AddToRoot();
			GEngine = Engine;
			Viewport = NewObject<UGameViewportClient>(Engine);
			Engine->GameViewport = Viewport;
			// The pending request is static and shared by the whole process, so it is cleared here
			// and again in TearDown.
			FScreenshotRequest::Reset();
		}

		virtual void TearDown() override
		{
			FScreenshotRequest::Reset();
			Viewport->RemoveAllViewportWidgets();
			// The global pointer and the root entry both go before CollectGarbage, so that the
			// engine can be collected and nothing global still points at it.
			GEngine = nullptr;
			Engine->RemoveFromRoot();
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
			FPaths::SetProjectSavedDir(SavedBefore);
		}

		// Adds a child to the root, which must be a canvas as MakeHud makes it. With the slot's
		// default anchors the four offsets read as left, top, width and height.
		template <class T>
		T* Add(UUserWidget* Widget, const FMargin& Offsets)
		{
			T* Child = Widget->WidgetTree->ConstructWidget<T>();
			Cast<UCanvasPanel>(Widget->WidgetTree->RootWidget)->AddChildToCanvas(Child)->SetOffsets(Offsets);
			return Child;
		}

		// The fixed name "Hud" appears in the picture's labels, and a test checks for it.
		UUMGTestUserWidget* MakeHud()
		{
			UUMGTestUserWidget* Hud = CreateWidget<UUMGTestUserWidget>(World, UUMGTestUserWidget::StaticClass(), TEXT("Hud"));
			Hud->WidgetTree->RootWidget = Hud->WidgetTree->ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), TEXT("Root"));
			return Hud;
		}

		// Makes a request, ticks the viewport, writes the picture and returns the SVG text. The
		// empty name asks for the default numbered one, so each call in a test gives a new file.
		// Failures are EXPECTs because ASSERT cannot be used in a function that returns a value.
		FString TakePicture()
		{
			EXPECT_TRUE(FScreenshotRequest::RequestScreenshot(FString(), true, true));
			const FString File = FScreenshotRequest::GetFilename();
			// A zero time step runs the viewport's frame without moving any clock.
			Viewport->Tick(0.f);
			EXPECT_TRUE(Viewport->ProcessScreenShots());
			FString Text;
			EXPECT_TRUE(FFileHelper::LoadFileToString(Text, *File)) << *File;
			return Text;
		}

		FString SavedBefore;
		UWorld* World = nullptr;
		UGameEngine* Engine = nullptr;
		UGameViewportClient* Viewport = nullptr;
	};
}

TEST(Textures, TransientTexturesAreBoundedAndHoldTheirPixelsInMipZero)
{
	struct FCase
	{
		int32 X;
		int32 Y;
		EPixelFormat Format;
		int64 Bytes;
	};
	// Bytes is width x height x bytes per pixel: 4 x 2 x 4 = 32 for RGBA and 3 x 3 x 1 = 9 for
	// grey. A value of -1 marks a request that must give null: a zero side, a side of 16385 or an
	// unknown format.
	const FCase Cases[] = {{4, 2, PF_R8G8B8A8, 32}, {3, 3, PF_G8, 9}, {0, 4, PF_R8G8B8A8, -1}, {16385, 1, PF_B8G8R8A8, -1}, {4, 4, PF_Unknown, -1}};
	for (const FCase& Case : Cases)
	{
		UTexture2D* Texture = UTexture2D::CreateTransient(Case.X, Case.Y, Case.Format);
		if (Case.Bytes < 0)
		{
			EXPECT_EQ(Texture, nullptr) << Case.X << "x" << Case.Y;
			continue;
		}
		ASSERT_NE(Texture, nullptr);
		EXPECT_EQ(Texture->GetSizeX(), Case.X);
		EXPECT_EQ(Texture->GetPlatformData()->Mips[0].BulkData.GetBulkDataSize(), Case.Bytes);
		Texture->UpdateResource();
		EXPECT_EQ(Texture->GetResourceUpdateCount(), 1);
	}
	UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>();
	Target->ClearColor = FLinearColor::Red;
	Target->InitAutoFormat(8, 4);
	// GetPixels counts colours, not bytes: 8 x 4 = 32, each filled with the clear colour set
	// before the call.
	EXPECT_EQ(Target->GetPixels().Num(), 32);
	EXPECT_EQ(Target->GetPixels()[5], FColor(255, 0, 0, 255));
	// A zero width must leave no pixels at all, not those of the earlier size.
	Target->InitAutoFormat(0, 4);
	EXPECT_EQ(Target->GetPixels().Num(), 0);
}

TEST(Textures, PngRoundTripsAndRefusesWhatIsNotOne)
{
	// Four RGBA pixels for a 2 x 2 image, 16 bytes in all. The alphas 128 and 40 make sure that
	// partly transparent pixels come back with their colours unchanged.
	const TArray<uint8> Pixels = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 10, 20, 30, 40};
	TSharedPtr<IImageWrapper> Writer = IImageWrapperModule::Get().CreateImageWrapper(EImageFormat::PNG);
	ASSERT_TRUE(Writer->SetRaw(Pixels.GetData(), Pixels.Num(), 2, 2, ERGBFormat::RGBA, 8));
	const TArray<uint8> Png = Writer->GetCompressed();
	// Eight bytes is the length of the PNG signature alone.
	ASSERT_GT(Png.Num(), 8);
	TSharedPtr<IImageWrapper> Reader = IImageWrapperModule::Get().CreateImageWrapper(EImageFormat::PNG);
	ASSERT_TRUE(Reader->SetCompressed(Png.GetData(), Png.Num()));
	EXPECT_EQ(Reader->GetWidth(), 2);
	TArray<uint8> Decoded;
	ASSERT_TRUE(Reader->GetRaw(ERGBFormat::RGBA, 8, Decoded));
	EXPECT_EQ(Decoded, Pixels);

	EXPECT_FALSE(Writer->SetRaw(Pixels.GetData(), Pixels.Num() - 1, 2, 2, ERGBFormat::RGBA, 8)) << "fewer bytes than pixels";
	const TArray<uint8> Junk = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
	EXPECT_FALSE(Reader->SetCompressed(Junk.GetData(), Junk.Num()));
	// Twenty bytes are the signature (8), the header chunk's length and type (8) and the width
	// (4), so the data ends before the height.
	EXPECT_FALSE(Reader->SetCompressed(Png.GetData(), 20)) << "truncated";
}

TEST_F(FPictureTest, ThePictureDrawsBoxesTextsFilledBarsAndEmbeddedImagesInNumberedFiles)
{
	UUMGTestUserWidget* Hud = MakeHud();
	UTextBlock* Text = Add<UTextBlock>(Hud, FMargin(10.f, 10.f, 200.f, 30.f));
	Text->SetText(FText::FromString(TEXT("Score <10> & more")));
	UProgressBar* Bar = Add<UProgressBar>(Hud, FMargin(10.f, 50.f, 200.f, 20.f));
	Bar->SetPercent(0.25f);
	UImage* Image = Add<UImage>(Hud, FMargin(300.f, 10.f, 64.f, 64.f));
	// Wider than the largest image a picture embeds, so that it has to be shrunk.
	UTexture2D* Texture = UTexture2D::CreateTransient(5000, 2, PF_R8G8B8A8);
	Image->SetBrushFromTexture(Texture);
	UImage* Named = Add<UImage>(Hud, FMargin(400.f, 10.f, 32.f, 32.f));
	// With only a resource name and no texture there are no pixels to embed; the picture shows the
	// name instead.
	Named->Brush.ResourceName = TEXT("IconHeart");
	Hud->AddToViewport();

	const FString Svg = TakePicture();
	EXPECT_TRUE(FScreenshotRequest::GetFilename().EndsWith(TEXT("Screenshots/Linux/HighresScreenshot00000.svg")));
	EXPECT_TRUE(Svg.StartsWith(TEXT("<?xml")));
	// The label may give the class with or without its U prefix.
	EXPECT_TRUE(Svg.Contains(TEXT(">UUMGTestUserWidget Hud<")) || Svg.Contains(TEXT(">UMGTestUserWidget Hud<")));
	EXPECT_TRUE(Svg.Contains(TEXT("TextBlock ")));
	EXPECT_TRUE(Svg.Contains(TEXT(">Score &lt;10&gt; &amp; more<"))) << "texts escaped";
	// The bar starts at 10,50 and is 200 wide; at 0.25 the filled part is 50 wide and keeps the
	// full height.
	EXPECT_TRUE(Svg.Contains(TEXT("class=\"fill\" x=\"10.00\" y=\"50.00\" width=\"50.00\" height=\"20.00\""))) << "a quarter of the bar";
	EXPECT_TRUE(Svg.Contains(TEXT(">IconHeart<"))) << "a named image";
	const int32 Begin = Svg.Find(TEXT("data:image/png;base64,"));
	ASSERT_NE(Begin, INDEX_NONE);
	// Skips the 22 characters of the prefix searched for above. The rest of the SVG is passed
	// along too, as the decoder stops at the closing quote.
	const TArray<uint8> Png = DecodeBase64(Svg.Mid(Begin + 22));
	TSharedPtr<IImageWrapper> Reader = IImageWrapperModule::Get().CreateImageWrapper(EImageFormat::PNG);
	ASSERT_TRUE(Reader->SetCompressed(Png.GetData(), Png.Num()));
	EXPECT_EQ(Reader->GetWidth(), FScreenshotRequest::MaxEmbeddedImageSize) << "scaled down";

	// Moved and faded: the picture carries the render transform and the opacity.
	Text->SetRenderTranslation(FVector2D(10.f, 0.f));
	Text->SetRenderOpacity(0.5f);
	const FString Moved = TakePicture();
	EXPECT_TRUE(FScreenshotRequest::GetFilename().EndsWith(TEXT("HighresScreenshot00001.svg")));
	// The first four numbers are the identity, so there is no scale or turn; the last two are the
	// shift by 10 and 0.
	EXPECT_TRUE(Moved.Contains(TEXT("transform=\"matrix(1.00 0.00 0.00 1.00 10.00 0.00)\" opacity=\"0.50\""))) << *Moved.Left(2000);
	// Hidden widgets are not drawn.
	Bar->SetVisibility(ESlateVisibility::Hidden);
	// The HUD has a single progress bar, so hiding it must remove every fill.
	EXPECT_FALSE(TakePicture().Contains(TEXT("class=\"fill\"")));
}

TEST_F(FPictureTest, HighResShotRefusesNamesOutsideTheFolderAndSizesOutOfRange)
{
	FNullOutput Output;
	IConsoleManager& Console = IConsoleManager::Get();
	// Refused in turn: a parent folder, a subfolder, a name with an extension, a zero width, a
	// width of 9000, and a single number where width x height is expected.
	for (const TCHAR* Command : {TEXT("HighResShot filename=../escape"), TEXT("HighResShot filename=a/b"), TEXT("HighResShot filename=a.svg"), TEXT("HighResShot 0x100"), TEXT("HighResShot 9000x100"), TEXT("HighResShot 5")})
	{
		Console.ProcessUserConsoleInput(Command, Output, nullptr);
		EXPECT_FALSE(FScreenshotRequest::IsScreenshotRequested()) << Command;
	}
	Console.ProcessUserConsoleInput(TEXT("HighResShot 640x360 filename=Menu_1"), Output, nullptr);
	ASSERT_TRUE(FScreenshotRequest::IsScreenshotRequested());
	// The five-digit number is joined to the given name with nothing between them: "Menu_1" and
	// "00000" give "Menu_100000".
	EXPECT_TRUE(FScreenshotRequest::GetFilename().EndsWith(TEXT("Screenshots/Linux/Menu_100000.svg")));
	int32 Processed = 0;
	const FDelegateHandle Handle = FScreenshotRequest::OnScreenshotRequestProcessed().AddLambda([&Processed]() { ++Processed; });
	EXPECT_TRUE(Viewport->ProcessScreenShots());
	// The lambda refers to a local variable, so it has to be removed from the static event before
	// the test returns.
	FScreenshotRequest::OnScreenshotRequestProcessed().Remove(Handle);
	EXPECT_EQ(Processed, 1);
	FString Svg;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Svg, *FScreenshotRequest::GetFilename()));
	EXPECT_TRUE(Svg.Contains(TEXT("width=\"640.00\" height=\"360.00\"")) || Svg.Contains(TEXT("width=\"640\" height=\"360\"")));
	// The direct call refuses a path out of the folder just as the console command does.
	EXPECT_FALSE(FScreenshotRequest::RequestScreenshot(TEXT("../up"), true, true));
}
