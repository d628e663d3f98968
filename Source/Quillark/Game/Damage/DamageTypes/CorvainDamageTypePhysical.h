/*
 * Serves as parent to the constant, explosion and slash damage classes, adding no settings.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageType.h"
#include "CorvainDamageTypePhysical.generated.h"

// Damage of kind Physical.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypePhysical : public UCorvainDamageType
{
	GENERATED_BODY()
};
