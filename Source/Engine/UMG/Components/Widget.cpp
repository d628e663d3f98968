/*
 * Keeps a widget's state in its own fields and mirrors it to a Slate widget that exists only after
 * TakeWidget. Setters store first and push only if that widget is there; SynchronizeProperties
 * later pushes whatever was set before it was made. Queries about focus, hover and geometry never
 * create it and give a neutral answer without it, while setting focus or forcing a prepass does
 * create it. Navigation rules live in a separate object made by the first rule setter, and
 * HandleNavigation turns them into replies.
 */
#include "Components/Widget.h"

#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/PanelSlot.h"
#include "Components/PanelWidget.h"
#include "Engine/LocalPlayer.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "Slate/UMGSlateWidget.h"
#include "Rendering/DrawElements.h"

UWidget::UWidget() = default;

void UWidget::BeginDestroy()
{
	// Whatever still holds the Slate widget (a focus path, the viewport) finds it inert.
	MyWidget.Reset();
	Super::BeginDestroy();
}

void UWidget::SetVisibility(ESlateVisibility InVisibility)
{
	Visibility = InVisibility;
	if (MyWidget.IsValid())
	{
		MyWidget->SetVisibility(UE::UMG::ConvertSerializedVisibilityToRuntime(InVisibility));
	}
}

// Reads the stored field, so it works before a Slate widget exists and says nothing about the
// parents.
bool UWidget::IsVisible() const
{
	return UE::Slate::IsVisible(UE::UMG::ConvertSerializedVisibilityToRuntime(Visibility));
}

void UWidget::SetRenderOpacity(float InOpacity)
{
	RenderOpacity = InOpacity;
	if (MyWidget.IsValid())
	{
		MyWidget->SetRenderOpacity(InOpacity);
	}
}

// Passes the whole transform and pivot each time, so every transform setter can change its one
// part and share this call.
void UWidget::SyncRenderTransform() const
{
	if (MyWidget.IsValid())
	{
		MyWidget->SetRenderTransform(RenderTransform.Translation, RenderTransform.Scale, RenderTransform.Shear, RenderTransform.Angle, RenderTransformPivot);
	}
}

void UWidget::SetRenderTransform(FWidgetTransform InTransform)
{
	RenderTransform = InTransform;
	SyncRenderTransform();
}

void UWidget::SetRenderScale(FVector2D Scale)
{
	RenderTransform.Scale = Scale;
	SyncRenderTransform();
}

void UWidget::SetRenderShear(FVector2D Shear)
{
	RenderTransform.Shear = Shear;
	SyncRenderTransform();
}

void UWidget::SetRenderTransformAngle(float Angle)
{
	RenderTransform.Angle = Angle;
	SyncRenderTransform();
}

void UWidget::SetRenderTranslation(FVector2D Translation)
{
	RenderTransform.Translation = Translation;
	SyncRenderTransform();
}

void UWidget::SetRenderTransformPivot(FVector2D Pivot)
{
	RenderTransformPivot = Pivot;
	SyncRenderTransform();
}

void UWidget::SetIsEnabled(bool bInIsEnabled)
{
	bIsEnabled = bInIsEnabled;
	if (MyWidget.IsValid())
	{
		MyWidget->SetEnabled(bInIsEnabled);
	}
}

// Falls back to user 0 for a null controller, one without a local player, or a negative controller
// id. Passing null to the focus methods therefore means user 0.
uint32 UWidget::UserIndexOf(const APlayerController* PlayerController) const
{
	const ULocalPlayer* LocalPlayer = PlayerController != nullptr ? PlayerController->GetLocalPlayer() : nullptr;
	return LocalPlayer != nullptr ? static_cast<uint32>(FMath::Max(0, LocalPlayer->GetControllerId())) : 0u;
}

void UWidget::SetUserFocus(APlayerController* PlayerController)
{
	FSlateApplication::Get().SetUserFocus(UserIndexOf(PlayerController), TakeWidget(), EFocusCause::SetDirectly);
}

void UWidget::SetKeyboardFocus()
{
	FSlateApplication::Get().SetKeyboardFocus(TakeWidget(), EFocusCause::SetDirectly);
}

// False without a Slate widget: one that was never made cannot hold focus, and asking should not
// make it.
bool UWidget::HasUserFocus(APlayerController* PlayerController) const
{
	return MyWidget.IsValid() && FSlateApplication::Get().HasUserFocus(MyWidget, UserIndexOf(PlayerController));
}

bool UWidget::HasKeyboardFocus() const
{
	return MyWidget.IsValid() && FSlateApplication::Get().HasUserFocus(MyWidget, 0);
}

