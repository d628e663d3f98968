#include "GenericPlatform/IInputInterface.h"

namespace
{
	IInputInterface TheInputInterface;
	bool bInputInterfaceAvailable = true;
}

IInputInterface* IInputInterface::Get()
{
	return bInputInterfaceAvailable ? &TheInputInterface : nullptr;
}

void IInputInterface::SetAvailable(bool bAvailable)
{
	bInputInterfaceAvailable = bAvailable;
}

void IInputInterface::SetTriggerEffect(int32 ControllerId, const FInputDeviceTriggerEffect& Effect)
{
	// A long session sends many: only the recent ones are worth keeping.
	constexpr int32 MaxKeptEffects = 64;
	TArray<FInputDeviceTriggerEffect>& Sent = TriggerEffects.FindOrAdd(ControllerId);
	if (Sent.Num() >= MaxKeptEffects)
	{
		Sent.RemoveAt(0);
	}
	Sent.Add(Effect);
}

TArray<FInputDeviceTriggerEffect> IInputInterface::GetTriggerEffects(int32 ControllerId) const
{
	const TArray<FInputDeviceTriggerEffect>* Sent = TriggerEffects.Find(ControllerId);
	return Sent != nullptr ? *Sent : TArray<FInputDeviceTriggerEffect>();
}
