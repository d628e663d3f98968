#pragma once

#include "CoreMinimal.h"
#include "ZRNTweakable.h"

// Player-wide tuning that the player character reads: its health cap, the vault switch of the
// debug tools and the hold time that cancels pings. Registered at load, read at each use.
namespace PlayerWideTweakables
{
	extern QUILLARK_API TZRNTweakable<float> MaxHealthMax;
	extern QUILLARK_API TZRNTweakable<bool> VaultDebugDisableVault;
	extern QUILLARK_API TZRNTweakable<float> PingCancelDelay;
}
