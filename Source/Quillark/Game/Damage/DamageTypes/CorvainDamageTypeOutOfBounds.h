/*
 * Gives out-of-bounds damage its own class, leaving the base class's settings unchanged.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageType.h"
#include "CorvainDamageTypeOutOfBounds.generated.h"

// Damage of kind OutOfBounds.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeOutOfBounds : public UCorvainDamageType
{
	GENERATED_BODY()
};
