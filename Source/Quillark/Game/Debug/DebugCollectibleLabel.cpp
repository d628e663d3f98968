/*
 * Answers the label's script events natively: setup fills the two texts, and a separate event
 * shows or hides the prompt alone. Both text blocks are optional, so each is checked on its own.
 */
#include "Game/Debug/DebugCollectibleLabel.h"

#include "Components/TextBlock.h"

void UDebugCollectibleLabel::InstallContentLogic()
{
	StaticClass()->SetScriptOverride(TEXT("ReceiveSetupLabel"), [](UObject* Self, void* Params) {
		static_cast<UDebugCollectibleLabel*>(Self)->ShowDetails(*static_cast<const FHUDDetailsData*>(Params));
	});
	StaticClass()->SetScriptOverride(TEXT("SetPromptVisibility"), [](UObject* Self, void* Params) {
		UTextBlock* Prompt = static_cast<UDebugCollectibleLabel*>(Self)->Text_Prompt;
		if (IsValid(Prompt))
		{
			// Collapsed also gives up the prompt's space in the layout, which Hidden would not.
			Prompt->SetVisibility(*static_cast<bool*>(Params) ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
		}
	});
}

void UDebugCollectibleLabel::ShowDetails(const FHUDDetailsData& Details)
{
	if (IsValid(Text_Title))
	{
		Text_Title->SetText(Details.Title);
	}
	if (IsValid(Text_Prompt))
	{
		Text_Prompt->SetText(Details.Prompt);
	}
}
