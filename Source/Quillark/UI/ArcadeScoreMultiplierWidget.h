/*
 * Declares what the multiplier widget shares with its content: widgets and animations bound by
 * name, style and sound assets set as defaults, and three events that content implements.
 * DelayTick drives it all, calling UpdateMultiplier and then, for the tower mode, UpdateTower.
 * Both compare the play mode with the private Last fields, which hold the previous poll's values.
 * Colours are copied out of the style objects by UpdateColorSettings, and the polls use only those
 * copies.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"
#include "ZRNUserWidget.h"
#include "ArcadeScoreMultiplierWidget.generated.h"

class UAkAudioEvent;
class UBorder;
class UCorvainArcadePlayMode;
class UProgressBar;
class UTextBlock;
class UWidgetAnimation;
// The fixed underlying type makes the enum complete here, so it can be a member by value, but its
// enumerators are unknown in this header.
enum class EDeteriorationState : uint8;

/*
 * The running arcade play mode's score multiplier, with two decimals; in the tower mode also the
 * adrenaline bonus and whether the multiplier's deterioration is off, running or paused (with a
 * timer bar that warns near its end). It polls the active play mode 60 times a second, finds it
 * again after a play mode ended, plays its sounds on the player and hands the changes to content.
 */
UCLASS(Blueprintable)
class QUILLARK_API UArcadeScoreMultiplierWidget : public UZRNUserWidget
{
	GENERATED_BODY()

public:
	UArcadeScoreMultiplierWidget();

	UFUNCTION(BlueprintCallable, Category = "Arcade")
	void UpdateColorSettings();

	// A style object's colour: its own class's first 16-byte "LinearColor" property, else the
	// fallback (1.0, 0.333333, 1.0, 1.0).
	static FLinearColor GetStyleColor(const UObject* Style);

protected:
	// The widget bindings are optional: one that content leaves out stays null, and native code
	// must check it before use.
	UPROPERTY(BlueprintReadOnly, Category = "Arcade", meta = (BindWidgetOptional))
	UBorder* Border_Value = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Arcade", meta = (BindWidgetOptional))
	UBorder* Border_Frame = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Arcade", meta = (BindWidgetOptional))
	UBorder* Border_MultiplierTitle = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Arcade", meta = (BindWidgetOptional))
	UTextBlock* Text_Value = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Arcade", meta = (BindWidgetOptional))
	UBorder* Border_Timer = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Arcade", meta = (BindWidgetOptional))
	UProgressBar* ProgressBar_Timer = nullptr;
	// Native code only colours this border; showing it is left to content.
	UPROPERTY(BlueprintReadOnly, Category = "Arcade", meta = (BindWidgetOptional))
	UBorder* Border_Adrenaline = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Arcade", meta = (BindWidgetOptional))
	UBorder* Border_Inactive = nullptr;
	// Shown while the deterioration runs, and also during a pause when the multiplier is 1 or
	// less.
	UPROPERTY(BlueprintReadOnly, Category = "Arcade", meta = (BindWidgetOptional))
	UBorder* Border_DeteriorateSpeed = nullptr;
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Arcade", meta = (BindWidgetAnimOptional))
	UWidgetAnimation* Animation_MultiplierUp = nullptr;
	// Stopped when a pause begins with the multiplier above 1; turning deterioration off stops
	// every animation.
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Arcade", meta = (BindWidgetAnimOptional))
	UWidgetAnimation* Animation_MultiplierDown = nullptr;

	// Styles are plain objects read by reflection in GetStyleColor, so any class that declares its
	// own linear colour will do.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Arcade")
	UObject* WidgetStyle_Inactive = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Arcade")
	UObject* WidgetStyle_Timer = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Arcade")
	UObject* WidgetStyle_Active = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Arcade")
	UObject* WidgetStyle_Warning = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Arcade")
	UObject* WidgetStyle_Deteriorating = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Arcade")
	UObject* WidgetStyle_Adrenaline = nullptr;
	// Not read by native code.
	UPROPERTY(EditDefaultsOnly, Category = "Arcade")
	float Timer_WarningThresholdBegin = 0.5f;
	// Compared with the fraction of the pause that is left: at the default, 0.29 turns the timer
	// border to the warning colour and 0.3 does not.
	UPROPERTY(EditDefaultsOnly, Category = "Arcade")
	float Timer_WarningThresholdEnd = 0.3f;
	// Played when the multiplier rises to a new whole number; the next one is for a rise that
	// stays within the same whole number.
	UPROPERTY(EditDefaultsOnly, Category = "Arcade")
	UAkAudioEvent* AudioEvent_Up = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Arcade")
	UAkAudioEvent* AudioEvent_UpFraction = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Arcade")
	UAkAudioEvent* AudioEvent_Deteriorate = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Arcade")
	UAkAudioEvent* AudioEvent_Paused = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Arcade")
	UAkAudioEvent* AudioEvent_Disabled = nullptr;

	// Amount is the new adrenaline level, not the difference from the old one.
	UFUNCTION(BlueprintImplementableEvent, Category = "Arcade")
	void AdrenalineBonusChangeEvent(int32 Amount);
	// True when the deterioration becomes disabled or paused, false when it starts running.
	UFUNCTION(BlueprintImplementableEvent, Category = "Arcade")
	void InactiveChangeEvent(bool Paused);
	UFUNCTION(BlueprintImplementableEvent, Category = "Arcade")
	void MultiplierChangeEvent(float Amount);

	virtual void NativePreConstruct() override;
	virtual bool DelayTick(float DeltaTime) override;

	// Weak, so the widget never keeps a finished play mode alive; test it before each use.
	TWeakObjectPtr<UCorvainArcadePlayMode> PlayMode;

private:
	void UpdateMultiplier();
	void UpdateTower(const class UTimelessTowerPlayMode& Tower);
	void ShowDeteriorating(bool bChanged);
	void PlaySound(UAkAudioEvent* Event) const;

	// Below any real multiplier, which marks that nothing has been polled yet.
	float LastMultiplier = -1.f;
	// Starting at 0 means a first level of 0 raises no event.
	int32 LastAdrenalineBonus = 0;
	// Cleared by the first polled multiplier other than 1; while set, the running deterioration
	// does not recolour the timer border.
	bool bMultiplierUntouched = true;
	// Has no initializer because Disabled cannot be named here; the constructor sets it, so a
	// first poll that finds Disabled counts as no change.
	EDeteriorationState LastDeteriorationState;
	// The six colours stay white until NativePreConstruct reads the styles.
	FLinearColor ActiveColor = FLinearColor::White;
	FLinearColor TimerColor = FLinearColor::White;
	FLinearColor InactiveColor = FLinearColor::White;
	FLinearColor WarningColor = FLinearColor::White;
	FLinearColor DeterioratingColor = FLinearColor::White;
	FLinearColor AdrenalineColor = FLinearColor::White;
};
