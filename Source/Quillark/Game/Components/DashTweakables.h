/*
 * Declares the dash's tuning values as extern, so that every source file including this header
 * shares the single objects defined in DashTweakables.cpp. Defining them here instead would
 * produce duplicate symbols at link time.
 */
#pragma once

#include "CoreMinimal.h"
#include "ZRNTweakable.h"

// The dash's tuning switches; registered at load, read at each use.
namespace DashTweakables
{
	extern QUILLARK_API TZRNTweakable<bool> CheckSpeedInterrupt;
	extern QUILLARK_API TZRNTweakable<bool> CooldownRechargeAllCharges;
	extern QUILLARK_API TZRNTweakable<bool> DebugForcePhasingDash;
	extern QUILLARK_API TZRNTweakable<float> LateralSpeedLimit;
	extern QUILLARK_API TZRNTweakable<bool> UseFallingLateralFriction;
	extern QUILLARK_API TZRNTweakable<bool> UseIncrementDashesDoneInAir;
	extern QUILLARK_API TZRNTweakable<bool> UseIncrementDashesDoneInAirOnlyOnce;
	extern QUILLARK_API TZRNTweakable<bool> DrawChargesDebug;
	extern QUILLARK_API TZRNTweakable<bool> HookshotResetsDashesDoneInAir;
}
