/*
 * A sibling of the plain slash class, not a child, so checks for that miss it.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypePhysical.h"
#include "CorvainDamageTypeSlashStrong.generated.h"

// Damage of kind SlashStrong.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainDamageTypeSlashStrong : public UCorvainDamageTypePhysical
{
	GENERATED_BODY()
};
