#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Templates/SubclassOf.h"
#include "WidgetTree.generated.h"

class UWidget;
class UWidgetAnimation;

// The widgets of a user widget: its root and everything below it, owned by the tree, and the
// animations content gave the widget.
UCLASS()
class UMG_API UWidgetTree : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	UWidget* RootWidget = nullptr;

	UPROPERTY()
	TArray<UWidgetAnimation*> Animations;

	// A new widget owned by the tree (not placed anywhere yet); null for no or an abstract class.
	template <class WidgetT>
	WidgetT* ConstructWidget(TSubclassOf<UWidget> WidgetClass = WidgetT::StaticClass(), FName WidgetName = NAME_None)
	{
		return Cast<WidgetT>(ConstructWidgetOfClass(WidgetClass, WidgetName));
	}
	UWidget* ConstructWidgetOfClass(UClass* WidgetClass, FName WidgetName);

	// The widget of that name below the root (the root included); null for none.
	UWidget* FindWidget(const FName& Name) const;
	template <class WidgetT>
	WidgetT* FindWidget(const FName& Name) const
	{
		return Cast<WidgetT>(FindWidget(Name));
	}
	UWidgetAnimation* FindAnimation(const FName& Name) const;

	// Every widget below the root, parents before their children.
	void GetAllWidgets(TArray<UWidget*>& Widgets) const;
	void ForEachWidget(TFunctionRef<void(UWidget*)> Predicate) const;
	// Takes the widget out of its panel (or off the root).
	bool RemoveWidget(UWidget* Widget);

	// Walks Widget and what it holds: a panel's children, a user widget's tree root.
	static void ForWidgetAndChildren(UWidget* Widget, TFunctionRef<void(UWidget*)> Predicate);
};
