#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UI/CorvainWidgetBase.h"
#include "GameHUDWidget.generated.h"

class APlayerCharacter;
class UBossHealthWidget;
class UNotificationWidget;
class UOnScreenThingPointer;

// The main widget of a player's HUD; it keeps the pointers shown over the world.
UCLASS(Blueprintable)
class QUILLARK_API UGameHUDWidget : public UCorvainWidgetBase
{
	GENERATED_BODY()

public:
	// Creates and shows a pointer of the class; null for no class.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	UOnScreenThingPointer* AddOnScreenThingPointer(TSubclassOf<UOnScreenThingPointer> PointerClass);
	// Shows a pointer made elsewhere (an actor's adornment); a pointer already shown stays once.
	void ShowOnScreenThingPointer(UOnScreenThingPointer* Pointer);
	// The shown pointer of the class nearest the crosshair (the view's centre), if it lies within
	// Tolerance of it, measured in widths of the screen; null without a local player's camera.
	UOnScreenThingPointer* GetOnScreenThingPointerUnderCursor(TSubclassOf<UOnScreenThingPointer> PointerClass, float Tolerance) const;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	TArray<UOnScreenThingPointer*> Pointers;

	// The boss bar of the layout, if it has one.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "HUD", meta = (BindWidgetOptional))
	UBossHealthWidget* BossHealth = nullptr;

	// The HUD's tracked character changed: the boss bar follows it.
	void SetupPlayer(APlayerCharacter* Player);
	// A live boss opens the bar on it; none (or a dying one) closes it.
	void ShowBossHealth(AActor* Boss);
	bool IsBossHealthVisible() const;
	// The queue hands over the notification to show; content shows it and completes it.
	UFUNCTION(BlueprintImplementableEvent, Category = "HUD")
	void ShowNotification(UNotificationWidget* Notification);
	APlayerCharacter* GetCachedPlayer() const { return CachedPlayer; }

	// The HUD's counted hiding of the widget's content and of its label panel.
	void SetContentVisibility(bool bVisible) { bContentVisible = bVisible; }
	bool IsContentVisible() const { return bContentVisible; }
	void SetLabelPanelVisibility(ESlateVisibility InVisibility) { LabelPanelVisibility = InVisibility; }
	ESlateVisibility GetLabelPanelVisibility() const { return LabelPanelVisibility; }

protected:
	UPROPERTY(Transient)
	APlayerCharacter* CachedPlayer = nullptr;

private:
	bool bContentVisible = true;
	ESlateVisibility LabelPanelVisibility = ESlateVisibility::SelfHitTestInvisible;
};
