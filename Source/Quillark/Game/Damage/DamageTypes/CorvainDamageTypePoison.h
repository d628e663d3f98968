/*
 * Gives poison damage its own class, leaving the base class's settings unchanged.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageType.h"
#include "CorvainDamageTypePoison.generated.h"

// Damage of kind Poison.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypePoison : public UCorvainDamageType
{
	GENERATED_BODY()
};
