#include "WeaponPickupTestTypes.h"

#include "Components/SphereComponent.h"

APickupTestRifleGun::APickupTestRifleGun()
{
	UpgradeSlots.SetNum(1);
	UpgradeSlots[0].Slots.SetNum(2);
	CollectibleClass = APickupTestRifle_C::StaticClass();
}

APickupTestRifle_C::APickupTestRifle_C()
{
	WeaponClass = APickupTestRifleGun::StaticClass();
	// Stays where it is put: there is no floor in the test worlds.
	if (Collision != nullptr)
	{
		Collision->SetSimulatePhysics(false);
	}
}
