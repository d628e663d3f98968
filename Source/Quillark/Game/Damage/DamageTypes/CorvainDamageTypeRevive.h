#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageType.h"
#include "CorvainDamageTypeRevive.generated.h"

// Damage of kind Revive.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeRevive : public UCorvainDamageType
{
	GENERATED_BODY()

public:
	UCorvainDamageTypeRevive()
	{
		// The health cost of a revive always counts.
		bForceTakeDamage = true;
	}
};
