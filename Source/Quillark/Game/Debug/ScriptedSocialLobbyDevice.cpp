/*
 * Runs the entering and leaving sequences as countdowns in Tick, which also detects a new use by
 * comparing CurrentState with the state it last saw.
 */
#include "Game/Debug/ScriptedSocialLobbyDevice.h"

void AScriptedSocialLobbyDevice::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	const bool bUseBegun = CurrentState == ESocialLobbyDeviceState::Interacting && SeenState <= ESocialLobbyDeviceState::Active;
	SeenState = CurrentState;
	if (bUseBegun)
	{
		if (IsSimulationMode())
		{
			Play(ESequence::Entering);
		}
		else
		{
			ShowLobbyScreen();
		}
	}
	// An aborted use ends whatever sequence was playing.
	if (!IsWorking())
	{
		Playing = ESequence::None;
		return;
	}
	if (Playing == ESequence::None)
	{
		return;
	}
	// A sequence started above loses this tick's time too: 1.0 s at 0.4 s a tick ends on the third
	// tick.
	SequenceLeft -= DeltaSeconds;
	if (SequenceLeft > 0.0f)
	{
		return;
	}
	const ESequence Ended = Playing;
	// Cleared before the notification, so a sequence started from within it is kept.
	Playing = ESequence::None;
	if (Ended == ESequence::Entering)
	{
		NotifyEntered();
	}
	else
	{
		NotifyLeft();
	}
	SeenState = CurrentState;
}

void AScriptedSocialLobbyDevice::OnEnterDevice_Implementation()
{
	Play(ESequence::Entering);
}

void AScriptedSocialLobbyDevice::OnLeaveDevice_Implementation()
{
	Play(ESequence::Leaving);
}

void AScriptedSocialLobbyDevice::Play(ESequence Sequence)
{
	Playing = Sequence;
	SequenceLeft = SequenceSeconds;
}
