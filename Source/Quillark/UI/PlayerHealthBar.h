/*
 * Declares a widget that health handlers and a delayed tick drive together. NativeHealthChanged
 * and the two mode handlers take in new values, UpdateHealthBarVisuals and UpdateHealthBarSegment
 * take the frame time to move the bars, and HealthChanged hands over to the Blueprint. The values
 * a Blueprint may read are properties, while the working state of the scramble, the glow and the
 * low-health look stays private. FilterHealthPercent adds the scramble to a percentage on its way
 * through and is const, so the noise does not get into the stored health.
 */
#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"
#include "UI/CorvainWidgetBase.h"
#include "PlayerHealthBar.generated.h"

class UCanvasPanel;
class UHealthComponent;
class UHorizontalBoxSlot;
class UImage;
class USizeBox;
class UUserWidget;
class UWidgetAnimation;
class UZRNComplexProgressBar;

/*
 * A player's health on the HUD (the local player's, or with bRemotePlayer the partner's): as wide
 * as the maximum health, the health up to the default maximum on the main bar and any above it
 * on an extra bar, losses trailing behind, a glow at full health and pulsing colours in low and
 * critical health; while the player's health bar is scrambled it shows jittered values. It reads
 * everything from the local player's HUD event hub.
 */
UCLASS(Blueprintable)
class QUILLARK_API UPlayerHealthBar : public UCorvainWidgetBase
{
	GENERATED_BODY()

public:
	UPlayerHealthBar();

	UFUNCTION(BlueprintCallable, Category = "Health Bar")
	void SetMaxWidth(float MaxWidth);

	// Where the scramble offset is drawn from: uniform in -0.075..0.075 by default.
	void SetScrambleSource(TFunction<float()> Source) { ScrambleSource = MoveTemp(Source); }
	float GetDisplayedHealth() const { return DisplayedHealth; }
	// The offset is a share of the bar and not health points: 0.05 moves a bar at 0.5 to 0.55
	// whatever the maximum health is.
	float GetScrambleOffset() const { return ScrambleOffset; }

	// BindWidgetOptional fills each of these pointers from the Blueprint widget of the same name,
	// and lets the Blueprint compile without it. A pointer stays null when its widget is absent,
	// so it has to be tested before use, and renaming a member breaks the match with existing
	// Blueprints.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Health Bar", meta = (BindWidgetOptional))
	UZRNComplexProgressBar* HealthBar = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Health Bar", meta = (BindWidgetOptional))
	UZRNComplexProgressBar* HealthBar_Extra = nullptr;
	// A slot is not a named widget, so it has no binding and must be set in code. The property
	// keeps it visible to garbage collection.
	UPROPERTY(Transient)
	UHorizontalBoxSlot* HealthBar_Extra_Slot = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Health Bar", meta = (BindWidgetOptional))
	UCanvasPanel* CanvasPanel_DefaultMaxHealth = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Health Bar", meta = (BindWidgetOptional))
	USizeBox* BarConstraints = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Health Bar", meta = (BindWidgetOptional))
	USizeBox* SizeBox_HealthBar = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Health Bar", meta = (BindWidgetOptional))
	UUserWidget* FillShadowBrushImage = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Health Bar", meta = (BindWidgetOptional))
	UUserWidget* FillGlowBrushImage = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Health Bar", meta = (BindWidgetOptional))
	UUserWidget* FillGlowBrushImage_Extra = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Health Bar", meta = (BindWidgetOptional))
	UImage* Image_MaxHealthMarker1 = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Health Bar", meta = (BindWidgetOptional))
	UImage* Image_MaxHealthMarker2 = nullptr;
	// An animation binding must be Transient, as the widget Blueprint supplies the animation and
	// it is not saved with the property.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Transient, Category = "Health Bar", meta = (BindWidgetAnimOptional))
	UWidgetAnimation* Glow = nullptr;

