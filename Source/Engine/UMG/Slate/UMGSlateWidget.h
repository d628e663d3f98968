/*
 * Bridges Slate's virtual calls to a UMG widget, and to the base Slate class where both have a
 * say. Each override resolves the weak owner afresh, since content code run by an earlier call may
 * have destroyed it, and has a fallback for null. Ordinary key, button, move and wheel events go
 * to the owner first and to TBase if unhandled; enter, leave and focus events go to TBase first.
 * Sizing, arranging, ticking and painting go to the owner alone.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "UObject/Class.h"
#include "Input/Reply.h"
#include "UObject/WeakObjectPtr.h"
#include "Widgets/SWidget.h"

/**
 * The Slate widget of a UMG widget: it hands layout, ticks, painting and events to the widget
 * it shows (held weakly: a destroyed widget's Slate widget draws and takes nothing). TBase is
 * SWidget, or a Slate widget with behaviour of its own (a button, or a game's own button class
 * that a UMG widget's RebuildWidget makes): its event handlers run too, the UMG widget's reply
 * first where both answer.
 */
template <class TBase>
class TUMGSlateWidget : public TBase
{
public:
	/* InOwner comes first and is kept by this class; whatever follows is forwarded to TBase's
	   constructor. */
	template <typename... ArgsType>
	explicit TUMGSlateWidget(UWidget* InOwner, ArgsType&&... Args)
		: TBase(Forward<ArgsType>(Args)...), Owner(InOwner)
	{
	}

	/* Null once the owner is destroyed, so callers must test it. */
	UWidget* GetOwner() const { return Owner.Get(); }

	virtual FString GetTypeAsString() const override
	{
		const UWidget* Widget = Owner.Get();
		return Widget != nullptr ? Widget->GetClass()->GetName() : FString(TEXT("SWidget"));
	}
	virtual FString GetReadableLocation() const override
	{
		const UWidget* Widget = Owner.Get();
		/* Class and object name, such as TextBlock Title; without an owner this falls back to the
		   fixed name from GetTypeAsString. */
		return Widget != nullptr ? Widget->GetClass()->GetName() + TEXT(" ") + Widget->GetName() : GetTypeAsString();
	}
	virtual bool SupportsKeyboardFocus() const override
	{
		const UWidget* Widget = Owner.Get();
		return Widget != nullptr && Widget->IsFocusable();
	}

