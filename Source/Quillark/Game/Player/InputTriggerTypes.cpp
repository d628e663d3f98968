/*
 * Turns an analogue value into a state index and a sound parameter.
 */
#include "Game/Player/InputTriggerTypes.h"

#include "AkGameplayStatics.h"

bool FInputTriggerData::Update(float Value)
{
	// An inequality, so a NaN never sets the parameter.
	if (Value != TriggerValue)
	{
		UAkGameplayStatics::SetRTPCValue(nullptr, Value, 0, nullptr, Settings.RTPCName);
	}
	TriggerValue = Value;
	int32 NewIndex = 0;
	for (int32 Index = 0; Index < Settings.States.Num(); ++Index)
	{
		// Between its thresholds a state keeps bActive: entering at 0.6 and leaving below 0.4, a
		// value of 0.5 changes nothing.
		FInputTriggerState& State = Settings.States[Index];
		if (Value >= State.EnterThreshold)
		{
			State.bActive = true;
		}
		else if (Value < State.ExitThreshold)
		{
			State.bActive = false;
		}
		if (State.bActive)
		{
			// The highest active index wins; with none active it is 0.
			NewIndex = Index;
		}
	}
	const bool bChanged = NewIndex != StateIndex;
	StateIndex = NewIndex;
	return bChanged;
}

const FInputTriggerState* FInputTriggerData::GetState(int32 Index) const
{
	const int32 Wanted = Index == -1 ? StateIndex : Index;
	return Settings.States.IsValidIndex(Wanted) ? &Settings.States[Wanted] : nullptr;
}
