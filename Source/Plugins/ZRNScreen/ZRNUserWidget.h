#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "ZRNUserWidget.generated.h"

class APawn;

// The in-house base of every game widget: a per-frame tick, a slower delayed tick and named
// pulse channels (an alpha that swings between 0 and 1) on top of the engine's user widget.
UCLASS(Abstract, Blueprintable)
class ZRNSCREEN_API UZRNUserWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	// Every frame the widget ticks; overrides call the base.
	virtual void ZRNTick(float DeltaTime);
	// Every DelayTickInterval seconds while enabled, with the time since the last one; overrides
	// do their work and return the base's result.
	virtual bool DelayTick(float DeltaTime);

	UFUNCTION(BlueprintCallable, Category = "ZRN|Widget")
	void SetDelayTickInterval(float Seconds);
	UFUNCTION(BlueprintCallable, Category = "ZRN|Widget")
	void SetDelayTickEnabled(bool bEnabled);
	UFUNCTION(BlueprintPure, Category = "ZRN|Widget")
	bool IsDelayTickEnabled() const { return bDelayTickEnabled; }
	float GetDelayTickInterval() const { return DelayTickInterval; }

	// The widget and each panel above it are visible.
	UFUNCTION(BlueprintPure, Category = "ZRN|Widget")
	bool IsVisibleInHierarchy() const;
	// The owning player's pawn, else its spectator; null without either.
	UFUNCTION(BlueprintPure, Category = "ZRN|Widget")
	APawn* GetOwningPlayerPawnOrSpectator() const;

	// A pulse swings its channel's value from 0 to 1 and back once per Period seconds (a
	// period of 0 or less holds it at 1); stopping leaves the last value.
	UFUNCTION(BlueprintCallable, Category = "ZRN|Widget")
	void PulseStart(FName Channel, float Period = 1.f);
	UFUNCTION(BlueprintCallable, Category = "ZRN|Widget")
	void PulseStop(FName Channel);
	// Sets the value (clamped to 0 to 1) without starting a pulse.
	UFUNCTION(BlueprintCallable, Category = "ZRN|Widget")
	void PulseSet(FName Channel, float Value);
	// False for a channel never started or set.
	UFUNCTION(BlueprintPure, Category = "ZRN|Widget")
	bool PulseGet(FName Channel, float& OutValue) const;
	// Runs the pulses and the delayed tick as a frame of DeltaTime would.
	void AdvanceZRNTicks(float DeltaTime);

protected:
	// ListenForInputAction whose binding runs while the game is paused only with
	// bExecuteWhenPaused; nothing when the widget cannot have an input component.
	void ListenForInputActionPausable(FName ActionName, EInputEvent EventType, bool bConsume, bool bExecuteWhenPaused, FOnInputAction Callback);

	virtual void NativeConstruct() override;
	virtual void NativeDestruct() override;
	virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

private:
	struct FPulse
	{
		float Value = 0.f;
		float Phase = 0.f;
		float Period = 1.f;
		bool bRunning = false;
	};

	TMap<FName, FPulse> Pulses;
	float DelayTickInterval = 0.25f;
	float DelayTickElapsed = 0.f;
	bool bDelayTickEnabled = true;
};
