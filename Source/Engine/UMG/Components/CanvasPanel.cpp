/*
 * Places children by their slots' anchors and offsets and paints them from low to high z-order.
 * PaintOrder, a list of slot indices, is shared state: arranging rebuilds it and painting reuses
 * it. Children are arranged in that same order, lowest first.
 */
#include "Components/CanvasPanel.h"

#include "Components/CanvasPanelSlot.h"
#include "Widgets/SWidget.h"

UClass* UCanvasPanel::GetSlotClass() const
{
	return UCanvasPanelSlot::StaticClass();
}

UCanvasPanelSlot* UCanvasPanel::AddChildToCanvas(UWidget* Content)
{
	return Cast<UCanvasPanelSlot>(AddChild(Content));
}

// Starts from add order and moves an index left only past strictly higher z values, so ties keep
// their add order: z values 2, 0, 2 give indices 1, 0, 2. A slot of another type counts as z 0.
void UCanvasPanel::SortByZOrder() const
{
	PaintOrder.SetNum(Slots.Num(), false);
	for (int32 Index = 0; Index < Slots.Num(); ++Index)
	{
		PaintOrder[Index] = Index;
	}
	// Insertion sort: stable, and the order rarely changes from frame to frame.
	auto ZOf = [this](int32 Index) { const UCanvasPanelSlot* S = Cast<UCanvasPanelSlot>(Slots[Index]); return S != nullptr ? S->ZOrder : 0; };
	for (int32 Index = 1; Index < PaintOrder.Num(); ++Index)
	{
		const int32 Moving = PaintOrder[Index];
		const int32 Z = ZOf(Moving);
		int32 Hole = Index;
		while (Hole > 0 && ZOf(PaintOrder[Hole - 1]) > Z)
		{
			PaintOrder[Hole] = PaintOrder[Hole - 1];
			--Hole;
		}
		PaintOrder[Hole] = Moving;
	}
}

FVector2D UCanvasPanel::LayoutDesiredSize(float LayoutScale) const
{
	FVector2D Desired(0.f, 0.f);
	for (const UPanelSlot* PanelSlot : Slots)
	{
		const UCanvasPanelSlot* CanvasSlot = Cast<UCanvasPanelSlot>(PanelSlot);
		if (CanvasSlot == nullptr || CanvasSlot->Content == nullptr || !UE::Slate::TakesSpace(UE::UMG::ConvertSerializedVisibilityToRuntime(CanvasSlot->Content->GetVisibility())))
		{
			continue;
		}
		FVector2D Position;
		FVector2D Size;
		// Measured against a parent of size 0, so anchors fall at the origin. The default offsets
		// on a point anchor ask for 100 x 30, while a stretched axis yields minus its far offset
		// and adds nothing when that is positive.
		CanvasSlot->ComputeLayout(FVector2D(0.f, 0.f), ChildDesiredSize(CanvasSlot->Content), Position, Size);
		Desired.X = FMath::Max(Desired.X, Position.X + Size.X);
		Desired.Y = FMath::Max(Desired.Y, Position.Y + Size.Y);
	}
	return Desired;
}

void UCanvasPanel::LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit)
{
	SortByZOrder();
	for (const int32 Index : PaintOrder)
	{
		const UCanvasPanelSlot* CanvasSlot = Cast<UCanvasPanelSlot>(Slots[Index]);
		if (CanvasSlot == nullptr || CanvasSlot->Content == nullptr)
		{
			continue;
		}
		FVector2D Position;
		FVector2D Size;
		CanvasSlot->ComputeLayout(AllottedGeometry.GetLocalSize(), ChildDesiredSize(CanvasSlot->Content), Position, Size);
		ArrangeChild(CanvasSlot->Content, AllottedGeometry, Position, Size, Grid, bChildrenMayHit);
	}
}

void UCanvasPanel::PaintChildren(FSlateWindowElementList& OutDrawElements, float Opacity) const
{
	// Slots may have been added or removed since the last arrange; with equal counts each stored
	// index lies within Slots.
	if (PaintOrder.Num() != Slots.Num())
	{
		SortByZOrder();
	}
	for (const int32 Index : PaintOrder)
	{
		const UWidget* Child = Slots[Index] != nullptr ? Slots[Index]->Content : nullptr;
		if (const SWidget* Slate = Child != nullptr ? Child->GetCachedWidget().Get() : nullptr)
		{
			Slate->Paint(OutDrawElements, Opacity);
		}
	}
}
