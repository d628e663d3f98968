#pragma once

#include "CoreMinimal.h"

class UClass;
class UUserWidget;
class UWidgetTree;
class UObject;

namespace UE::UMG::Private
{
	/**
	 * The widget-tree template a content class holds (its parent's when it has none of its own);
	 * null for native classes. Registered when the class loads.
	 */
	UWidgetTree* FindWidgetTreeTemplate(const UClass* Class);
	void RegisterWidgetTreeTemplate(const UClass* Class, UWidgetTree* Template);

	// Checks (Target null) or fills (Target given) the class's BindWidget, BindWidgetOptional,
	// BindWidgetAnim and BindWidgetAnimOptional properties from the tree by name. False with the
	// reason and the widget whose line to report (null: the class's) for a missing required
	// binding or one of the wrong class.
	bool BindWidgets(const UClass* Class, const UWidgetTree* Tree, UUserWidget* Target, FString& OutError, const UObject*& OutCulprit);
}
