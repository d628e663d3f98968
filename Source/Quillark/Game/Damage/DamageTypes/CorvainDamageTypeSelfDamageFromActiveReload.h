/*
 * Lets self-inflicted active reload damage be told apart by class, with the base settings
 * unchanged.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageType.h"
#include "CorvainDamageTypeSelfDamageFromActiveReload.generated.h"

// Damage of kind SelfDamageFromActiveReload.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeSelfDamageFromActiveReload : public UCorvainDamageType
{
	GENERATED_BODY()
};
