#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeStagger.h"
#include "CorvainDamageTypeStaggerWithReset.generated.h"

// Damage of kind StaggerWithReset: restarts a running stun.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeStaggerWithReset : public UCorvainDamageTypeStagger
{
	GENERATED_BODY()
};
