/*
 * Gives explosions their own class under physical damage, with that class's settings left
 * unchanged.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypePhysical.h"
#include "CorvainDamageTypeExplosion.generated.h"

// Damage of kind Explosion.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeExplosion : public UCorvainDamageTypePhysical
{
	GENERATED_BODY()
};
