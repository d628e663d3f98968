#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeMeta.h"
#include "CorvainDamageTypeForcedDeath.generated.h"

// Damage of kind ForcedDeath.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeForcedDeath : public UCorvainDamageTypeMeta
{
	GENERATED_BODY()

public:
	UCorvainDamageTypeForcedDeath()
	{
		// A forced death always hits.
		bForceTakeDamage = true;
	}
};
