#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeMeta.h"
#include "CorvainDamageTypeSocialContribution.generated.h"

// Damage of kind SocialContribution.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeSocialContribution : public UCorvainDamageTypeMeta
{
	GENERATED_BODY()

public:
	UCorvainDamageTypeSocialContribution()
	{
		// Contributions to other players always count.
		bForceTakeDamage = true;
	}
};
