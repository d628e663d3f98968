#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypePhysical.h"
#include "CorvainDamageTypeSlash.generated.h"

// Damage of kind Slash: melee: gets the stagger melee bonus.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeSlash : public UCorvainDamageTypePhysical
{
	GENERATED_BODY()
};
