/*
 * Sets the default HUD details and merges interaction arguments into them, field by field.
 */
#include "Game/Components/HUDDetailsData.h"

#include "Game/Components/InteractionArgs.h"

namespace
{
	void ApplyText(FText& Target, bool bOverride, const FText& Source)
	{
		// An override applies even when its text is empty, which clears the target; otherwise only
		// an empty target is filled.
		if (bOverride || (Target.IsEmpty() && !Source.IsEmpty()))
		{
			Target = Source;
		}
	}

	void ApplyMode(uint8& Flag, EInteractionMode Mode)
	{
		// None keeps the flag, Action sets it, and any other mode clears it.
		if (Mode != EInteractionMode::None)
		{
			Flag = Mode == EInteractionMode::Action ? 1 : 0;
		}
	}
}

FHUDDetailsData::FHUDDetailsData()
	: bCanInteract(1)
	, bCanInteractSecondary(0)
	, Prompt(NSLOCTEXT("HUD", "PromptDefault", "Interact"))
{
}

void FHUDDetailsData::ApplyInteractionArgs(const FInteractionArgs& Args)
{
	ApplyText(Title, Args.bTitleOverride, Args.Title);
	ApplyText(Description, Args.bDescriptionOverride, Args.Description);
	ApplyText(Prompt, Args.bPromptOverride, Args.Prompt);
	ApplyText(PromptSecondary, Args.bPromptSecondaryOverride, Args.PromptSecondary);
	if (Args.bExtendedDataOverride || (ExtendedData == nullptr && Args.ExtendedData != nullptr))
	{
		ExtendedData = Args.ExtendedData;
	}
	// A bit-field cannot bind to a non-const reference, so each flag passes through a local byte.
	uint8 Flag = bCanInteract;
	ApplyMode(Flag, Args.Mode);
	bCanInteract = Flag;
	Flag = bCanInteractSecondary;
	ApplyMode(Flag, Args.ModeSecondary);
	bCanInteractSecondary = Flag;
	FInteractionArgs::AppendBlockedInfos(BlockedInfos, Args.BlockedInfos);
}
