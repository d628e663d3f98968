/*
 * Lays out and refreshes the game HUD's optional parts. Notifications arrive through a script
 * event, the crosshair is made once on construction, and each tick sets the other widgets'
 * visibility and rebuilds the compass from the painter's current icons. The compass markers are
 * pooled by index, so a marker belongs to no particular icon from one tick to the next.
 */
#include "Game/Debug/DebugGameHUDWidget.h"

#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/Image.h"
#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/Texture.h"
#include "Game/Player/PlayerCharacter.h"
#include "UI/ArcadeScoreMultiplierWidget.h"
#include "UI/CrosshairWidget.h"
#include "UI/EnemyIndicatorWidget.h"
#include "UI/Map/MinimapCompassIcon.h"
#include "UI/Map/MinimapPainter.h"
#include "UI/NotificationWidget.h"
#include "UI/PlayerHealthBar.h"

void UDebugGameHUDWidget::InstallContentLogic()
{
	StaticClass()->SetScriptOverride(TEXT("ShowNotification"), [](UObject* Self, void* Params) {
		static_cast<UDebugGameHUDWidget*>(Self)->ShowNotificationInArea(*static_cast<UNotificationWidget**>(Params));
	});
}

void UDebugGameHUDWidget::ShowNotificationInArea(UNotificationWidget* Notification)
{
	if (!IsValid(Notification))
	{
		return;
	}
	if (IsValid(NotificationArea))
	{
		UCanvasPanelSlot* Slot = NotificationArea->AddChildToCanvas(Notification);
		// Anchor and alignment share the same point, so the notice's top centre sits on the area's
		// top centre whatever size its content gives it.
		Slot->SetAnchors(FAnchors(0.5f, 0.f));
		Slot->SetAlignment(FVector2D(0.5f, 0.f));
		Slot->SetAutoSize(true);
	}
	// This runs even without an area, so the notification is still told to appear and can run its
	// course.
	Notification->NotificationAppearing();
}

void UDebugGameHUDWidget::NativeConstruct()
{
	Super::NativeConstruct();
	// Construction can happen again when the widget is added back to the screen; the check keeps a
	// second crosshair from being made.
	if (Crosshair == nullptr && CrosshairClass.Get() != nullptr)
	{
		Crosshair = CreateWidget<UCrosshairWidget>(this, CrosshairClass.Get());
		if (Crosshair != nullptr)
		{
			AddOnScreenThingPointerInstance(Crosshair);
			if (UCanvasPanelSlot* Slot = Crosshair->GetCanvasSlot())
			{
				Slot->SetAnchors(FAnchors(0.5f, 0.5f));
				Slot->SetAlignment(FVector2D(0.5f, 0.5f));
				Slot->SetAutoSize(true);
			}
		}
	}
}

void UDebugGameHUDWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	if (IsValid(EnemyIndicator))
	{
		// Passed each tick, so the indicator follows a change of the cached player.
		EnemyIndicator->SetupPlayer(GetCachedPlayer());
	}
	ShowWhile(ScoreMultiplier, UCorvainGameplayStatics::GetActiveArcadePlayMode(this) != nullptr);
	ShowWhile(PartnerHealthBar, UCorvainMultiplayerStatics::IsMultiplayer(this));
	ShowCompass();
	Super::NativeTick(MyGeometry, InDeltaTime);
}

void UDebugGameHUDWidget::ShowWhile(UWidget* Widget, bool bShown)
{
	const ESlateVisibility Wanted = bShown ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed;
	// Setting only on a change spares the widget a new visibility each tick.
	if (IsValid(Widget) && Widget->GetVisibility() != Wanted)
	{
		Widget->SetVisibility(Wanted);
	}
}

void UDebugGameHUDWidget::ShowCompass()
{
	// Each missing piece leads to an empty icon list: no strip means no painter is asked, and no
	// painter means no icons. The code below relies on this, as Compass and Strip are used only
	// when there is an icon.
	const UCanvasPanelSlot* Strip = IsValid(Compass) ? Cast<UCanvasPanelSlot>(Compass->Slot) : nullptr;
	const AMinimapPainter* Painter = Strip != nullptr ? AMinimapPainter::GetMinimapPainter(this) : nullptr;
	const TArray<FMinimapCompassIcon> Icons = IsValid(Painter) ? Painter->GetCompassIcons() : TArray<FMinimapCompassIcon>();
	// The pool grows to the largest icon count seen. With 3 markers and 5 icons, two are added; if
	// the icons then drop to 2, the last three are collapsed and kept for reuse.
	while (CompassMarkers.Num() < Icons.Num())
	{
		UImage* Marker = NewObject<UImage>(this);
		UCanvasPanelSlot* Slot = Compass->AddChildToCanvas(Marker);
		Slot->SetAlignment(FVector2D(0.5f, 0.5f));
		Slot->SetSize(CompassMarkerSize);
		CompassMarkers.Add(Marker);
	}
	for (int32 Index = 0; Index < CompassMarkers.Num(); ++Index)
	{
		UImage* Marker = CompassMarkers[Index];
		ShowWhile(Marker, Icons.IsValidIndex(Index));
		if (!Icons.IsValidIndex(Index))
		{
			continue;
		}
		// The slot's size is the strip's real size only while its anchors meet in one point; with
		// stretched anchors it would hold margins.
		PlaceCompassMarker(*Marker, Icons[Index], Strip->GetSize());
	}
}

// On a strip 400 wide, heading 90 gives 0.5 + 0.25 = 0.75, so x is 300. The marker must already
// sit in a canvas slot, and its centre alignment puts its middle on that point.
void UDebugGameHUDWidget::PlaceCompassMarker(UImage& Marker, const FMinimapCompassIcon& Icon, const FVector2D& StripSize)
{
	Marker.SetBrushResourceObject(Icon.Texture);
	FLinearColor Color = Icon.SpriteColor;
	// This scales the icon's own alpha, so one already at 0.5 drops to 0.2 while on screen.
	Color.A *= Icon.OnScreen ? 0.4f : 1.f;
	Marker.SetColorAndOpacity(Color);
	// Headings run from -180 to 180 across the strip, 0 at its centre.
	Cast<UCanvasPanelSlot>(Marker.Slot)->SetPosition(FVector2D(StripSize.X * (0.5f + Icon.Heading / 360.f), StripSize.Y * 0.5f));
}
