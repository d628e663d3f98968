#include "Game/Components/HealthTweakables.h"

namespace HealthTweakables
{
	TZRNTweakable<float> LastChanceHealthRemaining(TEXT("corvain__last_chance__health_remaining"), 0.05f, true, 0.01f, 1.f);
	TZRNTweakable<float> DamageMultiplierWhenStaggered(TEXT("corvain__enemy__damage_multiplier_when_staggered"), 2.f, true, 1.f, 5.f);
	TZRNTweakable<float> MeleeDamageMultiplierWhenStaggered(TEXT("corvain__enemy__melee_damage_multiplier_when_staggered"), 2.f, true, 1.f, 5.f);
	TZRNTweakable<float> MeleeDamageMultiplierWhenStaggeredDissipation(
		TEXT("corvain__enemy__melee_damage_multiplier_when_staggered_dissipation"), 0.5f, true, 0.f, 1.f);
	TZRNTweakable<float> SoftDamageCap(TEXT("corvain__enemy__SoftDamageCap__DamageCap"), 10.f, true, 0.f, 20.f);
	TZRNTweakable<float> SoftDamageCapTimeInterval(TEXT("corvain__enemy__SoftDamageCap__TimeInterval"), 2.f, true, 0.f, 5.f);
	TZRNTweakable<float> SoftDamageCapMultiplierAboveCap(TEXT("corvain__enemy__SoftDamageCap__DamageMultiplierAboveCap"), 0.5f, true, 0.f, 1.f);
	TZRNTweakable<float> SoftDamageCapDebugDrawOffset(TEXT("corvain__enemy__SoftDamageCap__DebugDrawOffset"), 100.f, true, 0.f, 1000.f);
}
