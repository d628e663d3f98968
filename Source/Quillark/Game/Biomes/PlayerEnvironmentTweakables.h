#pragma once

#include "CoreMinimal.h"
#include "ZRNTweakable.h"

// The level runtime's environment information about the player.
namespace PlayerEnvironmentTweakables
{
	extern QUILLARK_API TZRNTweakable<bool> EnvInfoUpdateInPostPhysics;
}
