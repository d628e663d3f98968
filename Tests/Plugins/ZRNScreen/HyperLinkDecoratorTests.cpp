// The in-house rich text's link decorator: which runs become links, the style row each takes,
// the address each opens, and the addresses never opened.
#include "HyperLinkTestTypes.h"

#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Engine/DataTable.h"
#include "Engine/GameEngine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "HAL/PlatformProcess.h"
#include "UObject/GarbageCollection.h"
#include "Widgets/Input/SRichTextHyperlink.h"
#include "ZRNHyperLinkRichTextBlockDecorator.h"
#include "ZRNRichTextBlock.h"

#include <gtest/gtest.h>

namespace
{
	// Sets up just enough to lay out widgets: a world, an engine installed as GEngine, a viewport
	// and a style table. The Default row has size 10 and no colour object, while Accent has size
	// 14 and one, so a link's style tells which row it took. The record of launched addresses is
	// global, so it is cleared both before and after each test.
	class FHyperLinkDecoratorTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("HyperLinkMap"));
			Engine = NewObject<UGameEngine>(GetTransientPackage());
			// The fixture's plain pointers do not keep an object alive for the garbage collector,
			// so the engine is rooted until TearDown.
			Engine->AddToRoot();
			GEngine = Engine;
			Viewport = NewObject<UGameViewportClient>(Engine);
			Engine->GameViewport = Viewport;
			FPlatformProcess::ResetLaunchedURLs();
			Colours = NewObject<UHyperLinkTestColours>(World);
			Styles = NewObject<UDataTable>(World);
			// The row type has to be set before the first AddRow, which copies each row according
			// to this struct.
			Styles->RowStruct = FZRNRichTextStyleRow::StaticStruct();
			FZRNRichTextStyleRow Default;
			Default.TextStyle.Font.Size = 10;
			Styles->AddRow(TEXT("Default"), Default);
			FZRNRichTextStyleRow Accent;
			Accent.TextStyle.Font.Size = 14;
			Accent.ColorObject = Colours;
			Styles->AddRow(TEXT("Accent"), Accent);
		}

		virtual void TearDown() override
		{
			// The widgets go first, while the viewport still exists. GEngine is cleared and the
			// engine unrooted before CollectGarbage runs, so the global is not left pointing at a
			// collected object.
			Viewport->RemoveAllViewportWidgets();
			FSlateApplication::Get().ResetUserState();
			GEngine = nullptr;
			Engine->RemoveFromRoot();
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
			FPlatformProcess::ResetLaunchedURLs();
		}

		// The links the in-house block (or the engine's plain one) makes of Markup, laid out.
		TArray<TSharedRef<SRichTextHyperlink>> Links(const TCHAR* Markup, bool bInHouseBlock = true)
		{
			UHyperLinkTestScreen* Screen = CreateWidget<UHyperLinkTestScreen>(World, UHyperLinkTestScreen::StaticClass());
			UCanvasPanel* Root = NewObject<UCanvasPanel>(Screen->WidgetTree);
			Screen->WidgetTree->RootWidget = Root;
			URichTextBlock* Rich = bInHouseBlock ? NewObject<UZRNRichTextBlock>(World) : NewObject<URichTextBlock>(World);
			Rich->TextStyleSet = Styles;
			// The decorator and the styles are in place before AddToViewport builds the Slate
			// widget, which is when the block creates its decorators.
			Rich->DecoratorClasses.Add(UZRNHyperLinkRichTextBlockDecorator::StaticClass());
			Rich->SetText(FText::FromString(Markup));
			Root->AddChildToCanvas(Rich)->SetOffsets(FMargin(0.f, 0.f, 800.f, 40.f));
			Screen->AddToViewport();
			Viewport->LayoutWidgets();
			TArray<TSharedRef<SRichTextHyperlink>> Result;
			for (const TSharedRef<SWidget>& Widget : Rich->GetDecoratorWidgets())
			{
				// The cast is unchecked. It holds because the link decorator is the only one added
				// to the block.
				Result.Add(StaticCastSharedRef<SRichTextHyperlink>(Widget));
			}
			return Result;
		}

		UWorld* World = nullptr;
		UGameEngine* Engine = nullptr;
		UGameViewportClient* Viewport = nullptr;
		UHyperLinkTestColours* Colours = nullptr;
		UDataTable* Styles = nullptr;
	};
}

