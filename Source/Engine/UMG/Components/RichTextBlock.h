#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Engine/DataTable.h"
#include "Styling/SlateTypes.h"
#include "Templates/SubclassOf.h"
#include "RichTextBlock.generated.h"

class FRichTextDecorator;
class URichTextBlockDecorator;

// A row of a rich text's style table: the style of runs named after the row ("Default" for
// plain text).
USTRUCT(BlueprintType)
struct UMG_API FRichTextStyleRow : public FTableRowBase
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Appearance")
	FTextBlockStyle TextStyle;
};

/**
 * Text with markup runs ("<name key=\"value\">content</>", see FDefaultRichTextMarkupParser):
 * a run a decorator supports becomes the decorator's widget, a run named after a row of the
 * style table takes its style, the rest is plain text in the default style. Runs sit left to
 * right on their lines, measured by the fixed font metric.
 */
UCLASS()
class UMG_API URichTextBlock : public UWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Content")
	FText Text;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	UDataTable* TextStyleSet = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	TArray<TSubclassOf<URichTextBlockDecorator>> DecoratorClasses;

	// Plain text's style when the table has no "Default" row.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FTextBlockStyle DefaultTextStyle;

	UFUNCTION(BlueprintCallable, Category = "Widget")
	FText GetText() const { return Text; }
	UFUNCTION(BlueprintCallable, Category = "Widget")
	virtual void SetText(const FText& InText);
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetTextStyleSet(UDataTable* NewTextStyleSet);
	// The decorator instance of the class, made with the widget; null for none.
	URichTextBlockDecorator* GetDecoratorByClass(TSubclassOf<URichTextBlockDecorator> DecoratorClass) const;
	// The style of runs named StyleName (the default style for an unknown name).
	const FTextBlockStyle& GetStyle(const FString& StyleName) const;
	// The widgets decorators made for the current text, in run order.
	const TArray<TSharedRef<SWidget>>& GetDecoratorWidgets() const { return DecoratorWidgets; }

	virtual void SynchronizeProperties() override;
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;
	virtual FVector2D LayoutDesiredSize(float LayoutScale) const override;
	virtual void LayoutChildrenDesiredSize(float LayoutScale) override;
	virtual void LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit) override;
	virtual void PaintSelf(FSlateWindowElementList& OutDrawElements, float Opacity) const override;
	virtual void PaintChildren(FSlateWindowElementList& OutDrawElements, float Opacity) const override;

private:
	// One run laid out: its text and style, or the index of its decorator widget.
	struct FLaidRun
	{
		FString Text;
		const FTextBlockStyle* Style = nullptr;
		int32 Widget = INDEX_NONE;
		int32 Line = 0;
		FVector2D Offset = FVector2D(0.f, 0.f);
		FVector2D Size = FVector2D(0.f, 0.f);
	};

	void RebuildRuns();
	void PlaceRuns();

	UPROPERTY(Transient)
	TArray<URichTextBlockDecorator*> DecoratorObjects;

	TArray<TSharedPtr<FRichTextDecorator>> Decorators;
	TArray<TSharedRef<SWidget>> DecoratorWidgets;
	TArray<FLaidRun> Runs;
	FVector2D ContentSize = FVector2D(0.f, 0.f);
	bool bRunsDirty = true;
};
