#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeMeta.h"
#include "CorvainDamageTypeDebug.generated.h"

// Damage of kind Debug.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeDebug : public UCorvainDamageTypeMeta
{
	GENERATED_BODY()

public:
	UCorvainDamageTypeDebug()
	{
		// Cheats always hit.
		bForceTakeDamage = true;
	}
};
