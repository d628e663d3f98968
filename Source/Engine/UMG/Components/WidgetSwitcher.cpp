/*
 * Lays out, ticks and paints a single child, picked by ActiveWidgetIndex. The setters and the
 * removal hook keep that index in range, while the desired-size and arrange methods check it again
 * before touching Slots. Prepass, tick and paint reach the child through GetActiveWidget and its
 * cached Slate widget, and do nothing when either is null.
 */
#include "Components/WidgetSwitcher.h"

#include "Components/WidgetSwitcherSlot.h"
#include "Private/SlotLayout.h"
#include "Private/WidgetWalkScratch.h"
#include "Widgets/SWidget.h"

UClass* UWidgetSwitcher::GetSlotClass() const
{
	return UWidgetSwitcherSlot::StaticClass();
}

void UWidgetSwitcher::SetActiveWidgetIndex(int32 Index)
{
	// The inner Max keeps the upper bound at 0 for an empty panel, where the count less one would
	// be -1; with three children, 7 becomes 2.
	ActiveWidgetIndex = FMath::Clamp(Index, 0, FMath::Max(0, GetChildrenCount() - 1));
}

void UWidgetSwitcher::SetActiveWidget(UWidget* Widget)
{
	const int32 Index = GetChildIndex(Widget);
	// A widget that is not a child leaves the current choice as it was.
	if (Index != INDEX_NONE)
	{
		ActiveWidgetIndex = Index;
	}
}

UWidget* UWidgetSwitcher::GetActiveWidget() const
{
	return GetChildAt(ActiveWidgetIndex);
}

void UWidgetSwitcher::OnSlotRemoved(UPanelSlot* InSlot)
{
	ActiveWidgetIndex = FMath::Clamp(ActiveWidgetIndex, 0, FMath::Max(0, GetChildrenCount() - 1));
}

FVector2D UWidgetSwitcher::LayoutDesiredSize(float LayoutScale) const
{
	const UWidgetSwitcherSlot* Active = Slots.IsValidIndex(ActiveWidgetIndex) ? Cast<UWidgetSwitcherSlot>(Slots[ActiveWidgetIndex]) : nullptr;
	// Only the active child counts: one of 100 by 20 with padding 5 on each side asks for 110 by
	// 30.
	return Active != nullptr ? ChildDesiredSize(Active->Content) + Active->Padding.GetDesiredSize() : FVector2D(0.f, 0.f);
}

void UWidgetSwitcher::LayoutChildrenDesiredSize(float LayoutScale)
{
	if (UWidget* Active = GetActiveWidget())
	{
		if (SWidget* Slate = Active->GetCachedWidget().Get())
		{
			Slate->SlatePrepass(LayoutScale);
		}
	}
}

void UWidgetSwitcher::LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit)
{
	if (Slots.IsValidIndex(ActiveWidgetIndex))
	{
		UE::UMG::Private::ArrangeAlignedContent(*this, Cast<UWidgetSwitcherSlot>(Slots[ActiveWidgetIndex]), AllottedGeometry, Grid, bChildrenMayHit);
	}
}

void UWidgetSwitcher::TickChildren(double CurrentTime, float DeltaTime)
{
	UE::UMG::Private::FWidgetWalkScratch Walk(GetActiveWidget());
	UWidget* Active = Walk.At(Walk.Begin());
	// The scratch holds one entry, null when nothing is active, which IsValid turns away.
	if (IsValid(Active) && Active->GetParent() == this)
	{
		if (SWidget* Slate = Active->GetCachedWidget().Get())
		{
			Slate->TickTree(CurrentTime, DeltaTime);
		}
	}
}

void UWidgetSwitcher::PaintChildren(FSlateWindowElementList& OutDrawElements, float Opacity) const
{
	const UWidget* Active = GetActiveWidget();
	if (const SWidget* Slate = Active != nullptr ? Active->GetCachedWidget().Get() : nullptr)
	{
		Slate->Paint(OutDrawElements, Opacity);
	}
}