TEST_F(FHyperLinkDecoratorTest, UrlRunsWithALinkBecomeLinksStyledByTheirRowOrTheDefaultRow)
{
	const auto Made = Links(TEXT("<URL link=\"https://a.example/one\" style=\"Accent\">one</> <url>no link</> <url link=\"https://b.example/two\">two</>"));
	ASSERT_EQ(Made.Num(), 2) << "\"URL\" counts as \"url\"; a run without \"link\" stays text";
	EXPECT_EQ(Made[0]->GetText().ToString(), TEXT("one"));
	EXPECT_EQ(Made[0]->GetStyle().TextStyle.Font.Size, 14);
	EXPECT_EQ(Made[0]->GetStyle().TextStyle.ColorAndOpacity.GetSpecifiedColor(), Colours->First) << "the first LinearColor of the class";
	EXPECT_EQ(Made[1]->GetText().ToString(), TEXT("two"));
	EXPECT_NE(Made[1]->GetStyle().TextStyle.Font.Size, 14) << "no style after a styled link: the Default row, which has no colour object";
	// Clicked in reverse order, so links that shared one stored address, or opened them in the
	// order they were made, would not give the expected list.
	Made[1]->OnClicked.Execute();
	Made[0]->OnClicked.Execute();
	EXPECT_EQ(FPlatformProcess::GetLaunchedURLs(), TArray<FString>({TEXT("https://b.example/two"), TEXT("https://a.example/one")})) << "each link opens its own address";
	EXPECT_TRUE(Links(TEXT("<url link=\"https://a.example\">a</>"), false).IsEmpty()) << "only the in-house block gets links";
}

TEST_F(FHyperLinkDecoratorTest, OnlyAPlainHttpsAddressToAHostIsOpened)
{
	// The scheme is matched in any case, and a port, query and fragment are accepted. Refused are
	// other schemes or none, an empty host, a user part before the host, a space and a control
	// character. The long address has 20 + 2048 = 2068 characters and is refused for its length
	// alone.
	const TPair<FString, bool> Cases[] = {
		{TEXT("https://example.org/credits?page=2#top"), true},
		{TEXT("HTTPS://example.org"), true},
		{TEXT("https://example.org:8443/x"), true},
		{TEXT("javascript:alert(1)"), false},
		{TEXT("file:///etc/passwd"), false},
		{TEXT("http://example.org"), false},
		{TEXT("https://"), false},
		{TEXT("https:///path"), false},
		{TEXT("https://user@example.org"), false},
		{TEXT("https://example.org/a b"), false},
		{TEXT("https://example.org/\x1b[2J"), false},
		{TEXT("https://example.org/") + FString::ChrN(2048, TEXT('a')), false},
		{TEXT("//example.org"), false},
	};
	for (const auto& Case : Cases)
	{
		// The address is cut to 60 characters to keep the message short if the long case fails.
		EXPECT_EQ(UZRNHyperLinkRichTextBlockDecorator::IsSafeAddress(Case.Key), Case.Value) << TCHAR_TO_UTF8(*Case.Key.Left(60));
	}
	const auto Made = Links(TEXT("<url link=\"javascript:alert(1)\">a</> <url link=\"file:///etc/passwd\">b</>"));
	// A refused address still gives a link with its text; the refusal comes at the click, which
	// launches nothing.
	ASSERT_EQ(Made.Num(), 2);
	Made[0]->OnClicked.Execute();
	Made[1]->OnClicked.Execute();
	EXPECT_TRUE(FPlatformProcess::GetLaunchedURLs().IsEmpty());
}
