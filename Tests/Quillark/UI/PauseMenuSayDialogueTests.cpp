// The pause menu's dialogue log: paragraphs by speaker, their indents and separators, the
// language chosen, and a refill.
#include "Blueprint/UserWidget.h"
#include "Game/Say/SayDatabase.h"
#include "SubtitlesDatabase.h"
#include "UI/PauseMenuSayDialogueWidget.h"
#include "UI/PauseMenuSayParagraphWidget.h"
#include "UITestTypes.h"
#include "Engine/World.h"

#include <gtest/gtest.h>

namespace
{
	class FPauseMenuSayDialogueTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("DialogueLogMap"));
			// Links the sequence to the key under which SetLines stores its subtitles. Without the
			// link the log could not get from "Talk" to any lines.
			ASSERT_TRUE(FSayDatabase::LoadFromString(TEXT(R"({ "sequences": { "Talk": { "LocalizationName": "Talk_Loc" } } })")));
			Log = CreateWidget<UUITestDialogueLog>(World, UUITestDialogueLog::StaticClass());
			// Also creates the box that the paragraphs go into, so it has to come before the log
			// is filled.
			Log->SetParagraphClass(UPauseMenuSayParagraphWidget::StaticClass());
		}

		virtual void TearDown() override
		{
			// Both databases are static and outlive the fixture, so they are emptied here to keep
			// one test's lines and sequences out of the next.
			FSubtitlesDatabase::Clear();
			FSayDatabase::LoadFromString(TEXT("{}"));
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		// Lines of "Speaker:Text", in the language.
		static void SetLines(const FString& Language, const TArray<const TCHAR*>& Lines)
		{
			FSubtitleLanguageData Data;
			for (const TCHAR* Line : Lines)
			{
				FString Speaker;
				FString Text;
				// Splits at the first colon, so the text may hold more of them. A line without a
				// colon would leave both parts empty.
				FString(Line).Split(TEXT(":"), &Speaker, &Text);
				FSubtitleLine& Subtitle = Data.Lines.AddDefaulted_GetRef();
				Subtitle.LocSpeaker = FText::FromString(Speaker);
				Subtitle.Text = FText::FromString(Text);
			}
			// Takes the place of the language's earlier lines, which lets the table test store
			// "en" afresh for every case.
			FSubtitlesDatabase::SetLanguageData(TEXT("Talk_Loc"), Language, Data);
		}

		// Each paragraph as "Speaker: text", with a ">" in front when indented.
		TArray<FString> Paragraphs() const
		{
			TArray<FString> Result;
			for (const UPauseMenuSayParagraphWidget* Paragraph : Log->GetParagraphs())
			{
				// The colon's space and the separator's own both show, which is why an expected
				// entry reads ">B:  / two" with two spaces.
				Result.Add(FString(Paragraph->IsIndented() ? TEXT(">") : TEXT("")) + Paragraph->GetSaySpeaker() + TEXT(": ") + Paragraph->GetSayText());
			}
			return Result;
		}

		UWorld* World = nullptr;
		UUITestDialogueLog* Log = nullptr;
	};
}

TEST_F(FPauseMenuSayDialogueTest, EachRunOfOneSpeakerIsAParagraphAndEachNewSpeakerFlipsTheIndentOfTheRunItEnds)
{
	struct FCase
	{
		const TCHAR* Name;
		// A reference to a temporary list, kept alive as long as Cases because the struct is
		// initialised in braces.
		const TArray<const TCHAR*>& Lines;
		const TCHAR* Separator;
		TArray<FString> Expected;
	};
	// The indent starts off and flips when a speaker change ends a run; the last run takes it as
	// it stands. With A, B, C, B's arrival flips it on for A, C's flips it off for B, and C stays
	// off. The separator goes before every line but the log's first, even across speakers.
	// Speakers match without regard to case, and the first spelling is kept.
	const FCase Cases[] = {
		{TEXT("one speaker"), {TEXT("A:one"), TEXT("A:two")}, TEXT(" / "), {TEXT("A: one / two")}},
		{TEXT("A then B"), {TEXT("A:one"), TEXT("B:two")}, TEXT(" / "), {TEXT(">A: one"), TEXT(">B:  / two")}},
		{TEXT("A, B, C"), {TEXT("A:one"), TEXT("B:two"), TEXT("C:three")}, TEXT("|"),
			{TEXT(">A: one"), TEXT("B: |two"), TEXT("C: |three")}},
		{TEXT("speakers differing in case only"), {TEXT("Pilot:one"), TEXT("PILOT:two")}, TEXT(" "), {TEXT("Pilot: one two")}},
		{TEXT("an empty separator"), {TEXT("A:one"), TEXT("A:two"), TEXT("B:three")}, TEXT(""), {TEXT(">A: onetwo"), TEXT(">B: three")}},
	};
	// One log serves all the cases, so each also checks that a refill drops the paragraphs of the
	// one before.
	for (const FCase& Case : Cases)
	{
		SetLines(TEXT("en"), Case.Lines);
		Log->SetDialogueForSequence(TEXT("Talk"), FText::FromString(Case.Separator), World, TEXT("en"));
		EXPECT_EQ(Paragraphs(), Case.Expected) << Case.Name;
		EXPECT_EQ(Log->GetBox()->GetChildrenCount(), Case.Expected.Num()) << Case.Name << ": each paragraph in the box";
	}
}

TEST_F(FPauseMenuSayDialogueTest, TheOverrideLanguageIsUsedAndAnUnknownSequenceOrLanguageLeavesTheLogEmpty)
{
	SetLines(TEXT("en"), {TEXT("A:hello")});
	SetLines(TEXT("fr"), {TEXT("A:bonjour")});
	Log->SetDialogueForSequence(TEXT("Talk"), FText::GetEmpty(), World, TEXT("fr"));
	EXPECT_EQ(Paragraphs(), TArray<FString>({TEXT("A: bonjour")}));

	Log->SetDialogueForSequence(TEXT("Talk"), FText::GetEmpty(), World, TEXT("de"));
	EXPECT_TRUE(Paragraphs().IsEmpty()) << "no lines in that language: the earlier paragraphs are gone";
	EXPECT_EQ(Log->GetBox()->GetChildrenCount(), 0);
	// Fills the log again first, so that finding it empty after the unknown sequence means it was
	// cleared and not merely never filled.
	Log->SetDialogueForSequence(TEXT("Talk"), FText::GetEmpty(), World, TEXT("en"));
	Log->SetDialogueForSequence(TEXT("NoSuchSequence"), FText::GetEmpty(), World, TEXT("en"));
	EXPECT_TRUE(Paragraphs().IsEmpty());
	Log->SetDialogueForSequence(TEXT("Talk"), FText::GetEmpty(), World, FString());
	EXPECT_TRUE(Paragraphs().IsEmpty()) << "no override and no game instance's language: no language to ask for";
}
