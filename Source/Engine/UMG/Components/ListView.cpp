/*
 * Keeps an array of entry widgets parallel to the item array: the entry at an index shows the item
 * at that index. A change to the items ends in RefreshEntries, which creates missing entries,
 * hands out items and releases the spare ones. Layout then prepasses the entries, sums their
 * heights and stacks them, and ticking and painting walk the same leading part of the array. Those
 * walks stop at the shorter array, because entries can outnumber items after a removal and items
 * can outnumber entries when none could be created.
 */
#include "Components/ListView.h"

#include "Blueprint/IUserObjectListEntry.h"
#include "Blueprint/UserWidget.h"
#include "Containers/ContainerAllocationPolicies.h"
#include "Widgets/SWidget.h"

void UListView::AddItem(UObject* Item)
{
	if (Item != nullptr && !ListItems.Contains(Item))
	{
		ListItems.Add(Item);
		RefreshEntries();
	}
}

void UListView::RemoveItem(UObject* Item)
{
	if (ListItems.Remove(Item) > 0)
	{
		RefreshEntries();
	}
}

void UListView::SetListItems(const TArray<UObject*>& InListItems)
{
	ListItems.Reset();
	for (UObject* Item : InListItems)
	{
		// Nulls and repeats are dropped, the first occurrence keeping its place: A, B, A becomes
		// A, B. Items are added here directly so that RefreshEntries runs once.
		if (Item != nullptr && !ListItems.Contains(Item))
		{
			ListItems.Add(Item);
		}
	}
	RefreshEntries();
}

void UListView::ClearListItems()
{
	ListItems.Reset();
	RefreshEntries();
}

TArray<UUserWidget*> UListView::GetDisplayedEntryWidgets() const
{
	TArray<UUserWidget*> Displayed;
	for (int32 Index = 0; Index < ListItems.Num() && Index < Entries.Num(); ++Index)
	{
		Displayed.Add(Entries[Index]);
	}
	return Displayed;
}

UUserWidget* UListView::GetEntryWidgetFromItem(const UObject* Item) const
{
	const int32 Index = GetIndexForItem(Item);
	return Index != INDEX_NONE && Entries.IsValidIndex(Index) ? Entries[Index] : nullptr;
}

void UListView::RefreshEntries()
{
	UClass* Class = EntryWidgetClass.Get();
	// Without a usable entry class the items are kept but no entries are made or updated.
	if (Class == nullptr || !Class->ImplementsInterface(UUserObjectListEntry::StaticClass()))
	{
		return;
	}
	while (Entries.Num() < ListItems.Num())
	{
		UUserWidget* Entry = CreateWidget<UUserWidget>(this, Class);
		if (Entry == nullptr)
		{
			return;
		}
		Entries.Add(Entry);
	}
	// Off screen, entries still get their items but no Slate widgets are taken;
	// SynchronizeProperties runs this again.
	const bool bOnScreen = GetCachedWidget().IsValid();
	for (int32 Index = 0; Index < Entries.Num(); ++Index)
	{
		UUserWidget* Entry = Entries[Index];
		if (Index < ListItems.Num())
		{
			if (bOnScreen)
			{
				Entry->TakeWidget()->AssignParentWidget(GetCachedWidget());
			}
			// An entry already holding this item is not told again. Removing A from A, B, C gives
			// entry 0 B and entry 1 C, and releases entry 2.
			if (IUserObjectListEntry* ListEntry = Cast<IUserObjectListEntry>(Entry); ListEntry != nullptr && ListEntry->GetListItem() != ListItems[Index])
			{
				ListEntry->SetListItemObject(ListItems[Index]);
			}
		}
		else
		{
			Entry->ReleaseSlateResources(true);
		}
	}
}

void UListView::SynchronizeProperties()
{
	Super::SynchronizeProperties();
	RefreshEntries();
}

void UListView::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	if (bReleaseChildren)
	{
		for (UUserWidget* Entry : Entries)
		{
			if (Entry != nullptr)
			{
				Entry->ReleaseSlateResources(true);
			}
		}
	}
}

void UListView::LayoutChildrenDesiredSize(float LayoutScale)
{
	for (int32 Index = 0; Index < ListItems.Num() && Index < Entries.Num(); ++Index)
	{
		if (SWidget* Slate = Entries[Index]->GetCachedWidget().Get())
		{
			// Measures the entries whose sizes LayoutDesiredSize and LayoutArrangeChildren read.
			Slate->SlatePrepass(LayoutScale);
		}
	}
}

FVector2D UListView::LayoutDesiredSize(float LayoutScale) const
{
	FVector2D Desired(0.f, 0.f);
	const int32 Shown = FMath::Min(ListItems.Num(), Entries.Num());
	for (int32 Index = 0; Index < Shown; ++Index)
	{
		const FVector2D Entry = Entries[Index]->GetDesiredSize();
		Desired.X = FMath::Max(Desired.X, Entry.X);
		// Spacing goes between entries only: three 20 high with spacing 5 need 20 + 25 + 25 = 70.
		Desired.Y += Entry.Y + (Index > 0 ? EntrySpacing : 0.f);
	}
	return Desired;
}

void UListView::LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit)
{
	float Top = 0.f;
	const FSlateRenderTransform& Transform = GetCachedWidget()->GetAccumulatedRenderTransform();
	for (int32 Index = 0; Index < ListItems.Num() && Index < Entries.Num(); ++Index)
	{
		if (SWidget* Slate = Entries[Index]->GetCachedWidget().Get())
		{
			const float Height = Slate->GetDesiredSize().Y;
			// Full list width, the entry's own height; with the same figures the tops are 0, 25
			// and 50.
			Slate->Arrange(AllottedGeometry.MakeChild(FVector2D(0.f, Top), FVector2D(AllottedGeometry.GetLocalSize().X, Height)), Transform, Grid, bChildrenMayHit);
			Top += Height + EntrySpacing;
		}
	}
}

void UListView::TickChildren(double CurrentTime, float DeltaTime)
{
	// A snapshot of the shown entries: an entry's tick may change the items.
	TArray<UUserWidget*, TInlineAllocator<16>> Shown;
	for (int32 Index = 0; Index < ListItems.Num() && Index < Entries.Num(); ++Index)
	{
		Shown.Add(Entries[Index]);
	}
	for (UUserWidget* Entry : Shown)
	{
		// Checked just before each tick, since an earlier entry's tick may have destroyed this
		// one.
		if (IsValid(Entry) && Entries.Contains(Entry))
		{
			if (SWidget* Slate = Entry->GetCachedWidget().Get())
			{
				Slate->TickTree(CurrentTime, DeltaTime);
			}
		}
	}
}

void UListView::PaintChildren(FSlateWindowElementList& OutDrawElements, float Opacity) const
{
	for (int32 Index = 0; Index < ListItems.Num() && Index < Entries.Num(); ++Index)
	{
		if (const SWidget* Slate = Entries[Index]->GetCachedWidget().Get())
		{
			Slate->Paint(OutDrawElements, Opacity);
		}
	}
}
