#pragma once

#include "CoreMinimal.h"

/**
 * A source of input the engine polls once a frame, before the worlds tick: Tick advances the
 * device's own state, SendControllerEvents hands what it has to the game (key and axis events
 * to a player controller's InputKey/InputAxis, from where UPlayerInput and the input stack take
 * them). Devices are added to the game engine (UGameEngine::AddInputDevice).
 */
class ENGINE_API IInputDevice
{
public:
	virtual ~IInputDevice() = default;

	virtual void Tick(float DeltaTime) = 0;
	virtual void SendControllerEvents() = 0;
	// Whether the device still has recorded or scripted input to send (a live device has none).
	virtual bool HasPendingInput() const { return false; }
};
