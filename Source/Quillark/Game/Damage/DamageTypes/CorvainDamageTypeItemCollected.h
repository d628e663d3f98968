#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageType.h"
#include "CorvainDamageTypeItemCollected.generated.h"

// Damage of kind ItemCollected.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeItemCollected : public UCorvainDamageType
{
	GENERATED_BODY()

public:
	UCorvainDamageTypeItemCollected()
	{
		// Its hits pass invulnerability and element masks.
		bForceTakeDamage = true;
	}
};
