#pragma once

#include "CoreMinimal.h"
#include "Framework/Text/RichTextMarkupProcessing.h"
#include "Styling/SlateTypes.h"
#include "UObject/Object.h"
#include "RichTextBlockDecorator.generated.h"

class SWidget;
class URichTextBlock;

// A run of a rich text as a decorator sees it: its name, shown text and metadata values.
struct UMG_API FTextRunInfo
{
	FTextRunInfo(const FString& InName, const FText& InContent)
		: Name(InName), Content(InContent)
	{
	}

	FString Name;
	FText Content;
	TMap<FString, FString> MetaData;
};

/**
 * Turns the runs it supports into widgets of their own (a hyperlink, an inline image) in place
 * of plain text; the rest of the text stays text.
 */
class UMG_API FRichTextDecorator
{
public:
	explicit FRichTextDecorator(URichTextBlock* InOwner)
		: Owner(InOwner)
	{
	}
	virtual ~FRichTextDecorator() = default;

	// Whether this decorator makes the run's widget; Text is the whole source the ranges index.
	virtual bool Supports(const FTextRunParseResults& RunParseResult, const FString& Text) const = 0;
	// The run's widget; null leaves the run as text.
	virtual TSharedPtr<SWidget> CreateDecoratorWidget(const FTextRunInfo& RunInfo, const FTextBlockStyle& DefaultTextStyle) const { return nullptr; }

protected:
	URichTextBlock* Owner = nullptr;
};

// The class content names in a rich text's decorator list; it makes the decorator.
UCLASS(Abstract, Blueprintable)
class UMG_API URichTextBlockDecorator : public UObject
{
	GENERATED_BODY()

public:
	virtual TSharedPtr<FRichTextDecorator> CreateDecorator(URichTextBlock* InOwner) { return nullptr; }
};
