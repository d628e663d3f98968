/*
 * Connects a UMG button to the Slate button that handles the input. RebuildWidget creates the
 * Slate side and binds its events to handlers that rebroadcast them; SynchronizeProperties pushes
 * the interaction settings down. Layout stays on this side and asks Slate whether the button is
 * pressed to pick the padding.
 */
#include "Components/Button.h"

#include "Components/ButtonSlot.h"
#include "Private/SlotLayout.h"
#include "Slate/UMGSlateWidget.h"
#include "Widgets/Input/SButton.h"

namespace
{
	using SUMGButton = TUMGSlateWidget<SButton>;
}

UButton::UButton()
{
	bIsFocusable = true;
}

UClass* UButton::GetSlotClass() const
{
	return UButtonSlot::StaticClass();
}

TSharedRef<SWidget> UButton::RebuildWidget()
{
	// The Slate widget must derive from SButton, because SynchronizeProperties and IsPressed
	// static_cast to it. BindUObject holds this object weakly, so the bindings do not keep it
	// alive.
	TSharedRef<SUMGButton> Button = MakeShared<SUMGButton>(this);
	Button->OnClicked.BindUObject(this, &UButton::SlateHandleClicked);
	Button->OnPressed.BindUObject(this, &UButton::SlateHandlePressed);
	Button->OnReleased.BindUObject(this, &UButton::SlateHandleReleased);
	Button->OnHovered.BindUObject(this, &UButton::SlateHandleHovered);
	Button->OnUnhovered.BindUObject(this, &UButton::SlateHandleUnhovered);
	return Button;
}

void UButton::SynchronizeProperties()
{
	Super::SynchronizeProperties();
	// Null until the Slate widget is built. The setters have already stored their value by then,
	// so a later synchronize can still apply it.
	if (SButton* Button = static_cast<SButton*>(GetSlate()))
	{
		Button->SetClickMethod(ClickMethod);
		Button->SetTouchMethod(TouchMethod);
		Button->SetPressMethod(PressMethod);
		Button->SetIsFocusable(bIsFocusable);
	}
}

void UButton::SetClickMethod(EButtonClickMethod::Type InClickMethod)
{
	ClickMethod = InClickMethod;
	SynchronizeProperties();
}

void UButton::SetTouchMethod(EButtonTouchMethod::Type InTouchMethod)
{
	TouchMethod = InTouchMethod;
	SynchronizeProperties();
}

void UButton::SetPressMethod(EButtonPressMethod::Type InPressMethod)
{
	PressMethod = InPressMethod;
	SynchronizeProperties();
}

bool UButton::IsPressed() const
{
	const SButton* Button = static_cast<const SButton*>(GetSlate());
	return Button != nullptr && Button->IsPressed();
}

FVector2D UButton::LayoutDesiredSize(float LayoutScale) const
{
	const UButtonSlot* ContentSlot = Cast<UButtonSlot>(GetContentSlot());
	// Content of 80 x 20 with slot padding of 4 on each side asks for 88 x 28; an empty button
	// takes the normal brush's image size.
	return ContentSlot != nullptr ? ChildDesiredSize(ContentSlot->Content) + ContentSlot->Padding.GetDesiredSize() : WidgetStyle.Normal.ImageSize;
}

void UButton::LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit)
{
	// Chosen anew at each arrange, so the content can shift while the button is held.
	const FMargin StatePadding = IsPressed() ? WidgetStyle.PressedPadding : WidgetStyle.NormalPadding;
	UE::UMG::Private::ArrangeAlignedContent(*this, Cast<UButtonSlot>(GetContentSlot()), AllottedGeometry, Grid, bChildrenMayHit, StatePadding);
}

FReply UButton::SlateHandleClicked()
{
	OnClicked.Broadcast();
	// Listeners run first; Handled then tells Slate that the click was consumed.
	return FReply::Handled();
}

void UButton::SlateHandlePressed()
{
	OnPressed.Broadcast();
}

void UButton::SlateHandleReleased()
{
	OnReleased.Broadcast();
}

void UButton::SlateHandleHovered()
{
	OnHovered.Broadcast();
}

void UButton::SlateHandleUnhovered()
{
	OnUnhovered.Broadcast();
}
