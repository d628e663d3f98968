#pragma once

#include "CoreMinimal.h"
#include "Components/RichTextBlockDecorator.h"
#include "Styling/SlateTypes.h"

class UZRNRichTextBlock;

DECLARE_DELEGATE_OneParam(FZRNLinkClicked, const FString&);

// The Slate side of the hyperlink decorator, one per rich text block: a hyperlink widget per
// "url" run, styled by the run's row of the block's style table, opening its own address.
class ZRNSCREEN_API FZRNHyperLinkTextDecorator : public FRichTextDecorator
{
public:
	FZRNHyperLinkTextDecorator(URichTextBlock* InOwner, const FButtonStyle& InButtonStyle);

	// Notes the run's address, text and style row for the widget factory that follows.
	virtual bool Supports(const FTextRunParseResults& RunParseResult, const FString& Text) const override;
	virtual TSharedPtr<SWidget> CreateDecoratorWidget(const FTextRunInfo& RunInfo, const FTextBlockStyle& DefaultTextStyle) const override;

	const FString& GetLinkUrl() const { return LinkUrl; }
	const FString& GetStyleName() const { return StyleName; }

protected:
	// The run's style: the row's text style coloured by its colour object's first LinearColor,
	// or the default style when any of those is missing.
	FTextBlockStyle FindRunStyle(const FTextBlockStyle& DefaultTextStyle) const;

	UZRNRichTextBlock* OwnerZRNBlock = nullptr;
	FZRNLinkClicked LinkClickedDelegate;
	mutable FHyperlinkStyle HyperlinkStyle;
	// The run Supports accepted last (the engine calls Supports and then the factory per run).
	mutable FString LinkUrl;
	mutable FString LinkText;
	mutable FString StyleName;
};
