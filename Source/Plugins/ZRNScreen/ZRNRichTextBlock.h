#pragma once

#include "CoreMinimal.h"
#include "Components/RichTextBlock.h"
#include "ZRNRichTextBlock.generated.h"

// A row of the in-house rich text's style table: the run style, and an object whose first
// LinearColor property colours links of that style (the hyperlink decorator reads it).
USTRUCT(BlueprintType)
struct ZRNSCREEN_API FZRNRichTextStyleRow : public FRichTextStyleRow
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Appearance")
	UObject* ColorObject = nullptr;
};

// The game's rich text block: the engine's, with a style table of FZRNRichTextStyleRow rows.
UCLASS()
class ZRNSCREEN_API UZRNRichTextBlock : public URichTextBlock
{
	GENERATED_BODY()
};
