#pragma once

#include "CoreMinimal.h"
#include "GameFramework/InputScript.h"
#include "IInputDevice.h"
#include "Templates/Function.h"

class APlayerController;
class UGameInstance;

/**
 * The headless stand-in of a keyboard, mouse and gamepad: plays an input script to a player
 * controller (the game instance's first local one), through its InputKey and InputAxis as a
 * real device's events arrive. The script's clock starts on the first frame that controller has a
 * pawn (frame 0); each frame the keys tapped the frame before are released, the events whose
 * stamp has come are sent in script order, then every held axis value. Once the last event is
 * sent and the last tap released the script has ended (IsFinished); held keys and axes stay as
 * they were.
 */
class ENGINE_API FScriptedInputDevice : public IInputDevice
{
public:
	// FindPlayer answers the controller to play to, or null while there is none.
	FScriptedInputDevice(FInputScript InScript, TFunction<APlayerController*()> InFindPlayer);
	// Plays to the game instance's first local player controller.
	static TSharedRef<FScriptedInputDevice> ForGameInstance(FInputScript InScript, UGameInstance* GameInstance);

	virtual void Tick(float DeltaTime) override;
	virtual void SendControllerEvents() override;
	virtual bool HasPendingInput() const override { return !IsFinished(); }

	bool HasStarted() const { return Frame >= 0; }
	bool IsFinished() const { return NextEvent >= Script.GetEvents().Num() && TappedKeys.IsEmpty(); }
	// Frames since the clock started (-1 before).
	int32 GetFrame() const { return Frame; }

private:
	bool IsDue(const FInputScriptEvent& Event) const;
	void Send(APlayerController& Controller, const FInputScriptEvent& Event);

	FInputScript Script;
	TFunction<APlayerController*()> FindPlayer;
	int32 NextEvent = 0;
	int32 Frame = -1;
	double Time = 0.0;
	float LastDeltaTime = 0.f;
	// Keys tapped this frame, released at the start of the next.
	TArray<FKey> TappedKeys;
	// Axis keys with their held values, in the order they were first set.
	TArray<TPair<FKey, float>> HeldAxes;
};
