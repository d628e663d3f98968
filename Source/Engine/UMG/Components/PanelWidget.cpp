/*
 * Owns the list of slots that tie a panel to its children and carries work on the tree down
 * through it. AddChild and RemoveChildAt keep both directions in step: the slot points to panel
 * and child, and the child points back to its slot. Once the panel has a Slate widget, children
 * get theirs through TakeChildWidget; prepass, ticking and painting then go to those cached
 * widgets and skip children without one. Derived panels measure and place through ChildDesiredSize
 * and ArrangeChild.
 */
#include "Components/PanelWidget.h"

#include "Components/PanelSlot.h"
#include "Private/WidgetWalkScratch.h"
#include "Widgets/SWidget.h"

UWidget* UPanelWidget::GetChildAt(int32 Index) const
{
	return Slots.IsValidIndex(Index) && Slots[Index] != nullptr ? Slots[Index]->Content : nullptr;
}

TArray<UWidget*> UPanelWidget::GetAllChildren() const
{
	TArray<UWidget*> Children;
	for (const UPanelSlot* PanelSlot : Slots)
	{
		// Null entries stay in the result so its indexes match GetChildAt.
		Children.Add(PanelSlot != nullptr ? PanelSlot->Content : nullptr);
	}
	return Children;
}

int32 UPanelWidget::GetChildIndex(const UWidget* Content) const
{
	for (int32 Index = 0; Content != nullptr && Index < Slots.Num(); ++Index)
	{
		if (Slots[Index] != nullptr && Slots[Index]->Content == Content)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

UClass* UPanelWidget::GetSlotClass() const
{
	// Derived panels override this to choose the slot type AddChild creates.
	return UPanelSlot::StaticClass();
}

UPanelSlot* UPanelWidget::AddChild(UWidget* Content)
{
	// Checked before the content leaves its old parent, so a refused child stays where it was.
	if (Content == nullptr || Content == this || (!bCanHaveMultipleChildren && Slots.Num() > 0))
	{
		return nullptr;
	}
	// A panel cannot hold one of its own ancestors.
	for (UPanelWidget* Ancestor = GetParent(); Ancestor != nullptr; Ancestor = Ancestor->GetParent())
	{
		if (Ancestor == Content)
		{
			return nullptr;
		}
	}
	// Detaches first so the child does not sit in two slots; adding a child this panel already
	// holds moves it to the end.
	Content->RemoveFromParent();
	UPanelSlot* NewSlot = NewObject<UPanelSlot>(this, GetSlotClass());
	NewSlot->Parent = this;
	NewSlot->Content = Content;
	Content->Slot = NewSlot;
	Slots.Add(NewSlot);
	OnSlotAdded(NewSlot);
	// A panel without a Slate widget leaves this to SynchronizeProperties, which takes the widgets
	// of all its children.
	if (GetCachedWidget().IsValid())
	{
		TakeChildWidget(NewSlot);
	}
	InvalidateFromSlot(false);
	return NewSlot;
}

bool UPanelWidget::RemoveChildAt(int32 Index)
{
	if (!Slots.IsValidIndex(Index))
	{
		return false;
	}
	UPanelSlot* OldSlot = Slots[Index];
	// Taken out of the list before OnSlotRemoved runs, so the hook sees the panel without it.
	Slots.RemoveAt(Index);
	if (OldSlot != nullptr)
	{
		OnSlotRemoved(OldSlot);
		if (UWidget* Content = OldSlot->Content)
		{
			Content->Slot = nullptr;
			// Off the screen: the child's Slate widgets (and its user widgets' construction) end.
			Content->ReleaseSlateResources(true);
		}
		OldSlot->Parent = nullptr;
		OldSlot->Content = nullptr;
	}
	InvalidateFromSlot(false);
	return true;
}

bool UPanelWidget::RemoveChild(UWidget* Content)
{
	// Content not found gives INDEX_NONE, which RemoveChildAt rejects with false.
	return RemoveChildAt(GetChildIndex(Content));
}

void UPanelWidget::ClearChildren()
{
	while (Slots.Num() > 0)
	{
		// Last first, so no remaining slots have to shift.
		RemoveChildAt(Slots.Num() - 1);
	}
}

void UPanelWidget::TakeChildWidget(UPanelSlot* InSlot)
{
	if (InSlot != nullptr && InSlot->Content != nullptr)
	{
		const TSharedRef<SWidget> ChildWidget = InSlot->Content->TakeWidget();
		// ArrangeChild follows this link to find the parent's render transform.
		ChildWidget->AssignParentWidget(GetCachedWidget());
		InSlot->SynchronizeProperties();
	}
}

TSharedRef<SWidget> UPanelWidget::RebuildWidget()
{
	return Super::RebuildWidget();
}

void UPanelWidget::SynchronizeProperties()
{
	Super::SynchronizeProperties();
	for (UPanelSlot* PanelSlot : Slots)
	{
		TakeChildWidget(PanelSlot);
	}
}

void UPanelWidget::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	if (bReleaseChildren)
	{
		for (UPanelSlot* PanelSlot : Slots)
		{
			if (PanelSlot != nullptr && PanelSlot->Content != nullptr)
			{
				PanelSlot->Content->ReleaseSlateResources(true);
			}
		}
	}
}

void UPanelWidget::LayoutChildrenDesiredSize(float LayoutScale)
{
	for (const UPanelSlot* PanelSlot : Slots)
	{
		if (PanelSlot != nullptr && PanelSlot->Content != nullptr)
		{
			if (SWidget* Child = PanelSlot->Content->GetCachedWidget().Get())
			{
				Child->SlatePrepass(LayoutScale);
			}
		}
	}
}

FVector2D UPanelWidget::ChildDesiredSize(const UWidget* Child)
{
	const SWidget* Slate = Child != nullptr ? Child->GetCachedWidget().Get() : nullptr;
	// A null child, or one with no Slate widget yet, measures as zero.
	return Slate != nullptr ? Slate->GetDesiredSize() : FVector2D(0.f, 0.f);
}

void UPanelWidget::ArrangeChild(UWidget* Child, const FGeometry& ParentGeometry, const FVector2D& LocalOffset, const FVector2D& LocalSize, FHittestGrid& Grid, bool bChildrenMayHit)
{
	SWidget* Slate = Child != nullptr ? Child->GetCachedWidget().Get() : nullptr;
	if (Slate != nullptr)
	{
		const SWidget* Parent = Slate->GetParentWidget().Get();
		// Without a parent widget the child starts from a default transform.
		const FSlateRenderTransform& ParentTransform = Parent != nullptr ? Parent->GetAccumulatedRenderTransform() : FSlateRenderTransform();
		Slate->Arrange(ParentGeometry.MakeChild(LocalOffset, LocalSize), ParentTransform, Grid, bChildrenMayHit);
	}
}

void UPanelWidget::TickChildren(double CurrentTime, float DeltaTime)
{
	UE::UMG::Private::FWidgetWalkScratch Walk(Slots);
	for (int32 Index = Walk.Begin(); Index < Walk.End(); ++Index)
	{
		UWidget* Child = Walk.At(Index);
		// A child removed or destroyed by an earlier one's tick is skipped.
		if (IsValid(Child) && Child->GetParent() == this)
		{
			if (SWidget* Slate = Child->GetCachedWidget().Get())
			{
				Slate->TickTree(CurrentTime, DeltaTime);
			}
		}
	}
}

void UPanelWidget::PaintChildren(FSlateWindowElementList& OutDrawElements, float Opacity) const
{
	// Slot order is paint order, so later children land on top.
	for (const UPanelSlot* PanelSlot : Slots)
	{
		const UWidget* Child = PanelSlot != nullptr ? PanelSlot->Content : nullptr;
		if (const SWidget* Slate = Child != nullptr ? Child->GetCachedWidget().Get() : nullptr)
		{
			Slate->Paint(OutDrawElements, Opacity);
		}
	}
}
