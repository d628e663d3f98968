/*
 * Builds, finds, walks and removes the widgets of one tree. Searches and listings share one
 * recursive walk from the root that visits a parent before its children; they stop at nested user
 * widgets, whereas ForWidgetAndChildren also enters those widgets' own trees. FindAnimation
 * instead scans the flat animation list.
 */
#include "Blueprint/WidgetTree.h"

#include "Animation/WidgetAnimation.h"
#include "Blueprint/UserWidget.h"
#include "Components/PanelWidget.h"
#include "Components/Widget.h"

namespace
{
	// Deeper trees than this are not walked (a cycle made by hand would otherwise never end).
	constexpr int32 MaxTreeDepth = 128;

	// The start has depth 0, so levels 0 to 128 are visited and deeper ones are silently left out.
	// Predicate must not remove the widget it gets from its panel: the loop goes by index, so the
	// next child would be passed over.
	void WalkWidgets(UWidget* Widget, TFunctionRef<void(UWidget*)> Predicate, int32 Depth, bool bIntoUserWidgets)
	{
		if (Widget == nullptr || Depth > MaxTreeDepth)
		{
			return;
		}
		Predicate(Widget);
		if (const UPanelWidget* Panel = Cast<UPanelWidget>(Widget))
		{
			for (int32 Index = 0; Index < Panel->GetChildrenCount(); ++Index)
			{
				WalkWidgets(Panel->GetChildAt(Index), Predicate, Depth + 1, bIntoUserWidgets);
			}
		}
		else if (const UUserWidget* UserWidget = Cast<UUserWidget>(Widget); bIntoUserWidgets && UserWidget != nullptr && UserWidget->WidgetTree != nullptr)
		{
			WalkWidgets(UserWidget->WidgetTree->RootWidget, Predicate, Depth + 1, bIntoUserWidgets);
		}
	}
}

UWidget* UWidgetTree::ConstructWidgetOfClass(UClass* WidgetClass, FName WidgetName)
{
	if (WidgetClass == nullptr || !WidgetClass->IsChildOf(UWidget::StaticClass()) || WidgetClass->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	if (WidgetClass->IsChildOf(UUserWidget::StaticClass()))
	{
		return UUserWidget::CreateWidgetInstance(*this, WidgetClass, WidgetName);
	}
	return NewObject<UWidget>(this, WidgetClass, WidgetName);
}

UWidget* UWidgetTree::FindWidget(const FName& Name) const
{
	UWidget* Found = nullptr;
	// The walk has no early exit, so the null test is what keeps the first match in visiting
	// order.
	WalkWidgets(RootWidget, [&Found, &Name](UWidget* Widget) {
		if (Found == nullptr && Widget->GetFName() == Name)
		{
			Found = Widget;
		}
	}, 0, false);
	return Found;
}

UWidgetAnimation* UWidgetTree::FindAnimation(const FName& Name) const
{
	for (UWidgetAnimation* Animation : Animations)
	{
		if (Animation != nullptr && Animation->GetFName() == Name)
		{
			return Animation;
		}
	}
	return nullptr;
}

void UWidgetTree::GetAllWidgets(TArray<UWidget*>& Widgets) const
{
	WalkWidgets(RootWidget, [&Widgets](UWidget* Widget) { Widgets.Add(Widget); }, 0, false);
}

void UWidgetTree::ForEachWidget(TFunctionRef<void(UWidget*)> Predicate) const
{
	WalkWidgets(RootWidget, Predicate, 0, false);
}

bool UWidgetTree::RemoveWidget(UWidget* Widget)
{
	if (Widget == nullptr)
	{
		return false;
	}
	if (Widget == RootWidget)
	{
		// The root has no panel to detach it, so its Slate resources are released here before the
		// pointer is dropped.
		Widget->ReleaseSlateResources(true);
		RootWidget = nullptr;
		return true;
	}
	UPanelWidget* Parent = Widget->GetParent();
	return Parent != nullptr && Parent->RemoveChild(Widget);
}

void UWidgetTree::ForWidgetAndChildren(UWidget* Widget, TFunctionRef<void(UWidget*)> Predicate)
{
	WalkWidgets(Widget, Predicate, 0, true);
}
