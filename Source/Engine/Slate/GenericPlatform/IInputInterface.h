#pragma once

#include "CoreMinimal.h"

// One adaptive-trigger command as the pad's input device takes it.
struct FInputDeviceTriggerEffect
{
	int32 EffectType = 0;
	int32 Button = 0;
	uint8 StartPosition = 0;
	uint8 EndPosition = 0;
	uint8 Strength = 0;
	uint8 SecondStrength = 0;
	uint8 Frequency = 0;
};

/**
 * The application's input interface: what the game can send to its input devices. The pads are
 * outside this engine, so the interface keeps what was sent, per controller id, for tests and
 * the host to read back. Game thread only.
 */
class SLATE_API IInputInterface
{
public:
	// Null while the application has no input interface (SetAvailable(false)).
	static IInputInterface* Get();
	static void SetAvailable(bool bAvailable);

	// The pad of the controller id sets its triggers' effect.
	void SetTriggerEffect(int32 ControllerId, const FInputDeviceTriggerEffect& Effect);
	// What the pad was sent, oldest first (the most recent ones only); empty for an unknown id.
	TArray<FInputDeviceTriggerEffect> GetTriggerEffects(int32 ControllerId) const;

	void ResetRecording() { TriggerEffects.Empty(); }

private:
	TMap<int32, TArray<FInputDeviceTriggerEffect>> TriggerEffects;
};
