#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeHeal.h"
#include "CorvainDamageTypeLifeLeech.generated.h"

// Damage of kind LifeLeech: heals the instigator instead of hurting the victim.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeLifeLeech : public UCorvainDamageTypeHeal
{
	GENERATED_BODY()
};
