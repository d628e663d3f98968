/*
 * Builds interaction records and folds several of them into one, field by field. The factories
 * produce ready records holding a mode and a prompt, which Merge can then combine with others.
 * Modes only rise in a merge, while texts follow their override flags, so the order of merges
 * matters: a later override replaces an earlier one.
 */
#include "Game/Components/InteractionArgs.h"
#include "Misc/Optional.h"

namespace
{
	// An override always wins, even with an empty text; otherwise an empty target takes a text
	// and the source's (cleared) flag.
	void MergeText(uint8& TargetOverride, FText& Target, bool bSourceOverride, const FText& Source)
	{
		if (bSourceOverride)
		{
			TargetOverride = 1;
			Target = Source;
		}
		else if (Target.IsEmpty() && !Source.IsEmpty())
		{
			Target = Source;
			TargetOverride = 0;
		}
	}
}

// Before C++20 bit-fields cannot have default member initializers, so a new flag must be zeroed
// here.
FInteractionArgs::FInteractionArgs()
	: bTitleOverride(0)
	, bDescriptionOverride(0)
	, bPromptOverride(0)
	, bPromptSecondaryOverride(0)
	, bExtendedDataOverride(0)
	, bDoNotInterceptSecondaryInteractInput(0)
{
}

FInteractionArgs FInteractionArgs::MakePrompt(const FText& Text)
{
	FInteractionArgs Args;
	Args.Mode = EInteractionMode::Action;
	Args.bPromptOverride = 1;
	Args.Prompt = Text;
	return Args;
}

FInteractionArgs FInteractionArgs::MakeBlocked(const FText& Text, bool bBlockSecondary)
{
	FInteractionArgs Args;
	Args.Mode = EInteractionMode::Blocked;
	Args.bPromptOverride = 1;
	Args.Prompt = Text;
	// The text serves as both prompt and reason; blocking the secondary interaction too adds no
	// second reason.
	Args.BlockedInfos.Add(Text);
	if (bBlockSecondary)
	{
		Args.ModeSecondary = EInteractionMode::Blocked;
		Args.bPromptSecondaryOverride = 1;
		Args.PromptSecondary = Text;
	}
	return Args;
}

void FInteractionArgs::AppendBlockedInfos(TArray<FText>& List, const TArray<FText>& Other)
{
	// Other may be List itself: walk a copy.
	const TArray<FText> Source = Other;
	for (const FText& Info : Source)
	{
		// The check runs against the growing List, so repeats within Other are dropped too.
		if (!List.ContainsByPredicate([&Info](const FText& Held) { return Held.EqualTo(Info); }))
		{
			List.Add(Info);
		}
	}
}

void FInteractionArgs::Merge(const FInteractionArgs& InOther, bool bConditional)
{
	// A merge into itself must read the source as it was; any other source is read in place.
	TOptional<FInteractionArgs> SelfCopy;
	if (&InOther == this)
	{
		SelfCopy.Emplace(InOther);
	}
	const FInteractionArgs& Other = SelfCopy.IsSet() ? SelfCopy.GetValue() : InOther;
	// Decided before the modes rise below: an Action target merging a Blocked source conditionally
	// still takes its prompt, whereas testing afterwards would see Blocked and keep the old one.
	const bool bPrimaryTexts = !(bConditional && Mode == EInteractionMode::Blocked);
	const bool bSecondaryTexts = !(bConditional && ModeSecondary == EInteractionMode::Blocked);
	if (Other.Mode != EInteractionMode::None && Other.Mode > Mode)
	{
		Mode = Other.Mode;
	}
	if (Other.ModeSecondary != EInteractionMode::None && Other.ModeSecondary > ModeSecondary)
	{
		ModeSecondary = Other.ModeSecondary;
	}
	if (Other.bDoNotInterceptSecondaryInteractInput)
	{
		bDoNotInterceptSecondaryInteractInput = 1;
	}
	if (bPrimaryTexts)
	{
		// A bit-field cannot bind to the uint8 reference, so each flag goes through a local and is
		// written back.
		uint8 Flag = bPromptOverride;
		MergeText(Flag, Prompt, Other.bPromptOverride, Other.Prompt);
		bPromptOverride = Flag;
		Flag = bTitleOverride;
		MergeText(Flag, Title, Other.bTitleOverride, Other.Title);
		bTitleOverride = Flag;
		Flag = bDescriptionOverride;
		MergeText(Flag, Description, Other.bDescriptionOverride, Other.Description);
		bDescriptionOverride = Flag;
		if (Other.bExtendedDataOverride)
		{
			bExtendedDataOverride = 1;
			// An override may carry null, which clears the held object.
			ExtendedData = Other.ExtendedData;
		}
		else if (ExtendedData == nullptr && Other.ExtendedData != nullptr)
		{
			ExtendedData = Other.ExtendedData;
			bExtendedDataOverride = 0;
		}
	}
	if (bSecondaryTexts)
	{
		uint8 Flag = bPromptSecondaryOverride;
		MergeText(Flag, PromptSecondary, Other.bPromptSecondaryOverride, Other.PromptSecondary);
		bPromptSecondaryOverride = Flag;
	}
	// Outside both text conditions, so a blocked target that keeps its prompt still collects new
	// reasons.
	AppendBlockedInfos(BlockedInfos, Other.BlockedInfos);
}
