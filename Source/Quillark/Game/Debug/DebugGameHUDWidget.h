#pragma once

#include "CoreMinimal.h"
#include "UI/GameHUDWidget.h"
#include "DebugGameHUDWidget.generated.h"

class UArcadeScoreMultiplierWidget;
class UCanvasPanel;
class UCrosshairWidget;
class UEnemyIndicatorWidget;
class UImage;
class UPlayerHealthBar;
struct FMinimapCompassIcon;

// Content's logic of the game HUD widget until content scripts exist: a notification the queue
// hands over shows at the top of the notification area and is told it appears; the crosshair is
// added at the screen's centre, the enemy indicator follows the HUD's player, the partner's health
// bar shows only in co-op and the score multiplier only while an arcade play mode runs; the
// compass strip shows a marker a compass icon of the painter, placed by its heading (straight
// ahead at the strip's centre, behind at its ends), dimmed while the minimap shows the icon.
UCLASS(Blueprintable)
class QUILLARK_API UDebugGameHUDWidget : public UGameHUDWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "HUD", meta = (BindWidgetOptional))
	UCanvasPanel* NotificationArea = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "HUD", meta = (BindWidgetOptional))
	UEnemyIndicatorWidget* EnemyIndicator = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "HUD", meta = (BindWidgetOptional))
	UArcadeScoreMultiplierWidget* ScoreMultiplier = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "HUD", meta = (BindWidgetOptional))
	UPlayerHealthBar* PartnerHealthBar = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "HUD", meta = (BindWidgetOptional))
	UCanvasPanel* Compass = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "HUD")
	TSubclassOf<UCrosshairWidget> CrosshairClass;
	UPROPERTY(EditDefaultsOnly, Category = "HUD")
	FVector2D CompassMarkerSize = FVector2D(16.f, 16.f);

	// The compass strip's markers as shown (a pool: it grows, never shrinks).
	const TArray<UImage*>& GetCompassMarkers() const { return CompassMarkers; }

	static void InstallContentLogic();

protected:
	virtual void NativeConstruct() override;
	virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

private:
	void ShowNotificationInArea(UNotificationWidget* Notification);
	static void ShowWhile(UWidget* Widget, bool bShown);
	void ShowCompass();
	static void PlaceCompassMarker(UImage& Marker, const FMinimapCompassIcon& Icon, const FVector2D& StripSize);

	UPROPERTY(Transient)
	TArray<UImage*> CompassMarkers;

	UPROPERTY(Transient)
	UCrosshairWidget* Crosshair = nullptr;
};
