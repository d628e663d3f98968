#pragma once

#include "CoreMinimal.h"
#include "ZRNTweakable.h"

// Tuning of the damage road, registered at load; the tweakables file may override it.
namespace HealthTweakables
{
	extern QUILLARK_API TZRNTweakable<float> LastChanceHealthRemaining;
	extern QUILLARK_API TZRNTweakable<float> DamageMultiplierWhenStaggered;
	extern QUILLARK_API TZRNTweakable<float> MeleeDamageMultiplierWhenStaggered;
	extern QUILLARK_API TZRNTweakable<float> MeleeDamageMultiplierWhenStaggeredDissipation;
	extern QUILLARK_API TZRNTweakable<float> SoftDamageCap;
	extern QUILLARK_API TZRNTweakable<float> SoftDamageCapTimeInterval;
	extern QUILLARK_API TZRNTweakable<float> SoftDamageCapMultiplierAboveCap;
	extern QUILLARK_API TZRNTweakable<float> SoftDamageCapDebugDrawOffset;
}
