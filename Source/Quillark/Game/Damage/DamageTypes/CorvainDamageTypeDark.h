/*
 * Gives dark damage its own class, leaving the base class's settings unchanged.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageType.h"
#include "CorvainDamageTypeDark.generated.h"

// Damage of kind Dark.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeDark : public UCorvainDamageType
{
	GENERATED_BODY()
};
