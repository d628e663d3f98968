#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageType.h"
#include "CorvainDamageTypeStagger.generated.h"

// Damage of kind Stagger: fills the stun bar instead of hurting.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeStagger : public UCorvainDamageType
{
	GENERATED_BODY()
};
