/*
 * Turns marked-up text into laid-out runs and paints them, some as text and some as decorator
 * widgets. Setters only mark the runs dirty; the next LayoutChildrenDesiredSize parses the text
 * again, measures the widgets and places every run. LayoutDesiredSize, arranging and painting then
 * read those stored offsets and sizes, so they depend on that pass having run first. A run refers
 * to its widget by index into DecoratorWidgets, so the two arrays are always emptied together.
 */
#include "Components/RichTextBlock.h"

#include "Components/RichTextBlockDecorator.h"
#include "Fonts/FontMeasure.h"
#include "Rendering/DrawElements.h"
#include "Widgets/SWidget.h"

void URichTextBlock::SetText(const FText& InText)
{
	Text = InText;
	bRunsDirty = true;
}

void URichTextBlock::SetTextStyleSet(UDataTable* NewTextStyleSet)
{
	// Laid runs keep pointers to styles that may lie in the old table's rows, so a new table needs
	// the runs rebuilt.
	TextStyleSet = NewTextStyleSet;
	bRunsDirty = true;
}

URichTextBlockDecorator* URichTextBlock::GetDecoratorByClass(TSubclassOf<URichTextBlockDecorator> DecoratorClass) const
{
	for (URichTextBlockDecorator* Decorator : DecoratorObjects)
	{
		// Compares exact classes: asking for a base class does not find an instance of a class
		// derived from it.
		if (Decorator != nullptr && Decorator->GetClass() == DecoratorClass.Get())
		{
			return Decorator;
		}
	}
	return nullptr;
}

const FTextBlockStyle& URichTextBlock::GetStyle(const FString& StyleName) const
{
	// Rows are read as FRichTextStyleRow, so a table with another row struct is passed over and
	// DefaultTextStyle is used. Otherwise the order is the named row, the "Default" row, then
	// DefaultTextStyle.
	if (TextStyleSet != nullptr && TextStyleSet->GetRowStruct() != nullptr && TextStyleSet->GetRowStruct()->IsChildOf(FRichTextStyleRow::StaticStruct()))
	{
		if (const FRichTextStyleRow* Row = TextStyleSet->FindRow<FRichTextStyleRow>(FName(*StyleName), TEXT("RichTextBlock"), false))
		{
			return Row->TextStyle;
		}
		if (const FRichTextStyleRow* Default = TextStyleSet->FindRow<FRichTextStyleRow>(FName(TEXT("Default")), TEXT("RichTextBlock"), false))
		{
			return Default->TextStyle;
		}
	}
	return DefaultTextStyle;
}

void URichTextBlock::SynchronizeProperties()
{
	Super::SynchronizeProperties();
	// Decorators are made once and kept, so later calls reuse the same instances, and changes to
	// DecoratorClasses after that are not picked up.
	if (DecoratorObjects.Num() == 0)
	{
		for (const TSubclassOf<URichTextBlockDecorator>& DecoratorClass : DecoratorClasses)
		{
			UClass* Class = DecoratorClass.Get();
			if (Class != nullptr && !Class->HasAnyClassFlags(CLASS_Abstract))
			{
				URichTextBlockDecorator* Decorator = NewObject<URichTextBlockDecorator>(this, Class);
				DecoratorObjects.Add(Decorator);
				// May add null, which is what the base CreateDecorator returns; RebuildRuns checks
				// for it.
				Decorators.Add(Decorator->CreateDecorator(this));
			}
		}
	}
	bRunsDirty = true;
}

void URichTextBlock::ReleaseSlateResources(bool bReleaseChildren)
{
	// Only the widgets and runs go. The decorators stay, and the dirty flag makes the next layout
	// build new widgets from them.
	DecoratorWidgets.Reset();
	Runs.Reset();
	bRunsDirty = true;
	Super::ReleaseSlateResources(bReleaseChildren);
}

