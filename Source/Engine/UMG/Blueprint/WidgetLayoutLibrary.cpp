/*
 * Static helpers that reach the game viewport through the global engine object, with a fallback
 * when there is none, plus a lookup of a widget's canvas slot.
 */
#include "Blueprint/WidgetLayoutLibrary.h"

#include "Blueprint/UserWidget.h"
#include "Components/CanvasPanelSlot.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"

namespace
{
	// Null before the engine exists or while it has no game viewport, so callers check the result.
	UGameViewportClient* GameViewport()
	{
		return GEngine != nullptr ? GEngine->GameViewport : nullptr;
	}
}

float UWidgetLayoutLibrary::GetViewportScale(const UObject* WorldContextObject)
{
	const UGameViewportClient* Viewport = GameViewport();
	return Viewport != nullptr ? Viewport->GetDPIScale() : 1.f;
}

FVector2D UWidgetLayoutLibrary::GetViewportSize(UObject* WorldContextObject)
{
	FVector2D Size(0.f, 0.f);
	if (const UGameViewportClient* Viewport = GameViewport())
	{
		Viewport->GetViewportSize(Size);
	}
	return Size;
}

UCanvasPanelSlot* UWidgetLayoutLibrary::SlotAsCanvasSlot(UWidget* Widget)
{
	// Null also when the widget sits in another kind of panel or in none.
	return Widget != nullptr ? Cast<UCanvasPanelSlot>(Widget->Slot) : nullptr;
}

void UWidgetLayoutLibrary::RemoveAllWidgets(UObject* WorldContextObject)
{
	if (UGameViewportClient* Viewport = GameViewport())
	{
		Viewport->RemoveAllViewportWidgets();
	}
}