	/* Shares HandleKeyDown with OnKeyDown; the final true marks the preview pass. TBase's own
	   preview handler is not called. */
	virtual FReply OnPreviewKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override
	{
		UWidget* Widget = Owner.Get();
		return Widget != nullptr ? Widget->HandleKeyDown(MyGeometry, InKeyEvent, true) : FReply::Unhandled();
	}
	virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override
	{
		UWidget* Widget = Owner.Get();
		const FReply Reply = Widget != nullptr ? Widget->HandleKeyDown(MyGeometry, InKeyEvent, false) : FReply::Unhandled();
		/* A handled reply stops here, so TBase does not see a key the owner has used; the same
		   test guards key up, mouse buttons, move and wheel. */
		return Reply.IsEventHandled() ? Reply : TBase::OnKeyDown(MyGeometry, InKeyEvent);
	}
	virtual FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override
	{
		UWidget* Widget = Owner.Get();
		const FReply Reply = Widget != nullptr ? Widget->HandleKeyUp(MyGeometry, InKeyEvent) : FReply::Unhandled();
		return Reply.IsEventHandled() ? Reply : TBase::OnKeyUp(MyGeometry, InKeyEvent);
	}
	/* The owner's answer is final here, as in OnPreviewKeyDown. */
	virtual FReply OnPreviewMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override
	{
		UWidget* Widget = Owner.Get();
		return Widget != nullptr ? Widget->HandlePreviewMouseButtonDown(MyGeometry, MouseEvent) : FReply::Unhandled();
	}
	virtual FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override
	{
		UWidget* Widget = Owner.Get();
		const FReply Reply = Widget != nullptr ? Widget->HandleMouseButtonDown(MyGeometry, MouseEvent) : FReply::Unhandled();
		return Reply.IsEventHandled() ? Reply : TBase::OnMouseButtonDown(MyGeometry, MouseEvent);
	}
	virtual FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override
	{
		UWidget* Widget = Owner.Get();
		const FReply Reply = Widget != nullptr ? Widget->HandleMouseButtonUp(MyGeometry, MouseEvent) : FReply::Unhandled();
		return Reply.IsEventHandled() ? Reply : TBase::OnMouseButtonUp(MyGeometry, MouseEvent);
	}
	virtual FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override
	{
		UWidget* Widget = Owner.Get();
		const FReply Reply = Widget != nullptr ? Widget->HandleMouseMove(MyGeometry, MouseEvent) : FReply::Unhandled();
		return Reply.IsEventHandled() ? Reply : TBase::OnMouseMove(MyGeometry, MouseEvent);
	}
	virtual FReply OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override
	{
		UWidget* Widget = Owner.Get();
		const FReply Reply = Widget != nullptr ? Widget->HandleMouseWheel(MyGeometry, MouseEvent) : FReply::Unhandled();
		return Reply.IsEventHandled() ? Reply : TBase::OnMouseWheel(MyGeometry, MouseEvent);
	}
	virtual void OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override
	{
		/* TBase goes first, so its state is up to date when the owner's handler runs, and the
		   owner is looked up afterwards in case that call destroyed it. */
		TBase::OnMouseEnter(MyGeometry, MouseEvent);
		if (UWidget* Widget = Owner.Get())
		{
			Widget->HandleMouseEnter(MyGeometry, MouseEvent);
		}
	}
	virtual void OnMouseLeave(const FPointerEvent& MouseEvent) override
	{
		TBase::OnMouseLeave(MouseEvent);
		if (UWidget* Widget = Owner.Get())
		{
			Widget->HandleMouseLeave(MouseEvent);
		}
	}
	/* TBase runs even when the owner handles the event, so it cannot miss a focus change; its
	   reply counts only if the owner's is unhandled. */
	virtual FReply OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& InFocusEvent) override
	{
		const FReply Base = TBase::OnFocusReceived(MyGeometry, InFocusEvent);
		UWidget* Widget = Owner.Get();
		const FReply Reply = Widget != nullptr ? Widget->HandleFocusReceived(MyGeometry, InFocusEvent) : FReply::Unhandled();
		return Reply.IsEventHandled() ? Reply : Base;
	}
	virtual void OnFocusLost(const FFocusEvent& InFocusEvent) override
	{
		TBase::OnFocusLost(InFocusEvent);
		if (UWidget* Widget = Owner.Get())
		{
			Widget->HandleFocusLost(InFocusEvent);
		}
	}
	virtual FNavigationReply OnNavigation(const FGeometry& MyGeometry, const FNavigationEvent& InNavigationEvent) override
	{
		UWidget* Widget = Owner.Get();
		/* Escape lets navigation go on past this widget when no owner is left to choose. */
		return Widget != nullptr ? Widget->HandleNavigation(MyGeometry, InNavigationEvent) : FNavigationReply::Escape();
	}

protected:
	virtual FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override
	{
		const UWidget* Widget = Owner.Get();
		/* Without an owner the widget asks for no room. */
		return Widget != nullptr ? Widget->LayoutDesiredSize(LayoutScaleMultiplier) : FVector2D(0.f, 0.f);
	}
	/* Recursion alternates between the two trees: the owner calls SlatePrepass on its children's
	   Slate widgets, as UWidgetSwitcher does for its active one. */
	virtual void CacheChildrenDesiredSize(float LayoutScaleMultiplier) override
	{
		if (UWidget* Widget = Owner.Get())
		{
			Widget->LayoutChildrenDesiredSize(LayoutScaleMultiplier);
		}
	}
	virtual void OnArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit) override
	{
		if (UWidget* Widget = Owner.Get())
		{
			Widget->LayoutArrangeChildren(AllottedGeometry, Grid, bChildrenMayHit);
		}
	}
	virtual void Tick(const FGeometry& AllottedGeometry, double InCurrentTime, float InDeltaTime) override
	{
		if (UWidget* Widget = Owner.Get())
		{
			/* Only the frame's delta goes on; TickSelf is not given the current time, unlike
			   TickChildren. */
			Widget->TickSelf(AllottedGeometry, InDeltaTime);
		}
	}
	virtual void OnTickChildren(double InCurrentTime, float InDeltaTime) override
	{
		if (UWidget* Widget = Owner.Get())
		{
			Widget->TickChildren(InCurrentTime, InDeltaTime);
		}
	}
	/* TBase::OnPaint is not called, so what this widget draws of its own comes from PaintSelf. */
	virtual void OnPaint(FSlateWindowElementList& OutDrawElements, float Opacity) const override
	{
		if (const UWidget* Widget = Owner.Get())
		{
			Widget->PaintSelf(OutDrawElements, Opacity);
		}
	}
	virtual void OnPaintChildren(FSlateWindowElementList& OutDrawElements, float Opacity) const override
	{
		if (const UWidget* Widget = Owner.Get())
		{
			Widget->PaintChildren(OutDrawElements, Opacity);
		}
	}

private:
	/* Weak, as this Slate widget may outlive the UMG widget and must not keep it alive. */
	TWeakObjectPtr<UWidget> Owner;
};

using SUMGWidget = TUMGSlateWidget<SWidget>;
