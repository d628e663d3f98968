#pragma once

#include "CoreMinimal.h"
#include "ZRNTweakable.h"

// The daily challenges' tuning values ("corvain__social__challenges__..."), registered while the
// module loads, each with its default beside its current value.
namespace SocialChallengeTweakables
{
	extern QUILLARK_API TZRNTweakable<float> ChallengeDuration;
	extern QUILLARK_API TZRNTweakable<bool> DumpModifierNames;
	extern QUILLARK_API TZRNTweakable<bool> EnforceSingleSubmission;
	extern QUILLARK_API TZRNTweakable<int32> ForceTier;
	extern QUILLARK_API TZRNTweakable<int32> MaxCorpses;
	extern QUILLARK_API TZRNTweakable<bool> UseAdrenalineMultiplier;
	// Registered for content; no native code reads it.
	extern QUILLARK_API TZRNTweakable<bool> UseCountdown;
	extern QUILLARK_API TZRNTweakable<bool> UseDebugBiome;
}
