#include "Game/Components/BiomeDamageTypeSwitcher.h"

#include "Game/Damage/CorvainDamageType.h"

UBiomeDamageTypeSwitcher::UBiomeDamageTypeSwitcher()
{
	PrimaryComponentTick.bCanEverTick = false;
}
