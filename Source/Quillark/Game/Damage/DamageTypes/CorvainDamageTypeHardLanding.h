/*
 * Gives hard landings their own damage class, leaving the base class's settings unchanged.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageType.h"
#include "CorvainDamageTypeHardLanding.generated.h"

// Damage of kind HardLanding.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeHardLanding : public UCorvainDamageType
{
	GENERATED_BODY()
};
