/*
 * Sets the defaults of the test gun, its pickup and the two upgrade collectibles in C++, so the
 * tests need no content assets. Gun and pickup name each other's class.
 */
#include "WeaponPickupTestTypes.h"

#include "Components/SphereComponent.h"

APickupTestRifleGun::APickupTestRifleGun()
{
	UpgradeSlots.SetNum(1);
	// New entries are null, so both slots start free.
	UpgradeSlots[0].Slots.SetNum(2);
	CollectibleClass = APickupTestRifle_C::StaticClass();
}

APickupTestRifle_C::APickupTestRifle_C()
{
	WeaponClass = APickupTestRifleGun::StaticClass();
	DisplayName = FText::FromString(TEXT("Rifle"));
	// Stays where it is put: there is no floor in the test worlds.
	if (Collision != nullptr)
	{
		Collision->SetSimulatePhysics(false);
	}
}

APickupTestAugment::APickupTestAugment()
{
	FGunSlotUpgrades& List = Upgrades.Add(TSoftClassPtr<APlayerWeapon>(APickupTestRifleGun::StaticClass()));
	// The position in this list is the index a random choice stores: Scope 0, Muzzle 3.
	List.Slots = {UPickupTestScope::StaticClass(), UPickupTestGrip::StaticClass(), UPickupTestStock::StaticClass(), UPickupTestMuzzle::StaticClass()};
	if (Collision != nullptr)
	{
		Collision->SetSimulatePhysics(false);
	}
}

APickupTestTimedUpgrade::APickupTestTimedUpgrade()
{
	Upgrades.DamageModifier = 2.f;
	Duration = 5.f;
	DisplayName = FText::FromString(TEXT("Overcharge"));
	if (Collision != nullptr)
	{
		Collision->SetSimulatePhysics(false);
	}
}
