#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageType.h"
#include "CorvainDamageTypeCurse.generated.h"

// Damage of kind Curse: curses a player instead of hurting.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeCurse : public UCorvainDamageType
{
	GENERATED_BODY()
};
