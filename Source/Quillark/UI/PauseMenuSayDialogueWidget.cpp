/*
 * Turns a sequence's subtitle lines into paragraph widgets in one pass, gathering text while the
 * speaker stays the same and handing it over when the speaker changes. Each call starts from an
 * empty log, and the list and the visible box are filled together.
 */
#include "UI/PauseMenuSayDialogueWidget.h"

#include "Blueprint/UserWidget.h"
#include "Components/VerticalBox.h"
#include "Game/Say/SayBlueprintLibrary.h"
#include "Game/Say/SayDatabase.h"
#include "Game/Say/SayTypes.h"
#include "SubtitlesDatabase.h"
#include "UI/PauseMenuSayParagraphWidget.h"

void UPauseMenuSayDialogueWidget::SetDialogueForSequence(FName SequenceName, const FText& EntrySeparator, UObject* WorldContextObject, const FString& LanguageOverride)
{
	// Cleared before the lookups, so an early return cannot leave the previous sequence on screen.
	ParagraphWidgetList.Reset();
	if (ParagraphVerticalBox != nullptr)
	{
		ParagraphVerticalBox->ClearChildren();
	}
	const TSharedPtr<const FSayJsonSequence> Sequence = FSayDatabase::FindSequence(SequenceName);
	if (!Sequence.IsValid())
	{
		return;
	}
	const FString Separator = EntrySeparator.ToString();
	// Without an override or a language row there is no language to ask for.
	const FString LanguageCode = USayBlueprintLibrary::GetSubtitleLanguageCode(WorldContextObject, LanguageOverride);
	const FSubtitleLanguageData* Data = LanguageCode.IsEmpty() ? nullptr : FSubtitlesDatabase::GetCurrentLanguageData(Sequence->LocalizationName, LanguageCode);
	if (Data == nullptr || Data->Lines.Num() == 0)
	{
		return;
	}
	// Seeded from the first line, so index 0 never counts as a change and no empty paragraph is
	// made ahead of it.
	FString Speaker = Data->Lines[0].LocSpeaker.ToString();
	FString Paragraph;
	bool bIndent = false;
	for (int32 Index = 0; Index < Data->Lines.Num(); ++Index)
	{
		const FSubtitleLine& Line = Data->Lines[Index];
		const FString LineSpeaker = Line.LocSpeaker.ToString();
		if (!LineSpeaker.Equals(Speaker, ESearchCase::IgnoreCase))
		{
			bIndent = !bIndent;
			// Hands over the finished run under its own speaker, before Speaker moves on. For
			// lines A, A, B this fires once, at index 2, with both A lines.
			AddParagraphWidget(Speaker, Paragraph, bIndent);
			Paragraph.Empty();
			Speaker = LineSpeaker;
		}
		if (Index > 0 && !Separator.IsEmpty())
		{
			Paragraph += Separator;
		}
		Paragraph += Line.Text.ToString();
	}
	// The last run has no speaker change after it, so it is handed over here; a log with one
	// speaker comes wholly from this call.
	AddParagraphWidget(Speaker, Paragraph, bIndent);
}

void UPauseMenuSayDialogueWidget::AddParagraphWidget(const FString& Speaker, const FString& Text, bool bIndent)
{
	UClass* Class = ParagraphWidgetType.Get();
	// An unset or unrelated class makes no paragraph.
	if (Class == nullptr || !Class->IsChildOf(UPauseMenuSayParagraphWidget::StaticClass()))
	{
		return;
	}
	UPauseMenuSayParagraphWidget* Paragraph = CreateWidget<UPauseMenuSayParagraphWidget>(this, Class);
	if (Paragraph == nullptr)
	{
		return;
	}
	ParagraphWidgetList.Add(Paragraph);
	// Filled before it joins the box, so its content is set by the time it can be shown.
	Paragraph->SetupSayText(Speaker, Text, bIndent);
	if (ParagraphVerticalBox != nullptr)
	{
		ParagraphVerticalBox->AddChild(Paragraph);
	}
}