void URichTextBlock::RebuildRuns()
{
	// Cleared before the work starts, so a SetText made by a decorator during the rebuild leaves
	// the flag set for the next layout.
	bRunsDirty = false;
	Runs.Reset();
	DecoratorWidgets.Reset();
	// The parsed ranges index into this string, so it has to stay unchanged until the last run is
	// read.
	const FString Source = Text.ToString();
	TArray<FTextLineParseResults> Lines;
	FString Shown;
	FDefaultRichTextMarkupParser().Process(Lines, Source, Shown);
	const FTextBlockStyle& PlainStyle = GetStyle(TEXT("Default"));
	for (int32 LineIndex = 0; LineIndex < Lines.Num(); ++LineIndex)
	{
		for (const FTextRunParseResults& Parsed : Lines[LineIndex].Runs)
		{
			FLaidRun& Run = Runs.AddDefaulted_GetRef();
			Run.Line = LineIndex;
			Run.Text = FDefaultRichTextMarkupParser::GetContent(Source, Parsed);
			Run.Style = Parsed.Name.IsEmpty() ? &PlainStyle : &GetStyle(Parsed.Name);
			if (Parsed.Name.IsEmpty())
			{
				continue;
			}
			for (const TSharedPtr<FRichTextDecorator>& Decorator : Decorators)
			{
				if (!Decorator.IsValid() || !Decorator->Supports(Parsed, Source))
				{
					continue;
				}
				FTextRunInfo Info(Parsed.Name, FText::FromString(Run.Text));
				for (const TPair<FString, FTextRange>& Meta : Parsed.MetaData)
				{
					Info.MetaData.Add(Meta.Key, Source.Mid(Meta.Value.BeginIndex, Meta.Value.Len()));
				}
				if (TSharedPtr<SWidget> Widget = Decorator->CreateDecoratorWidget(Info, PlainStyle))
				{
					Widget->AssignParentWidget(GetCachedWidget());
					Run.Widget = DecoratorWidgets.Add(Widget.ToSharedRef());
				}
				// The first decorator that supports the run settles it. If it returned no widget,
				// later decorators are not asked and the run stays text in its named style.
				break;
			}
		}
	}
}

// Lays the runs out line by line, tops aligned, with each line as high as its tallest run. Runs of
// 30x10 and 20x16 on the first line get offsets (0,0) and (30,0); the next line starts at 16 and
// the content is at least 50 wide.
void URichTextBlock::PlaceRuns()
{
	ContentSize = FVector2D(0.f, 0.f);
	float LineTop = 0.f;
	for (int32 Index = 0; Index < Runs.Num();)
	{
		const int32 Line = Runs[Index].Line;
		float Cursor = 0.f;
		float LineHeight = 0.f;
		int32 End = Index;
		for (; End < Runs.Num() && Runs[End].Line == Line; ++End)
		{
			FLaidRun& Run = Runs[End];
			Run.Size = Run.Widget != INDEX_NONE ? DecoratorWidgets[Run.Widget]->GetDesiredSize() : FSlateFontMeasure::Measure(Run.Text, Run.Style->Font);
			Run.Offset = FVector2D(Cursor, LineTop);
			Cursor += Run.Size.X;
			LineHeight = FMath::Max(LineHeight, Run.Size.Y);
		}
		ContentSize.X = FMath::Max(ContentSize.X, Cursor);
		LineTop += LineHeight;
		Index = End;
	}
	ContentSize.Y = LineTop;
}

void URichTextBlock::LayoutChildrenDesiredSize(float LayoutScale)
{
	if (bRunsDirty)
	{
		RebuildRuns();
	}
	// Decorator widgets need their prepass before PlaceRuns, which reads their desired sizes.
	for (const TSharedRef<SWidget>& Widget : DecoratorWidgets)
	{
		Widget->SlatePrepass(LayoutScale);
	}
	PlaceRuns();
}

FVector2D URichTextBlock::LayoutDesiredSize(float LayoutScale) const
{
	return ContentSize;
}

void URichTextBlock::LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit)
{
	const FSlateRenderTransform& Transform = GetCachedWidget()->GetAccumulatedRenderTransform();
	for (const FLaidRun& Run : Runs)
	{
		if (Run.Widget != INDEX_NONE)
		{
			DecoratorWidgets[Run.Widget]->Arrange(AllottedGeometry.MakeChild(Run.Offset, Run.Size), Transform, Grid, bChildrenMayHit);
		}
	}
}

void URichTextBlock::PaintSelf(FSlateWindowElementList& OutDrawElements, float Opacity) const
{
	Super::PaintSelf(OutDrawElements, Opacity);
	const FGeometry& Geometry = GetCachedGeometry();
	const FSlateRenderTransform& Transform = GetCachedWidget()->GetAccumulatedRenderTransform();
	for (const FLaidRun& Run : Runs)
	{
		// Runs with a widget are drawn by PaintChildren instead, and empty text adds no element.
		if (Run.Widget == INDEX_NONE && !Run.Text.IsEmpty())
		{
			FSlateDrawElement& Element = OutDrawElements.Add(ESlateDrawElementKind::Text, Geometry.MakeChild(Run.Offset, Run.Size), Transform, Opacity);
			Element.Text = Run.Text;
			Element.FontSize = Run.Style->Font.Size;
			Element.Color = Run.Style->ColorAndOpacity.GetSpecifiedColor();
		}
	}
}

void URichTextBlock::PaintChildren(FSlateWindowElementList& OutDrawElements, float Opacity) const
{
	for (const TSharedRef<SWidget>& Widget : DecoratorWidgets)
	{
		Widget->Paint(OutDrawElements, Opacity);
	}
}
