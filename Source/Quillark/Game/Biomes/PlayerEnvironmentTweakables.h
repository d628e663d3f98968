#pragma once

#include "CoreMinimal.h"
#include "ZRNTweakable.h"

// The level runtime's tweakables about the player's surroundings, its teleport timing and the
// debug rain override; some have no reader yet and exist for the tweakables file.
namespace PlayerEnvironmentTweakables
{
	extern QUILLARK_API TZRNTweakable<bool> SlopeFwdTracesActive;
	extern QUILLARK_API TZRNTweakable<float> SlopeFwdTracesMinDistanceFirst;
	extern QUILLARK_API TZRNTweakable<float> SlopeFwdTracesMinDistanceSecond;
	extern QUILLARK_API TZRNTweakable<bool> SlopeFwdTracesUseIkTraceChannel;
	extern QUILLARK_API TZRNTweakable<bool> SlopeFwdTracesVelocityBasedActive;
	extern QUILLARK_API TZRNTweakable<float> SlopeFwdTracesVelocityBasedTimeFirst;
	extern QUILLARK_API TZRNTweakable<float> SlopeFwdTracesVelocityBasedTimeSecond;
	extern QUILLARK_API TZRNTweakable<bool> EnvInfoUpdateInPostPhysics;
	extern QUILLARK_API TZRNTweakable<float> TeleportArriveDelayUntilShowEffect;
	extern QUILLARK_API TZRNTweakable<float> TeleportArriveDelayUntilShowMesh;
	extern QUILLARK_API TZRNTweakable<float> TeleportArriveTime;
	extern QUILLARK_API TZRNTweakable<float> TeleportDepartDelayUntilHideMesh;
	extern QUILLARK_API TZRNTweakable<float> TeleportDepartTime;
	// At 0 or more every rain value takes it; below 0 the rain is left alone.
	extern QUILLARK_API TZRNTweakable<float> DebugForceRainIntensity;
}
