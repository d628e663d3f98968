/*
 * Gives ice damage its own class, leaving the base class's settings unchanged.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageType.h"
#include "CorvainDamageTypeIce.generated.h"

// Damage of kind Ice.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeIce : public UCorvainDamageType
{
	GENERATED_BODY()
};