bool UWidget::HasAnyUserFocus() const
{
	return MyWidget.IsValid() && FSlateApplication::Get().HasAnyUserFocus(MyWidget);
}

bool UWidget::HasFocusedDescendants() const
{
	if (!MyWidget.IsValid())
	{
		return false;
	}
	// Asks for each user in turn, since any of them may have focus somewhere below this widget.
	for (uint32 User = 0; User < FSlateApplication::MaxUsers; ++User)
	{
		if (FSlateApplication::Get().HasFocusedDescendants(MyWidget.ToSharedRef(), User))
		{
			return true;
		}
	}
	return false;
}

bool UWidget::HasUserFocusedDescendants(APlayerController* PlayerController) const
{
	return MyWidget.IsValid() && FSlateApplication::Get().HasFocusedDescendants(MyWidget.ToSharedRef(), UserIndexOf(PlayerController));
}

bool UWidget::IsHovered() const
{
	return MyWidget.IsValid() && MyWidget->IsHovered();
}

const FGeometry& UWidget::GetCachedGeometry() const
{
	// A static empty geometry lets the method return a reference even without a Slate widget.
	// Otherwise the reference points into the Slate widget, so copy it if it must outlive that
	// widget.
	static const FGeometry None;
	return MyWidget.IsValid() ? MyWidget->GetCachedGeometry() : None;
}

FVector2D UWidget::GetDesiredSize() const
{
	return MyWidget.IsValid() ? MyWidget->GetDesiredSize() : FVector2D(0.f, 0.f);
}

void UWidget::ForceLayoutPrepass()
{
	TakeWidget()->SlatePrepass(1.f);
}

UPanelWidget* UWidget::GetParent() const
{
	return Slot != nullptr ? Slot->Parent : nullptr;
}

void UWidget::RemoveFromParent()
{
	if (UPanelWidget* Parent = GetParent())
	{
		Parent->RemoveChild(this);
	}
}

UWidgetNavigation* UWidget::GetOrMakeNavigation()
{
	if (Navigation == nullptr)
	{
		Navigation = NewObject<UWidgetNavigation>(this);
	}
	return Navigation;
}

// Stores both the pointer and the name, as BuildNavigation supplies a lookup by name. A null
// widget clears both, and HandleNavigation then answers with an escape.
void UWidget::SetNavigationRuleExplicit(EUINavigation Direction, UWidget* InWidget)
{
	FWidgetNavigationData& Data = GetOrMakeNavigation()->GetNavigationData(Direction);
	Data.Rule = EUINavigationRuleSetting::Explicit;
	Data.Widget = InWidget;
	Data.WidgetToFocus = InWidget != nullptr ? InWidget->GetFName() : NAME_None;
}

void UWidget::SetNavigationRuleCustom(EUINavigation Direction, FCustomWidgetNavigationDelegate InCustomDelegate)
{
	FWidgetNavigationData& Data = GetOrMakeNavigation()->GetNavigationData(Direction);
	Data.Rule = EUINavigationRuleSetting::Custom;
	Data.CustomDelegate = InCustomDelegate;
}

// Changes only the rule; a widget or delegate stored earlier for this direction stays and is used
// again if the rule calls for it.
void UWidget::SetNavigationRuleBase(EUINavigation Direction, EUINavigationRuleSetting Rule)
{
	FWidgetNavigationData& Data = GetOrMakeNavigation()->GetNavigationData(Direction);
	Data.Rule = Rule;
}

// Does nothing without rules or outside a user widget's tree, as there is then nowhere to look
// names up.
void UWidget::BuildNavigation()
{
	UUserWidget* UserWidget = GetOwningUserWidget();
	if (Navigation == nullptr || UserWidget == nullptr || UserWidget->WidgetTree == nullptr)
	{
		return;
	}
	UWidgetTree* Tree = UserWidget->WidgetTree;
	Navigation->ResolveRules([Tree](FName Name) { return Tree->FindWidget(Name); });
}

// Starts at the outer, not at this object, so a user widget gets the one that encloses it and
// never itself. The nearest widget tree decides the answer.
UUserWidget* UWidget::GetOwningUserWidget() const
{
	for (UObject* Outer = GetOuter(); Outer != nullptr; Outer = Outer->GetOuter())
	{
		if (UWidgetTree* Tree = Cast<UWidgetTree>(Outer))
		{
			return Cast<UUserWidget>(Tree->GetOuter());
		}
	}
	return nullptr;
}

