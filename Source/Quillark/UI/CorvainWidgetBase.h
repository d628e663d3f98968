#pragma once

#include "CoreMinimal.h"
#include "Components/SlateWrapperTypes.h"
#include "ZRNUserWidget.h"
#include "CorvainWidgetBase.generated.h"

class UCanvasPanelSlot;
class UPlayerHUDInfo;

/*
 * The base of the game's widgets. It finds the owning player's HUD event hub (widgets bind to it
 * in their construct handlers) and unbinds the widget from the hub when it is removed or
 * destructed, so a widget gone from the screen never hears the hub again. Changes of visible-ness
 * through SetVisibility or RemoveFromParent reach NativeVisibilityChanged.
 */
UCLASS(Abstract, Blueprintable)
class QUILLARK_API UCorvainWidgetBase : public UZRNUserWidget
{
	GENERATED_BODY()

public:
	virtual void SetVisibility(ESlateVisibility InVisibility) override;
	virtual void RemoveFromParent() override;

	// The owning player's hub when that player is the game's controller; else null.
	UFUNCTION(BlueprintCallable, Category = "Widget")
	UPlayerHUDInfo* GetHUDInfo() const;
	// The viewport's size in widget units; (0, 0) without a local player.
	UFUNCTION(BlueprintPure, Category = "Widget")
	FVector2D GetScreenSize() const;
	// An action binding on the widget's input component that may also run while the game is
	// paused; nothing when the widget cannot have an input component.
	UFUNCTION(BlueprintCallable, Category = "Input")
	void ListenBetterForInputAction(FName ActionName, TEnumAsByte<EInputEvent> EventType, bool bConsume, bool bExecuteWhenPaused, FOnInputAction Callback);

	UFUNCTION(BlueprintCallable, Category = "Widget")
	virtual void RecursivelyRemoveFromParent();
	virtual void RequestVisibilityEffect(bool bVisibilityEffect);
	virtual void NativeReconstruct();
	virtual void NativeVisibilityChanged(bool bIsVisible);
	bool GetVisibilityEffect() const { return VisibilityEffect; }

	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Widget")
	void Reconstruct();
	UFUNCTION(BlueprintImplementableEvent, Category = "Widget")
	void VisibilityChanged(bool bIsVisible);
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Widget")
	void VisibilityEffectChanged(bool bIsVisible);
	UFUNCTION(BlueprintImplementableEvent, Category = "Widget")
	void LanguageSettingsChanged();
	UFUNCTION(BlueprintImplementableEvent, Category = "Widget")
	void ControllerSettingsChanged();

protected:
	virtual void NativeConstruct() override;
	virtual void NativeDestruct() override;

	// The canvas slot of the root panel that holds Widget; null when the root is no panel or the
	// slot is no canvas slot.
	UCanvasPanelSlot* FindWidgetPanelSlot(UWidget* Widget) const;

	// Adds Widget to the root panel with Slot's anchors, alignment and size.
	void CopyAndAddWidget(UWidget* Widget, UCanvasPanelSlot* Slot);

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Widget")
	bool VisibilityEffect = true;

private:
	void UnbindFromHUDInfo();
};
