/*
 * Lets self-inflicted shooting damage be told apart by class, with the base settings unchanged.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageType.h"
#include "CorvainDamageTypeSelfDamageFromShooting.generated.h"

// Damage of kind SelfDamageFromShooting.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeSelfDamageFromShooting : public UCorvainDamageType
{
	GENERATED_BODY()
};
