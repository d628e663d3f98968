#include "Animation/WidgetAnimation.h"
#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/PanelWidget.h"
#include "Private/WidgetBinding.h"
#include "UObject/ContentClassHandlers.h"
#include "UObject/UObjectGlobals.h"

/*
 * Content classes over a user widget class ("Begin Class Parent=/Script/UMG.UserWidget" or a
 * native subclass) hold its widget tree as nested blocks:
 *
 *   Begin Class Parent=/Script/Quillark.SomeHUDWidget
 *       Begin Object Class=/Script/UMG.CanvasPanel Name=Root      ; the one root widget
 *           Begin Object Class=/Script/UMG.TextBlock Name=Title  ; a child of the canvas
 *               Text="Ready"
 *               Slot.LayoutData=(Offsets=(Left=10,Top=10,Right=200,Bottom=40))
 *               Slot.ZOrder=2                                ; the child's slot in its panel
 *           End Object
 *       End Object
 *       Begin Object Class=/Script/UMG.WidgetAnimation Name=FadeIn
 *           Tracks=((Widget="Title",Property=RenderOpacity,Keys=((Time=0,Value=0),(Time=0.5,Value=1))))
 *       End Object
 *   End Class
 *
 * A block inside a panel's block is its child, in order; a widget that is no panel holds none.
 * A block of another content widget class ("Class=/Game/UI/WBP_Bar.WBP_Bar_C") is a widget of
 * that class: each copy of the tree makes it with that class's own tree.
 * The tree becomes the class's template: each widget of the class gets a copy, and its
 * BindWidget (BindWidgetOptional) properties the widgets of their names, its BindWidgetAnim
 * (BindWidgetAnimOptional) properties the animations. A missing required binding or one of the
 * wrong class refuses the file at that line (the class's line for a missing one).
 */
namespace
{
	class FWidgetContentClassHandler final : public UE::CoreUObject::IContentClassHandler
	{
	public:
		virtual bool OnNestedObject(UObject* Outer, UObject* Object, FString& OutError) override
		{
			UWidget* Widget = Cast<UWidget>(Object);
			if (Outer->HasAnyFlags(RF_ClassDefaultObject))
			{
				if (Widget == nullptr && !Object->IsA<UWidgetAnimation>())
				{
					OutError = FString::Printf(TEXT("a user widget holds widgets and widget animations, not a %s"), *Object->GetClass()->GetName());
					return false;
				}
				return true;
			}
			UPanelWidget* Panel = Cast<UPanelWidget>(Outer);
			if (Widget == nullptr || Panel == nullptr)
			{
				OutError = Panel == nullptr ? FString::Printf(TEXT("%s is not a panel: it holds no %s"), *Outer->GetClass()->GetName(), *Object->GetClass()->GetName())
											 : FString::Printf(TEXT("a panel holds widgets, not a %s"), *Object->GetClass()->GetName());
				return false;
			}
			if (Panel->AddChild(Widget) == nullptr)
			{
				OutError = FString::Printf(TEXT("%s %s holds one child only"), *Panel->GetClass()->GetName(), *Panel->GetName());
				return false;
			}
			return true;
		}

		virtual bool OnClassParsed(UClass* Class, FString& OutError, const UObject*& OutCulprit) override
		{
			UObject* Default = Class->GetDefaultObject();
			TArray<UObject*> Parts;
			GetObjectsWithOuter(Default, Parts, false);
			UWidgetTree* Template = NewObject<UWidgetTree>(Class, TEXT("WidgetTree"), RF_ArchetypeObject);
			for (UObject* Part : Parts)
			{
				if (UWidget* Widget = Cast<UWidget>(Part))
				{
					if (Template->RootWidget != nullptr)
					{
						OutError = TEXT("a user widget has one root widget");
						OutCulprit = Widget;
						return false;
					}
					Template->RootWidget = Widget;
				}
				else if (UWidgetAnimation* Animation = Cast<UWidgetAnimation>(Part))
				{
					Template->Animations.Add(Animation);
				}
			}
			// Out of the class default: its copies are the tree's business, not every object's parts.
			for (UObject* Part : Parts)
			{
				if (Part == Template->RootWidget || Template->Animations.Contains(Part))
				{
					Part->Rename(*Part->GetName(), Template);
				}
			}
			if (!UE::UMG::Private::BindWidgets(Class, Template, nullptr, OutError, OutCulprit))
			{
				return false;
			}
			Template->AddToRoot();
			UE::UMG::Private::RegisterWidgetTreeTemplate(Class, Template);
			return true;
		}
	};

	FWidgetContentClassHandler GWidgetContentClassHandler;

	struct FRegisterWidgetContentClassHandler
	{
		FRegisterWidgetContentClassHandler() { UE::CoreUObject::RegisterContentClassHandler(TEXT("UserWidget"), &GWidgetContentClassHandler); }
		~FRegisterWidgetContentClassHandler() { UE::CoreUObject::UnregisterContentClassHandler(TEXT("UserWidget")); }
	} GRegisterWidgetContentClassHandler;
}
