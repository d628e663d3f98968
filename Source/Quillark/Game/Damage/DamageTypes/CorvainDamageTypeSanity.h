#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageType.h"
#include "CorvainDamageTypeSanity.generated.h"

// Damage of kind Sanity: lowers a player's sanity instead of health.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeSanity : public UCorvainDamageType
{
	GENERATED_BODY()
};
