/*
 * Gives fire damage its own class, leaving the base class's settings unchanged.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageType.h"
#include "CorvainDamageTypeFire.generated.h"

// Damage of kind Fire.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeFire : public UCorvainDamageType
{
	GENERATED_BODY()
};
