/*
 * Turns a url run of a rich text block into a hyperlink widget. Supports parses the run and leaves
 * its address, style name and text in members that CreateDecoratorWidget then reads, so the two
 * must run in that order for each run. FindRunStyle takes the text style from the block's style
 * table, and a click ends in the static ClickLink.
 */
#include "ZRNHyperLinkTextDecorator.h"

#include "Engine/DataTable.h"
#include "Framework/Text/SlateHyperlinkRun.h"
#include "UObject/FieldIterator.h"
#include "UObject/UnrealType.h"
#include "Widgets/Input/SRichTextHyperlink.h"
#include "ZRNHyperLinkRichTextBlockDecorator.h"
#include "ZRNRichTextBlock.h"

FZRNHyperLinkTextDecorator::FZRNHyperLinkTextDecorator(URichTextBlock* InOwner, const FButtonStyle& InButtonStyle)
	: FRichTextDecorator(InOwner)
	, OwnerZRNBlock(Cast<UZRNRichTextBlock>(InOwner))
{
	HyperlinkStyle.UnderlineStyle = InButtonStyle;
	LinkClickedDelegate.BindStatic(&UZRNHyperLinkRichTextBlockDecorator::ClickLink);
}

bool FZRNHyperLinkTextDecorator::Supports(const FTextRunParseResults& RunParseResult, const FString& Text) const
{
	// The owner is null when the block is not a UZRNRichTextBlock, and then no run is taken.
	if (!IsValid(OwnerZRNBlock) || !RunParseResult.Name.Equals(TEXT("url"), ESearchCase::IgnoreCase))
	{
		return false;
	}
	const FTextRange* Link = RunParseResult.MetaData.Find(TEXT("link"));
	if (Link == nullptr)
	{
		return false;
	}
	const FTextRange* Style = RunParseResult.MetaData.Find(TEXT("style"));
	// The parsed ranges are offsets into Text, so each part is cut out of it here.
	LinkUrl = Text.Mid(Link->BeginIndex, Link->Len());
	StyleName = Style != nullptr ? Text.Mid(Style->BeginIndex, Style->Len()) : FString();
	LinkText = Text.Mid(RunParseResult.ContentRange.BeginIndex, RunParseResult.ContentRange.Len());
	return true;
}

FTextBlockStyle FZRNHyperLinkTextDecorator::FindRunStyle(const FTextBlockStyle& DefaultTextStyle) const
{
	const FName RowName = StyleName.IsEmpty() ? FName(TEXT("Default")) : FName(*StyleName);
	const UDataTable* Table = OwnerZRNBlock != nullptr ? OwnerZRNBlock->TextStyleSet : nullptr;
	const UScriptStruct* RowStruct = Table != nullptr ? Table->GetRowStruct() : nullptr;
	if (RowStruct == nullptr || !RowStruct->IsChildOf(FZRNRichTextStyleRow::StaticStruct()))
	{
		return DefaultTextStyle;
	}
	const FZRNRichTextStyleRow* Row = Table->FindRow<FZRNRichTextStyleRow>(RowName, TEXT("hyperlink style"), false);
	const UObject* ColorObject = Row != nullptr ? Row->ColorObject : nullptr;
	// A row counts only together with its colour object: without a valid one even its TextStyle is
	// ignored and the default style is used.
	if (!IsValid(ColorObject))
	{
		return DefaultTextStyle;
	}
	for (TFieldIterator<FStructProperty> It(ColorObject->GetClass()); It; ++It)
	{
		const FStructProperty* Property = *It;
		// The object's class is not fixed, so its first LinearColor struct property is found by
		// reflection. The size must match the four 4-byte floats of FLinearColor before the memory
		// is read as one.
		if (Property->Struct != nullptr && Property->Struct->GetFName() == TEXT("LinearColor") && Property->GetSize() == 16)
		{
			FTextBlockStyle Style = Row->TextStyle;
			Style.ColorAndOpacity = FSlateColor(*Property->ContainerPtrToValuePtr<FLinearColor>(ColorObject));
			return Style;
		}
	}
	return DefaultTextStyle;
}

TSharedPtr<SWidget> FZRNHyperLinkTextDecorator::CreateDecoratorWidget(const FTextRunInfo& RunInfo, const FTextBlockStyle& DefaultTextStyle) const
{
	HyperlinkStyle.TextStyle = FindRunStyle(DefaultTextStyle);
	TSharedRef<SRichTextHyperlink> Link = MakeShared<SRichTextHyperlink>(MakeShared<FSlateHyperlinkRun::FWidgetViewModel>(), FText::FromString(LinkText), HyperlinkStyle);
	// Each link opens the address of its own run, captured now.
	const FString Address = LinkUrl;
	const FZRNLinkClicked Clicked = LinkClickedDelegate;
	// The lambda holds copies and not the decorator, whose members the next supported run
	// overwrites.
	Link->OnClicked.BindLambda([Clicked, Address]() {
		Clicked.ExecuteIfBound(Address);
		return FReply::Handled();
	});
	return Link;
}
