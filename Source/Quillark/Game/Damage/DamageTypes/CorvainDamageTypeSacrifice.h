/*
 * Gives sacrifice damage its own class, leaving the settings of the base class unchanged.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageType.h"
#include "CorvainDamageTypeSacrifice.generated.h"

// Damage of kind Sacrifice.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeSacrifice : public UCorvainDamageType
{
	GENERATED_BODY()
};
