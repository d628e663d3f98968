/*
 * Gives a widget two clocks and named pulse values. NativeTick hands the frame's time to
 * AdvanceZRNTicks, which moves the running pulses, then calls ZRNTick, then calls DelayTick once
 * enough time has gathered. The pulse and delay setters change state that the next advance reads;
 * of that state, constructing the widget again clears the gathered time alone.
 */
#include "ZRNUserWidget.h"

#include "Components/InputComponent.h"
#include "Components/PanelWidget.h"
#include "GameFramework/Pawn.h"

void UZRNUserWidget::NativeConstruct()
{
	Super::NativeConstruct();
	DelayTickElapsed = 0.f;
}

void UZRNUserWidget::NativeDestruct()
{
	Super::NativeDestruct();
}

void UZRNUserWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	AdvanceZRNTicks(InDeltaTime);
}

void UZRNUserWidget::AdvanceZRNTicks(float DeltaTime)
{
	for (TPair<FName, FPulse>& Pair : Pulses)
	{
		FPulse& Pulse = Pair.Value;
		if (!Pulse.bRunning)
		{
			continue;
		}
		if (Pulse.Period <= 0.f)
		{
			Pulse.Value = 1.f;
			continue;
		}
		// Fmod wraps the phase even when a frame outlasts the period. With Period 2 and a frame of
		// 0.5 the phase goes from 0 to 0.25 and the value to 0.5; the peak of 1 comes at phase
		// 0.5.
		Pulse.Phase = FMath::Fmod(Pulse.Phase + DeltaTime / Pulse.Period, 1.f);
		Pulse.Value = 0.5f - 0.5f * FMath::Cos(Pulse.Phase * 2.f * PI);
	}
	ZRNTick(DeltaTime);
	if (!bDelayTickEnabled)
	{
		return;
	}
	DelayTickElapsed += DeltaTime;
	if (DelayTickElapsed >= DelayTickInterval)
	{
		// The count is cleared before the call, so DelayTick can change the timer itself. The
		// excess is not carried over: at an interval of 0.25, frames of 0.1 fire on the third one
		// with about 0.3.
		const float Elapsed = DelayTickElapsed;
		DelayTickElapsed = 0.f;
		DelayTick(Elapsed);
	}
}

void UZRNUserWidget::ZRNTick(float DeltaTime)
{
}

bool UZRNUserWidget::DelayTick(float DeltaTime)
{
	return true;
}

void UZRNUserWidget::SetDelayTickInterval(float Seconds)
{
	// A NaN or infinite interval keeps the old one; 0 fires on each advance.
	DelayTickInterval = FMath::IsFinite(Seconds) ? FMath::Max(Seconds, 0.f) : DelayTickInterval;
}

void UZRNUserWidget::SetDelayTickEnabled(bool bEnabled)
{
	// Enabling again also restarts the count.
	bDelayTickEnabled = bEnabled;
	DelayTickElapsed = 0.f;
}

bool UZRNUserWidget::IsVisibleInHierarchy() const
{
	for (const UWidget* Widget = this; Widget != nullptr; Widget = Widget->GetParent())
	{
		if (!Widget->IsVisible())
		{
			return false;
		}
	}
	return true;
}

APawn* UZRNUserWidget::GetOwningPlayerPawnOrSpectator() const
{
	// The engine layer has no spectators: a player without a pawn has neither.
	return GetOwningPlayerPawn();
}

void UZRNUserWidget::PulseStart(FName Channel, float Period)
{
	FPulse& Pulse = Pulses.FindOrAdd(Channel);
	Pulse.Period = FMath::IsFinite(Period) ? Period : 0.f;
	Pulse.Phase = 0.f;
	Pulse.Value = Pulse.Period > 0.f ? 0.f : 1.f;
	Pulse.bRunning = true;
}

void UZRNUserWidget::PulseStop(FName Channel)
{
	if (FPulse* Pulse = Pulses.Find(Channel))
	{
		Pulse->bRunning = false;
	}
}

void UZRNUserWidget::PulseSet(FName Channel, float Value)
{
	FPulse& Pulse = Pulses.FindOrAdd(Channel);
	Pulse.Value = FMath::IsFinite(Value) ? FMath::Clamp(Value, 0.f, 1.f) : 0.f;
	Pulse.bRunning = false;
}

bool UZRNUserWidget::PulseGet(FName Channel, float& OutValue) const
{
	const FPulse* Pulse = Pulses.Find(Channel);
	OutValue = Pulse != nullptr ? Pulse->Value : 0.f;
	return Pulse != nullptr;
}

void UZRNUserWidget::ListenForInputActionPausable(FName ActionName, EInputEvent EventType, bool bConsume, bool bExecuteWhenPaused, FOnInputAction Callback)
{
	InitializeInputComponent();
	UInputComponent* Input = GetInputComponent();
	if (Input == nullptr)
	{
		return;
	}
	ListenForInputAction(ActionName, EventType, bConsume, Callback);
	// The binding just added is the last one, so searching from the end finds it before older
	// bindings of the same action and event.
	for (int32 Index = Input->GetNumActionBindings() - 1; Index >= 0; --Index)
	{
		FInputActionBinding& Binding = Input->GetActionBinding(Index);
		if (Binding.ActionName == ActionName && Binding.KeyEvent == EventType)
		{
			Binding.bExecuteWhenPaused = bExecuteWhenPaused;
			return;
		}
	}
}
