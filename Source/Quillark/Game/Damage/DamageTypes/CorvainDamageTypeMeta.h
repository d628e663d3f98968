/*
 * Serves as parent to the debug, forced death and social contribution damage classes.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageType.h"
#include "CorvainDamageTypeMeta.generated.h"

// Damage of kind Meta.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeMeta : public UCorvainDamageType
{
	GENERATED_BODY()
};
