#pragma once

#include "CoreMinimal.h"
#include "OnlineSubsystemImpl.h"

// A port the system just handed out on loopback and took back: free for this test's beacon,
// and not one a test running beside it was given.
int32 PickFreeLoopbackPort();

// Two Null subsystems of one process on a beacon port of their own: the host advertises game
// port 7777; every pump ticks both one frame of 1/20 s.
struct FNullPair
{
	static constexpr int32 GamePort = 7777;

	FNullPair();

	// Pumps until Done is true or MaxFrames ran; true when Done.
	bool PumpUntil(TFunctionRef<bool()> Done, int32 MaxFrames = 100);
	void Pump(int32 Frames);

	FOnlineSubsystemNull Host;
	FOnlineSubsystemNull Client;
	int32 BeaconPort = 0;
};
