#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypePhysical.h"
#include "CorvainDamageTypeConstant.generated.h"

// Damage of kind Constant.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeConstant : public UCorvainDamageTypePhysical
{
	GENERATED_BODY()

public:
	UCorvainDamageTypeConstant()
	{
		// Steady damage grants no post-hit invulnerability and plays no hit reaction.
		AdditionalInvulnerabilityTime = -999.f;
		bApplyDamageImpact = false;
	}
};
