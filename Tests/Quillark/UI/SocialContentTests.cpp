// The social and online pages content makes: each file loads as a class of its native page, with
// the widgets the native page binds, and the credits' link is an address the decorator opens.
#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Engine/World.h"
#include "Misc/Paths.h"
#include "UI/CreditsBase.h"
#include "UI/JoiningInviteScreen.h"
#include "UI/PauseMenu.h"
#include "UI/Social/KLNSignInWidget.h"
#include "UI/Social/SocialChallengeLeaderboardItemWidget.h"
#include "UI/Social/SocialChallengeLeaderboardWidget.h"
#include "UI/Social/SocialChallengeSelectMenu.h"
#include "ZRNHyperLinkRichTextBlockDecorator.h"
#include "ZRNRichTextBlock.h"

#include <gtest/gtest.h>

namespace
{
	struct FPage
	{
		// The path names the generated class, hence the _C ending, and not the blueprint asset.
		const TCHAR* Path;
		UClass* Native;
		TArray<const TCHAR*> Bound;
	};

	// Makes text that gtest can print. The converted buffer lives until the end of the statement,
	// and the returned string has copied it by then.
	std::string Str(const FString& Text) { return TCHAR_TO_UTF8(*Text); }

	// The tree's own content, in a world of its own.
	class FSocialContentTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			// The content directory is global to the process, so it is kept here and put back in
			// TearDown for the tests that follow.
			PreviousContentDir = FPaths::ProjectContentDir();
			// Has to be set before any page is loaded, as it is where /Game paths are to be found.
			// QUILLARK_SOURCE_DIR is a function call and not a literal, so the path is joined at
			// run time.
			FPaths::SetProjectContentDir(FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/"));
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("SocialContentMap"));
		}
		virtual void TearDown() override
		{
			World->DestroyWorld(false);
			FPaths::SetProjectContentDir(PreviousContentDir);
		}

		FString PreviousContentDir;
		UWorld* World = nullptr;
	};
}

TEST_F(FSocialContentTest, EachPageLoadsOverItsNativeClassWithTheWidgetsItBinds)
{
	// The checks after the loop pick pages by position: 1 is the leaderboard, 2 the challenge menu
	// and 6 the pause menu. A row put in before any of these means changing those indices too.
	const FPage Pages[] = {
		{TEXT("/Game/UI/Social/WBP_LeaderboardRow.WBP_LeaderboardRow_C"), USocialChallengeLeaderboardItemWidget::StaticClass(), {TEXT("RankText"), TEXT("UsernameText"), TEXT("ScoreText"), TEXT("PhaseAndRoomText")}},
		{TEXT("/Game/UI/Social/WBP_Leaderboard.WBP_Leaderboard_C"), USocialChallengeLeaderboardWidget::StaticClass(), {TEXT("ItemsContainer")}},
		{TEXT("/Game/UI/Social/WBP_ChallengeSelect.WBP_ChallengeSelect_C"), USocialChallengeSelectMenu::StaticClass(), {TEXT("Leaderboard")}},
		{TEXT("/Game/UI/Social/WBP_JoiningInvite.WBP_JoiningInvite_C"), UJoiningInviteScreen::StaticClass(), {TEXT("Joining")}},
		{TEXT("/Game/UI/Social/WBP_KLNSignIn.WBP_KLNSignIn_C"), UKLNSignInWidget::StaticClass(), {TEXT("QRImage"), TEXT("LinkStateText")}},
		{TEXT("/Game/UI/WBP_Credits.WBP_Credits_C"), UCreditsBase::StaticClass(), {TEXT("Licences")}},
		{TEXT("/Game/UI/WBP_PauseMenu.WBP_PauseMenu_C"), UPauseMenu::StaticClass(), {TEXT("InviteButton"), TEXT("InviteLabel")}},
	};
	for (const FPage& Page : Pages)
	{
		UClass* Class = LoadClass<UUserWidget>(nullptr, Page.Path);
		// Asserts and so ends the test, since the next lines use the class; a wrong parent or a
		// missing widget is merely recorded and the loop goes on.
		ASSERT_NE(Class, nullptr) << Str(Page.Path);
		EXPECT_TRUE(Class->IsChildOf(Page.Native)) << Str(Page.Path);
		UUserWidget* Widget = CreateWidget<UUserWidget>(World, Class);
		ASSERT_NE(Widget, nullptr) << Str(Page.Path);
		for (const TCHAR* Name : Page.Bound)
		{
			// Native bindings go by name, so a widget renamed in the content fails here.
			EXPECT_NE(Widget->WidgetTree->FindWidget(Name), nullptr) << Str(Page.Path) << " " << Str(Name);
		}
	}
	// The menu's leaderboard is the board's own file, and the Invite entry a button.
	UUserWidget* Select = CreateWidget<UUserWidget>(World, LoadClass<UUserWidget>(nullptr, Pages[2].Path));
	// Compares for the very same class, so a different board derived from the same native class
	// would not pass.
	EXPECT_EQ(Select->WidgetTree->FindWidget(TEXT("Leaderboard"))->GetClass(), LoadClass<UUserWidget>(nullptr, Pages[1].Path));
	UUserWidget* Pause = CreateWidget<UUserWidget>(World, LoadClass<UUserWidget>(nullptr, Pages[6].Path));
	// The loop looked for the name alone, which a widget of any type would satisfy; the cast adds
	// the type.
	EXPECT_NE(Cast<UButton>(Pause->WidgetTree->FindWidget(TEXT("InviteButton"))), nullptr);
}

