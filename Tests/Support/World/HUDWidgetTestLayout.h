/*
 * Builds HUD widgets in code, without a widget blueprint, and reads back what they show. Each
 * maker creates the widget for its owning player, gives its tree a root canvas, then hangs named
 * canvases under that root and stores them in the widget's own fields. PointersOn later collects
 * the pointers from such a canvas.
 */
#pragma once

#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "UI/GameHUDWidget.h"
#include "UI/OnScreenThingPointer.h"
#include "UI/OverlayHUD_Base.h"

// The HUD widgets laid out as content lays them out: each of their canvases fills the screen.
namespace HUDWidgetTestLayout
{
	inline UCanvasPanel* AddFullScreenCanvas(UUserWidget& Widget, UCanvasPanel& Root, const TCHAR* Name)
	{
		UCanvasPanel* Canvas = Widget.WidgetTree->ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), FName(Name));
		UCanvasPanelSlot* Slot = Root.AddChildToCanvas(Canvas);
		// Anchors from 0 to 1 stretch the slot, so the offsets act as margins: with all four at 0,
		// a 1920x1080 root gives a 1920x1080 canvas.
		Slot->SetAnchors(FAnchors(0.f, 0.f, 1.f, 1.f));
		Slot->SetOffsets(FMargin(0.f, 0.f, 0.f, 0.f));
		return Canvas;
	}

	inline UCanvasPanel* MakeRoot(UUserWidget& Widget)
	{
		UCanvasPanel* Root = Widget.WidgetTree->ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), TEXT("Root"));
		// The tree builds from RootWidget, so a canvas not attached under it would never appear.
		Widget.WidgetTree->RootWidget = Root;
		return Root;
	}

	// TWidget must offer the four canvas fields set below, as a subclass of the default does.
	template <typename TWidget = UGameHUDWidget>
	TWidget* MakeGameHUDWidget(APlayerController* Owner)
	{
		TWidget* Widget = CreateWidget<TWidget>(Owner, TWidget::StaticClass());
		UCanvasPanel* Root = MakeRoot(*Widget);
		Widget->Labels = AddFullScreenCanvas(*Widget, *Root, TEXT("Labels"));
		Widget->IndicatorCanvas = AddFullScreenCanvas(*Widget, *Root, TEXT("IndicatorCanvas"));
		Widget->CombatIndicatorCanvas = AddFullScreenCanvas(*Widget, *Root, TEXT("CombatIndicatorCanvas"));
		Widget->Content = AddFullScreenCanvas(*Widget, *Root, TEXT("Content"));
		return Widget;
	}

	inline UOverlayHUD_Base* MakeOverlayWidget(APlayerController* Owner)
	{
		UOverlayHUD_Base* Widget = CreateWidget<UOverlayHUD_Base>(Owner, UOverlayHUD_Base::StaticClass());
		Widget->IndicatorCanvas = AddFullScreenCanvas(*Widget, *MakeRoot(*Widget), TEXT("IndicatorCanvas"));
		return Widget;
	}

	// The pointers on a canvas, in child order.
	inline TArray<UOnScreenThingPointer*> PointersOn(const UCanvasPanel* Canvas)
	{
		TArray<UOnScreenThingPointer*> Pointers;
		// A null canvas ends the loop at once and gives an empty array.
		for (int32 Index = 0; Canvas != nullptr && Index < Canvas->GetChildrenCount(); ++Index)
		{
			if (UOnScreenThingPointer* Pointer = Cast<UOnScreenThingPointer>(Canvas->GetChildAt(Index)))
			{
				Pointers.Add(Pointer);
			}
		}
		return Pointers;
	}
}
