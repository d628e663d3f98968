#include "Game/Debug/DebugGameHUDWidget.h"

#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "Game/Player/PlayerCharacter.h"
#include "UI/ArcadeScoreMultiplierWidget.h"
#include "UI/CrosshairWidget.h"
#include "UI/EnemyIndicatorWidget.h"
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
		Slot->SetAnchors(FAnchors(0.5f, 0.f));
		Slot->SetAlignment(FVector2D(0.5f, 0.f));
		Slot->SetAutoSize(true);
	}
	Notification->NotificationAppearing();
}

void UDebugGameHUDWidget::NativeConstruct()
{
	Super::NativeConstruct();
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
		EnemyIndicator->SetupPlayer(GetCachedPlayer());
	}
	ShowWhile(ScoreMultiplier, UCorvainGameplayStatics::GetActiveArcadePlayMode(this) != nullptr);
	ShowWhile(PartnerHealthBar, UCorvainMultiplayerStatics::IsMultiplayer(this));
	Super::NativeTick(MyGeometry, InDeltaTime);
}

void UDebugGameHUDWidget::ShowWhile(UWidget* Widget, bool bShown)
{
	const ESlateVisibility Wanted = bShown ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed;
	if (IsValid(Widget) && Widget->GetVisibility() != Wanted)
	{
		Widget->SetVisibility(Wanted);
	}
}
