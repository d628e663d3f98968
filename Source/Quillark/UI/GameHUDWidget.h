#pragma once

#include "CoreMinimal.h"
#include "Layout/Geometry.h"
#include "Templates/SubclassOf.h"
#include "UI/CorvainWidgetBase.h"
#include "GameHUDWidget.generated.h"

class APlayerCharacter;
class UBossHealthWidget;
class UCanvasPanel;
class UCanvasPanelSlot;
class UNotificationWidget;
class UOnScreenThingPointer;
class UZRNRetainerBox;

/*
 * The main widget of a player's HUD. Its layout (content) gives the canvases the pointers, world
 * labels and generic content go on, the boss bar and the full-screen effect box; any of them may
 * be missing. Every frame it runs the pointer pass on its two pointer canvases and, in combat,
 * fades the world labels out.
 */
UCLASS(Blueprintable)
class QUILLARK_API UGameHUDWidget : public UCorvainWidgetBase
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "HUD", meta = (BindWidgetOptional))
	UCanvasPanel* IndicatorCanvas = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "HUD", meta = (BindWidgetOptional))
	UCanvasPanel* CombatIndicatorCanvas = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "HUD", meta = (BindWidgetOptional))
	UBossHealthWidget* BossHealth = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "HUD", meta = (BindWidgetOptional))
	UCanvasPanel* Labels = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "HUD", meta = (BindWidgetOptional))
	UCanvasPanel* Content = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "HUD", meta = (BindWidgetOptional))
	UZRNRetainerBox* RetainerBox_FullScreen = nullptr;
	// The pointer pass's scratch list, kept from frame to frame.
	UPROPERTY(Transient)
	TArray<UOnScreenThingPointer*> OnScreenPointersToSort;

	// Pointers: made with the widget's world as outer, aimed at the point (and actor), put on the
	// combat or the normal canvas and told they were; null for a class that is no pointer class.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	UOnScreenThingPointer* AddOnScreenThingPointer(TSubclassOf<UOnScreenThingPointer> TargetClass);
	UFUNCTION(BlueprintCallable, Category = "HUD")
	UOnScreenThingPointer* AddOnScreenThingPointerAdvanced(TSubclassOf<UOnScreenThingPointer> TargetClass, FVector TargetPoint, AActor* TargetActor);
	// Puts a pointer made elsewhere (an actor's adornment) on its canvas.
	void AddOnScreenThingPointerInstance(UOnScreenThingPointer* Pointer);
	// The first pointer of the normal canvas (of BaseClass, when given) whose box, grown by
	// ViewSpaceThreshold times the viewport's larger side, holds the screen's centre.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	UOnScreenThingPointer* GetOnScreenThingPointerUnderCursor(TSubclassOf<UOnScreenThingPointer> BaseClass, float ViewSpaceThreshold) const;

	// Centred on the generic content canvas, or hanging above its point on the label canvas.
	UCanvasPanelSlot* AddGenericWidget(UCorvainWidgetBase* Widget);
	void AddLabelWidget(UCorvainWidgetBase* Widget);

	UFUNCTION(BlueprintNativeEvent, Category = "HUD")
	void SetContentVisibility(bool bVisible);
	virtual void SetContentVisibility_Implementation(bool bVisible);
	void SetLabelVisibility(bool bVisible);

	// The HUD's tracked character changed: the boss bar follows it.
	void SetupPlayer(APlayerCharacter* Player);
	// A live boss opens the bar on it; none (or a dying one) closes it.
	void ShowBossHealth(AActor* Boss);
	bool IsBossHealthVisible() const;
	APlayerCharacter* GetCachedPlayer() const { return CachedPlayer; }
	UZRNRetainerBox* GetFullScreenEffectBox() const { return RetainerBox_FullScreen; }
	// Every world label's container and content widget of the world takes the colours again.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void UpdateLabelColors();

	// The queue hands over the notification to show; content shows it and completes it.
	UFUNCTION(BlueprintImplementableEvent, Category = "HUD")
	void ShowNotification(UNotificationWidget* Notification);
	UFUNCTION(BlueprintImplementableEvent, Category = "HUD")
	UWidget* GetCurseListBox();
	UFUNCTION(BlueprintImplementableEvent, Category = "HUD")
	void SetInteractableSelectorControlGuideWidgetVisibility(bool Visible, int32 InteractableCount);
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "HUD")
	void GameplayIntroVideoStarted();
	UFUNCTION(BlueprintImplementableEvent, Category = "HUD")
	void ToggleDebugInfo();
	UFUNCTION(BlueprintImplementableEvent, Category = "HUD")
	void ToggleDebugMusicInfo();

	virtual void NativeReconstruct() override;
	virtual void NativeVisibilityChanged(bool bIsVisible) override;

	// The labels' combat fade, as of the last tick.
	float GetLabelOpacity() const { return LabelOpacity; }
	bool AreLabelsHiddenForCombat() const { return bLabelsHiddenForCombat; }

protected:
	virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
	void UpdateLabelCombatState(float DeltaTime);

	UPROPERTY(Transient)
	APlayerCharacter* CachedPlayer = nullptr;

private:
	void RequestFullScreenRender();
	// Places the pointer on the canvas its kind goes on and tells it; false without that canvas.
	void PlacePointer(UOnScreenThingPointer& Pointer);

	FGeometry CachedGeometry;
	float LabelOpacity = 1.f;
	float LabelTargetOpacity = 1.f;
	bool bLabelsHiddenForCombat = false;
	float TimeSinceMove = 0.f;
	float TimeSinceFire = 0.f;
};
