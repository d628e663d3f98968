#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "ZRNUserWidget.h"
#include "OverlayHUD_Base.generated.h"

class AActor;
class APlayerCharacter;
class UCanvasPanel;
class UCinematicSkipControllerComponent;
class UOnScreenThingPointer;

/*
 * The HUD's overlay, above everything else: the pointers that must stay on top (on its one
 * canvas, combat pointers too, never sorted) and the cinematic skip prompt, which content shows
 * from the state it is given every tick.
 */
UCLASS(Blueprintable)
class QUILLARK_API UOverlayHUD_Base : public UZRNUserWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "HUD", meta = (BindWidgetOptional))
	UCanvasPanel* IndicatorCanvas = nullptr;
	UPROPERTY(Transient)
	TArray<UOnScreenThingPointer*> OnScreenPointersToSort;

	UFUNCTION(BlueprintCallable, Category = "HUD")
	UOnScreenThingPointer* AddOnScreenThingPointer(TSubclassOf<UOnScreenThingPointer> TargetClass);
	// A pointer of the class aimed at the point (and actor) on the overlay's canvas; null for a
	// class that is no pointer class.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	UOnScreenThingPointer* AddOnScreenThingPointerAdvanced(TSubclassOf<UOnScreenThingPointer> TargetClass, FVector TargetPoint, AActor* TargetActor);
	void AddOnScreenThingPointerInstance(UOnScreenThingPointer* Pointer);
	// Collapsed becomes visible, anything else collapsed.
	void ToggleIndicatorHUDVisibility();

	// Shows the message for Duration seconds, outside the HUD's queue.
	UFUNCTION(BlueprintImplementableEvent, Category = "HUD")
	void ShowOverlayCommsMessage(const FText& Message, float Duration);
	// Every tick, the owning player's skip prompt state.
	UFUNCTION(BlueprintImplementableEvent, Category = "HUD")
	void UpdateSkipState(bool bActive, bool bTriggered, float Percent, float Opacity);

	UCinematicSkipControllerComponent* GetSkipController() const { return SkipController; }

protected:
	virtual void NativeConstruct() override;
	virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

	UPROPERTY(Transient)
	APlayerCharacter* CachedPlayer = nullptr;
	UPROPERTY(Transient, Instanced)
	UCinematicSkipControllerComponent* SkipController = nullptr;
};