APlayerController* UWidget::GetOwningPlayer() const
{
	// A user widget must answer for itself, because GetOwningUserWidget would skip to the
	// enclosing one or find none.
	if (const UUserWidget* Self = Cast<UUserWidget>(this))
	{
		return Self->GetOwningPlayer();
	}
	const UUserWidget* UserWidget = GetOwningUserWidget();
	return UserWidget != nullptr ? UserWidget->GetOwningPlayer() : nullptr;
}

// The order matters: MyWidget is assigned first because SynchronizeProperties returns early
// without it, and OnWidgetRebuilt runs last so that overrides find the widget with its values set.
// Later calls return the same widget until it is released.
TSharedRef<SWidget> UWidget::TakeWidget()
{
	if (!MyWidget.IsValid())
	{
		MyWidget = RebuildWidget();
		SynchronizeProperties();
		OnWidgetRebuilt();
	}
	return MyWidget.ToSharedRef();
}

TSharedRef<SWidget> UWidget::RebuildWidget()
{
	return MakeShared<SUMGWidget>(this);
}

void UWidget::SynchronizeProperties()
{
	if (!MyWidget.IsValid())
	{
		return;
	}
	MyWidget->SetVisibility(UE::UMG::ConvertSerializedVisibilityToRuntime(Visibility));
	MyWidget->SetRenderOpacity(RenderOpacity);
	MyWidget->SetEnabled(bIsEnabled);
	SyncRenderTransform();
}

// Only the Slate widget goes; the fields stay, so the next TakeWidget builds a new one with the
// same state. The flag is unused here because this base holds no children.
void UWidget::ReleaseSlateResources(bool bReleaseChildren)
{
	MyWidget.Reset();
}

FVector2D UWidget::LayoutDesiredSize(float LayoutScale) const
{
	return FVector2D(0.f, 0.f);
}

// Needs a Slate widget, since MyWidget is read without a check. Overrides that call this first get
// their own elements added after this box, and the widget is counted once.
void UWidget::PaintSelf(FSlateWindowElementList& OutDrawElements, float Opacity) const
{
	FSlateDrawElement& Element = OutDrawElements.Add(ESlateDrawElementKind::Box, GetCachedGeometry(), MyWidget->GetAccumulatedRenderTransform(), Opacity);
	Element.Text = GetClass()->GetName() + TEXT(" ") + GetName();
	OutDrawElements.CountWidget();
}

FReply UWidget::HandleKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent, bool bPreview)
{
	return FReply::Unhandled();
}

FReply UWidget::HandleKeyUp(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
	return FReply::Unhandled();
}

FReply UWidget::HandlePreviewMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	return FReply::Unhandled();
}

FReply UWidget::HandleMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	return FReply::Unhandled();
}

FReply UWidget::HandleMouseButtonUp(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	return FReply::Unhandled();
}

FReply UWidget::HandleMouseMove(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	return FReply::Unhandled();
}

FReply UWidget::HandleMouseWheel(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	return FReply::Unhandled();
}

FReply UWidget::HandleFocusReceived(const FGeometry& InGeometry, const FFocusEvent& InFocusEvent)
{
	return FReply::Unhandled();
}

FNavigationReply UWidget::HandleNavigation(const FGeometry& InGeometry, const FNavigationEvent& InNavigationEvent)
{
	// Invalid and Num are not directions, so they are turned away before the rule lookup.
	if (Navigation == nullptr || InNavigationEvent.GetNavigationType() == EUINavigation::Invalid || InNavigationEvent.GetNavigationType() == EUINavigation::Num)
	{
		return FNavigationReply::Escape();
	}
	const FWidgetNavigationData& Data = Navigation->GetNavigationData(InNavigationEvent.GetNavigationType());
	switch (Data.Rule)
	{
	case EUINavigationRuleSetting::Explicit:
		// An explicit rule whose target is missing or being destroyed lets navigation escape. A
		// valid target gets its Slate widget made here if needed.
		return IsValid(Data.Widget) ? FNavigationReply::Explicit(Data.Widget->TakeWidget()) : FNavigationReply::Escape();
	case EUINavigationRuleSetting::Custom:
	case EUINavigationRuleSetting::CustomBoundary:
	{
		UWidget* Target = Data.CustomDelegate.IsBound() ? Data.CustomDelegate.Execute(InNavigationEvent.GetNavigationType()) : nullptr;
		// Unlike an explicit rule, a custom one without a valid target stops navigation, so an
		// unbound delegate or a null result keeps focus from moving on.
		return IsValid(Target) ? FNavigationReply::Explicit(Target->TakeWidget()) : FNavigationReply::Stop();
	}
	case EUINavigationRuleSetting::Stop:
		return FNavigationReply::Stop();
	// Rules without a case of their own are answered as an escape.
	default:
		return FNavigationReply::Escape();
	}
}