	// Editable on each placed widget, unlike the class-wide defaults around it, so two bars of one
	// Blueprint class can show different players.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Health Bar")
	bool bRemotePlayer = false;
	UPROPERTY(EditDefaultsOnly, Category = "Health Bar")
	float HealthUnitWidth = 53.f;
	// HealthChanged passes no health values, so a Blueprint graph that handles it reads them from
	// these properties.
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Health Bar")
	float CurrentHealth = 0.f;
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Health Bar")
	float PreviousHealth = 0.f;
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Health Bar")
	float CurrentMaxHealth = 0.f;
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Health Bar")
	float PreviousMaxHealth = 0.f;
	// Starts at 1 where the other health values start at 0, so a ratio taken over it is defined
	// even before the real default is read.
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Health Bar")
	float DefaultMaxHealth = 1.f;
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Health Bar")
	bool bLowHealth = false;
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Health Bar")
	bool bCriticalHealth = false;
	// A Blueprint can write this colour and the others marked BlueprintReadWrite at run time. They
	// are Transient, so the initialisers here are what a new widget starts from.
	UPROPERTY(BlueprintReadWrite, Transient, Category = "Health Bar")
	FLinearColor LinearColor_HealthBarBackgound = FLinearColor::Black;
	UPROPERTY(BlueprintReadWrite, Transient, Category = "Health Bar")
	FLinearColor LinearColor_Border = FLinearColor::White;
	UPROPERTY(BlueprintReadWrite, Transient, Category = "Health Bar")
	FLinearColor LinearColor_BorderCriticalHealth = FLinearColor::Red;
	// Set in the class defaults only, and neither readable nor writable from Blueprint graphs,
	// unlike the other colours.
	UPROPERTY(EditDefaultsOnly, Category = "Health Bar")
	FLinearColor LinearColor_FillShadowLowHealth = FLinearColor::Red;
	UPROPERTY(BlueprintReadWrite, Transient, Category = "Health Bar")
	FLinearColor LinearColor_LowHealth = FLinearColor::Red;
	UPROPERTY(BlueprintReadWrite, Transient, Category = "Health Bar")
	FLinearColor LinearColor_CriticalHealth = FLinearColor::Red;
	UPROPERTY(BlueprintReadWrite, Transient, Category = "Health Bar")
	FLinearColor LinearColor_CriticalHealthFlash = FLinearColor::White;

protected:
	// These handlers are UFUNCTIONs because a dynamic delegate finds its target by reflected name;
	// without the macro such a binding fails.
	UFUNCTION()
	void NativeHealthChanged(float NewHealth, float NewMaxHealth, bool bMaxHealthAtMaximum);
	UFUNCTION()
	void LowHealthModeChanged(UHealthComponent* HealthComponent, bool bIsLowHealth);
	UFUNCTION()
	void CriticalHealthModeChanged(UHealthComponent* HealthComponent, bool bIsCriticalHealth);
	UFUNCTION(BlueprintImplementableEvent, Category = "Health Bar")
	void HealthChanged(bool bInitialUpdate);

	virtual void NativePreConstruct() override;
	virtual void NativeConstruct() override;
	virtual bool DelayTick(float DeltaTime) override;

	void SetHealthBarVisuals();
	void UpdateHealthBarVisuals(float DeltaTime);
	void UpdateHealthBarSegment(UZRNComplexProgressBar* Bar, float Percent, float DeltaTime);
	void UpdateLowHealthVisuals();
	// The clamp keeps a scrambled value drawable. With the default range, 0.97 + 0.075 = 1.045
	// shows as 1, 0.05 - 0.075 shows as 0, and 0.5 stays within 0.425 to 0.575. With an offset of
	// 0 only the clamp acts.
	float FilterHealthPercent(float Percent) const { return FMath::Clamp(Percent + ScrambleOffset, 0.f, 1.f); }

private:
	float ReadDefaultMaxHealth() const;
	void UpdateGlow(bool bForce);

	// Not a property, so Blueprints see CurrentHealth but not this value; C++ reads it through
	// GetDisplayedHealth.
	float DisplayedHealth = 0.f;
	bool bHealthScrambled = false;
	float ScrambleOffset = 0.f;
	FLinearColor ShadowDefaultColor = FLinearColor::White;
	bool bInitialUpdate = false;
	bool bLowHealthVisualsActive = false;
	float ExtraBarGap = 0.f;
	float ScrambleCheckTimer = 0.f;
	// Calling an empty TFunction asserts, so a source must be set before it is invoked.
	TFunction<float()> ScrambleSource;
};
