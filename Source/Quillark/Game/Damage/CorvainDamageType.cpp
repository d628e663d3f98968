/*
 * Defines the two constructors; both leave the header's defaults in place.
 */
#include "Game/Damage/CorvainDamageType.h"

UCorvainDamageType::UCorvainDamageType()
{
}

UCorvainDamageType::UCorvainDamageType(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}
