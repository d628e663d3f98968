#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageType.h"
#include "CorvainDamageTypeKeyUsed.generated.h"

// Damage of kind KeyUsed.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeKeyUsed : public UCorvainDamageType
{
	GENERATED_BODY()

public:
	UCorvainDamageTypeKeyUsed()
	{
		// Its hits pass invulnerability and element masks.
		bForceTakeDamage = true;
	}
};
