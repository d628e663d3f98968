/*
 * Both constructors set the same flag defaults, because the bit-fields have no initializers in the
 * class.
 */
#include "GameFramework/DamageType.h"

UDamageType::UDamageType()
	: bCausedByWorld(false)
	, bScaleMomentumByMass(true)
{
}

UDamageType::UDamageType(const FObjectInitializer& ObjectInitializer)
	: UObject(ObjectInitializer)
	, bCausedByWorld(false)
	, bScaleMomentumByMass(true)
{
}
