#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageType.h"
#include "CorvainDamageTypeHeal.generated.h"

// Damage of kind Heal: heals instead of hurting.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeHeal : public UCorvainDamageType
{
	GENERATED_BODY()
};
