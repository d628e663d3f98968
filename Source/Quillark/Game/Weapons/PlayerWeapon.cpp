#include "Game/Weapons/PlayerWeapon.h"

#include "Net/UnrealNetwork.h"

APlayerWeapon::APlayerWeapon()
{
	bReplicates = true;
}

void APlayerWeapon::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(APlayerWeapon, AmountOfStunPerDamage);
}
