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
 * stamp has come are sent in script order, then every held axis value. A "wait" whose condition
 * does not hold stops the events after it and the script's clock (not the held keys and axes)
 * until a later frame finds it holding. Once the last event is sent and the last tap released
 * the script has ended (IsFinished); held keys and axes stay as they were.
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
	// Frames of the script's clock since it started (-1 before); a wait's frames do not count.
	int32 GetFrame() const { return Frame; }
	bool IsWaiting() const { return bWaiting; }

private:
	bool IsDue(const FInputScriptEvent& Event) const;
	// Whether a wait's condition holds in the controller's world (false without one).
	static bool ConditionHolds(const APlayerController& Controller, const FInputScriptEvent& Event);
	void Send(APlayerController& Controller, const FInputScriptEvent& Event);
	void RunExec(APlayerController& Controller, const FInputScriptEvent& Event) const;

	FInputScript Script;
	TFunction<APlayerController*()> FindPlayer;
	int32 NextEvent = 0;
	int32 Frame = -1;
	double Time = 0.0;
	float LastDeltaTime = 0.f;
	// A wait is due and its condition did not hold when last asked: the clock stands still.
	bool bWaiting = false;
	// Keys tapped this frame, released at the start of the next.
	TArray<FKey> TappedKeys;
	// Axis keys with their held values, in the order they were first set.
	TArray<TPair<FKey, float>> HeldAxes;
};
