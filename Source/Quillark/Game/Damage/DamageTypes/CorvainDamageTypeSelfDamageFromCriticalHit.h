/*
 * Lets self-inflicted critical hit damage be told apart by class, with the base settings
 * unchanged.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageType.h"
#include "CorvainDamageTypeSelfDamageFromCriticalHit.generated.h"

// Damage of kind SelfDamageFromCriticalHit.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeSelfDamageFromCriticalHit : public UCorvainDamageType
{
	GENERATED_BODY()
};
