/*
 * Keeps one visibility flag, applies it as Visible or Collapsed, and broadcasts on each
 * application, even when the flag has not changed.
 */
#include "UI/DebugHUDWidget.h"

void UDebugHUDWidget::NativeConstruct()
{
	Super::NativeConstruct();
	ApplyVisibility();
}

void UDebugHUDWidget::ChangeVisibility(bool bVisible)
{
	bCurrentlyVisible = bVisible;
	ApplyVisibility();
}

void UDebugHUDWidget::ToggleVisibility()
{
	ChangeVisibility(!bCurrentlyVisible);
}

void UDebugHUDWidget::ApplyVisibility()
{
	SetVisibility(bCurrentlyVisible ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	OnDebugHudVisibilityChanged.Broadcast(bCurrentlyVisible);
}
