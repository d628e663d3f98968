#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageType.h"
#include "CorvainDamageTypeWeaken.generated.h"

// Damage of kind Weaken: raises the victim's incoming damage percentage instead of hurting.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeWeaken : public UCorvainDamageType
{
	GENERATED_BODY()
};
