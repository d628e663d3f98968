/*
 * Maps classes to widget-tree templates and connects a class's marked object properties to the
 * widgets and animations of a tree. FWidgetContentClassHandler runs BindWidgets without a target
 * to check a new template, and registers it only when that passes; lookups then find it by walking
 * up the class chain.
 */
#include "Private/WidgetBinding.h"

#include "Animation/WidgetAnimation.h"
#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Widget.h"
#include "UObject/Class.h"
#include "UObject/FieldIterator.h"
#include "UObject/ObjectProperty.h"

namespace
{
	// Weak entries: the map does not keep a template alive, so whoever registers one must; the
	// content class handler does it with AddToRoot.
	TMap<const UClass*, TWeakObjectPtr<UWidgetTree>>& Templates()
	{
		static TMap<const UClass*, TWeakObjectPtr<UWidgetTree>> Map;
		return Map;
	}
}

namespace UE::UMG::Private
{
	UWidgetTree* FindWidgetTreeTemplate(const UClass* Class)
	{
		for (const UClass* Current = Class; Current != nullptr; Current = Current->GetSuperClass())
		{
			if (const TWeakObjectPtr<UWidgetTree>* Found = Templates().Find(Current))
			{
				// The nearest registered class decides, even if its template is gone and this
				// returns null.
				return Found->Get();
			}
		}
		return nullptr;
	}

	void RegisterWidgetTreeTemplate(const UClass* Class, UWidgetTree* Template)
	{
		Templates().Add(Class, Template);
	}

	bool BindWidgets(const UClass* Class, const UWidgetTree* Tree, UUserWidget* Target, FString& OutError, const UObject*& OutCulprit)
	{
		OutCulprit = nullptr;
		// Made once: every widget made asks each object property of its class for all four.
		static const FName BindWidgetKey(TEXT("BindWidget"));
		static const FName BindWidgetOptionalKey(TEXT("BindWidgetOptional"));
		static const FName BindWidgetAnimKey(TEXT("BindWidgetAnim"));
		static const FName BindWidgetAnimOptionalKey(TEXT("BindWidgetAnimOptional"));
		for (TFieldIterator<FObjectProperty> It(Class); It; ++It)
		{
			FObjectProperty* Property = *It;
			const bool bWidget = Property->HasMetaData(BindWidgetKey);
			const bool bWidgetOptional = Property->HasMetaData(BindWidgetOptionalKey);
			const bool bAnim = Property->HasMetaData(BindWidgetAnimKey);
			const bool bAnimOptional = Property->HasMetaData(BindWidgetAnimOptionalKey);
			if (!bWidget && !bWidgetOptional && !bAnim && !bAnimOptional)
			{
				continue;
			}
			const bool bIsAnim = bAnim || bAnimOptional;
			const bool bOptional = bWidgetOptional || bAnimOptional;
			UObject* Found = nullptr;
			if (Tree != nullptr)
			{
				Found = bIsAnim ? static_cast<UObject*>(Tree->FindAnimation(Property->GetFName())) : static_cast<UObject*>(Tree->FindWidget(Property->GetFName()));
			}
			if (Found == nullptr)
			{
				// An optional property stays untouched when nothing has its name; with no tree at
				// all, the first required one fails.
				if (!bOptional)
				{
					OutError = FString::Printf(TEXT("%s %s of %s is missing"), bIsAnim ? TEXT("the bound animation") : TEXT("the bound widget"), *Property->GetName(), *Class->GetName());
					return false;
				}
				continue;
			}
			// Optional bindings are checked for class too, so only absence is forgiven.
			if (Property->PropertyClass != nullptr && !Found->IsA(Property->PropertyClass))
			{
				OutError = FString::Printf(TEXT("%s is a %s, not the %s that %s binds"), *Found->GetName(), *Found->GetClass()->GetName(), *Property->PropertyClass->GetName(), *Class->GetName());
				OutCulprit = Found;
				return false;
			}
			// Filled as the loop goes: a later failure leaves the properties before it set.
			if (Target != nullptr)
			{
				Property->SetObjectPropertyValue_InContainer(Target, Found);
			}
		}
		return true;
	}
}