TEST_F(FSocialContentTest, TheCreditsLinkIsOneUrlRunToAnAddressTheDecoratorOpens)
{
	UUserWidget* Credits = CreateWidget<UUserWidget>(World, LoadClass<UUserWidget>(nullptr, TEXT("/Game/UI/WBP_Credits.WBP_Credits_C")));
	ASSERT_NE(Credits, nullptr);
	const UZRNRichTextBlock* Licences = Cast<UZRNRichTextBlock>(Credits->WidgetTree->FindWidget(TEXT("Licences")));
	ASSERT_NE(Licences, nullptr);
	// Must be exactly one: none would make the index below invalid, and a second could handle the
	// same markup.
	ASSERT_EQ(Licences->DecoratorClasses.Num(), 1);
	EXPECT_EQ(Licences->DecoratorClasses[0].Get(), UZRNHyperLinkRichTextBlockDecorator::StaticClass());
	const FString Text = Licences->GetText().ToString();
	const FString Opening = TEXT("<url link=\"");
	const int32 Start = Text.Find(Opening);
	ASSERT_NE(Start, INDEX_NONE) << Str(Text);
	// Steps over the opening's 11 characters, so a link found at 20 has its address starting at
	// 31.
	const int32 AddressStart = Start + Opening.Len();
	// Searches from the address on, since a search from Start would stop at the quote that ends
	// the opening itself.
	const int32 AddressEnd = Text.Find(TEXT("\""), ESearchCase::CaseSensitive, ESearchDir::FromStart, AddressStart);
	ASSERT_NE(AddressEnd, INDEX_NONE) << Str(Text);
	// The length leaves out the closing quote. An empty address would come through as an empty
	// string and be left to the check below.
	const FString Address = Text.Mid(AddressStart, AddressEnd - AddressStart);
	EXPECT_TRUE(UZRNHyperLinkRichTextBlockDecorator::IsSafeAddress(Address)) << Str(Address);
	// Looks on from the end of the first address, so any further opening in the text fails the
	// test.
	EXPECT_EQ(Text.Find(Opening, ESearchCase::IgnoreCase, ESearchDir::FromStart, AddressEnd), INDEX_NONE) << "one link";
}
