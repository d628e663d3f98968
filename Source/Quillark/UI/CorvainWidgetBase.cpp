/*
 * Gives widgets their HUD hub lookup, visibility notifications and small layout helpers.
 * Visibility changes are found by comparing IsVisible before and after the engine call, then pass
 * through NativeVisibilityChanged to the Blueprint event. Removal and destruction both unbind from
 * the hub, which is reached through the owning player's controller.
 */
#include "UI/CorvainWidgetBase.h"

#include "Blueprint/WidgetLayoutLibrary.h"
#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/InputComponent.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "ZRNGameBlueprintLibrary.h"
#include "ZRNScreenBlueprintLibrary.h"

void UCorvainWidgetBase::SetVisibility(ESlateVisibility InVisibility)
{
	// IsVisible is compared, not the enum value, so a move from Collapsed to Hidden, or from
	// Visible to HitTestInvisible, notifies nobody.
	const bool bWasVisible = IsVisible();
	Super::SetVisibility(InVisibility);
	if (bWasVisible != IsVisible())
	{
		NativeVisibilityChanged(IsVisible());
	}
}

void UCorvainWidgetBase::RemoveFromParent()
{
	const bool bWasVisible = IsVisible();
	UnbindFromHUDInfo();
	Super::RemoveFromParent();
	// Removal can also run while the object is being destroyed or collected, when the Blueprint
	// event must not be called.
	if (bWasVisible && !HasAnyFlags(RF_BeginDestroyed) && !IsUnreachable())
	{
		NativeVisibilityChanged(false);
	}
}

void UCorvainWidgetBase::NativeConstruct()
{
	Super::NativeConstruct();
}

void UCorvainWidgetBase::NativeDestruct()
{
	UnbindFromHUDInfo();
	Super::NativeDestruct();
}

void UCorvainWidgetBase::UnbindFromHUDInfo()
{
	UZRNGameBlueprintLibrary::UnbindAllEvents(this, GetHUDInfo());
}

UPlayerHUDInfo* UCorvainWidgetBase::GetHUDInfo() const
{
	const ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(GetOwningPlayer());
	return Controller != nullptr ? Controller->GetHUDInfo() : nullptr;
}

FVector2D UCorvainWidgetBase::GetScreenSize() const
{
	const APlayerController* Player = GetOwningPlayer();
	const UGameViewportClient* Viewport = GEngine != nullptr ? GEngine->GameViewport : nullptr;
	if (Player == nullptr || Player->GetLocalPlayer() == nullptr || Viewport == nullptr)
	{
		return FVector2D::ZeroVector;
	}
	FVector2D Size;
	Viewport->GetViewportSize(Size);
	// Pixels are divided by the viewport scale: a width of 3840 at scale 2 gives 1920 units. A
	// scale of zero or less leaves the pixel size as it is.
	const float Scale = UWidgetLayoutLibrary::GetViewportScale(Viewport);
	return Scale > 0.f ? Size * (1.f / Scale) : Size;
}

void UCorvainWidgetBase::ListenBetterForInputAction(FName ActionName, TEnumAsByte<EInputEvent> EventType, bool bConsume, bool bExecuteWhenPaused, FOnInputAction Callback)
{
	ListenForInputActionPausable(ActionName, EventType, bConsume, bExecuteWhenPaused, Callback);
}

void UCorvainWidgetBase::RecursivelyRemoveFromParent()
{
	UZRNScreenBlueprintLibrary::RemoveFromParentInHierarchy(this, GetHUDInfo());
}

void UCorvainWidgetBase::RequestVisibilityEffect(bool bVisibilityEffect)
{
	// A repeated value is dropped, so with the default of true a first request for true raises no
	// event.
	if (VisibilityEffect != bVisibilityEffect)
	{
		VisibilityEffect = bVisibilityEffect;
		VisibilityEffectChanged(bVisibilityEffect);
	}
}

void UCorvainWidgetBase::NativeReconstruct()
{
	Reconstruct();
}

void UCorvainWidgetBase::NativeVisibilityChanged(bool bIsVisible)
{
	VisibilityChanged(bIsVisible);
}

UCanvasPanelSlot* UCorvainWidgetBase::FindWidgetPanelSlot(UWidget* Widget) const
{
	const UPanelWidget* Root = WidgetTree != nullptr ? Cast<UPanelWidget>(WidgetTree->RootWidget) : nullptr;
	if (Root == nullptr || Widget == nullptr)
	{
		return nullptr;
	}
	// Only the root's direct children are searched; a widget nested deeper gives null.
	for (UPanelSlot* Slot : Root->GetSlots())
	{
		if (Slot != nullptr && Slot->Content == Widget)
		{
			return Cast<UCanvasPanelSlot>(Slot);
		}
	}
	return nullptr;
}

void UCorvainWidgetBase::CopyAndAddWidget(UWidget* Widget, UCanvasPanelSlot* Slot)
{
	UPanelWidget* Root = WidgetTree != nullptr ? Cast<UPanelWidget>(WidgetTree->RootWidget) : nullptr;
	// Widget itself is added, not a duplicate; what gets copied is the layout of Slot. When Slot
	// is null or the root is no canvas, the child stays added and only the layout step is skipped.
	UCanvasPanelSlot* NewSlot = Root != nullptr && Widget != nullptr ? Cast<UCanvasPanelSlot>(Root->AddChild(Widget)) : nullptr;
	if (NewSlot == nullptr || Slot == nullptr)
	{
		return;
	}
	NewSlot->SetAnchors(Slot->GetAnchors());
	NewSlot->SetAlignment(Slot->GetAlignment());
	NewSlot->SetSize(Slot->GetSize());
}
