#pragma once

#include "CoreMinimal.h"
#include "Components/RichTextBlockDecorator.h"
#include "Styling/SlateTypes.h"
#include "ZRNHyperLinkRichTextBlockDecorator.generated.h"

/*
 * Makes a clickable link of every "url" run (address in "link", optional "style" row) of an
 * in-house rich text block. Addresses come from markup that texts and online answers fill, so
 * only a plain https address to a host is ever opened.
 */
UCLASS()
class ZRNSCREEN_API UZRNHyperLinkRichTextBlockDecorator : public URichTextBlockDecorator
{
	GENERATED_BODY()

public:
	// Longest address opened, in UTF-8 bytes.
	static constexpr int32 MaxAddressBytes = 2048;

	virtual TSharedPtr<FRichTextDecorator> CreateDecorator(URichTextBlock* InOwner) override;

	// Opens the address through the platform when it is safe to and the platform can; else one
	// log line.
	static void ClickLink(const FString& Url);
	// An absolute "https://" address with a host, no user part, no space or control character,
	// at most MaxAddressBytes long.
	static bool IsSafeAddress(const FString& Url);

	UPROPERTY(EditAnywhere, Category = "Appearance")
	FButtonStyle ButtonStyle;
};
