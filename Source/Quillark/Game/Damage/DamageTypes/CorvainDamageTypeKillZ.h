#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageType.h"
#include "CorvainDamageTypeKillZ.generated.h"

// Damage of kind KillZ.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeKillZ : public UCorvainDamageType
{
	GENERATED_BODY()

public:
	UCorvainDamageTypeKillZ()
	{
		// Falling out of the world always counts.
		bForceTakeDamage = true;
	}
};
