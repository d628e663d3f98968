#pragma once

#include "CoreMinimal.h"
#include "Game/Components/WeaponCollectible.h"
#include "Game/Components/WeaponSlotUpgradeCollectible.h"
#include "Game/Components/WeaponUpgradeCollectible.h"
#include "Game/Weapons/GunSlotUpgrade.h"
#include "Game/Weapons/PlayerGun.h"
#include "WeaponPickupTestTypes.generated.h"

// A gun with one group of two upgrade slots, offered by the pickup APickupTestRifle_C.
UCLASS()
class APickupTestRifleGun : public APlayerGun
{
	GENERATED_BODY()

public:
	APickupTestRifleGun();
};

// The pickup of that gun, named as content's generated classes are, and its two variants.
UCLASS()
class APickupTestRifle_C : public AWeaponCollectible
{
	GENERATED_BODY()

public:
	APickupTestRifle_C();

	using AWeaponCollectible::GetRandomMetaModifier;
	using AWeaponCollectible::SecondaryInteract;
	using AWeaponCollectible::SpawnWeaponObjectForPlayer;
};

UCLASS()
class APickupTestRifle_Improved_C : public APickupTestRifle_C
{
	GENERATED_BODY()
};

UCLASS()
class APickupTestRifle_Shop_C : public APickupTestRifle_C
{
	GENERATED_BODY()
};

// The shop variant of the improved one: what the improved pickup unlocks.
UCLASS()
class APickupTestRifle_Improved_Shop_C : public APickupTestRifle_C
{
	GENERATED_BODY()
};

// Slot upgrades of the rifle's one group.
UCLASS()
class UPickupTestScope : public UGunSlotUpgrade
{
	GENERATED_BODY()

public:
	UPickupTestScope() { Description = FText::FromString(TEXT("Scope")); }
};

UCLASS()
class UPickupTestGrip : public UGunSlotUpgrade
{
	GENERATED_BODY()

public:
	UPickupTestGrip() { Description = FText::FromString(TEXT("Grip")); }
};

UCLASS()
class UPickupTestStock : public UGunSlotUpgrade
{
	GENERATED_BODY()

public:
	UPickupTestStock() { Description = FText::FromString(TEXT("Stock")); }
};

UCLASS()
class UPickupTestMuzzle : public UGunSlotUpgrade
{
	GENERATED_BODY()

public:
	UPickupTestMuzzle() { Description = FText::FromString(TEXT("Muzzle")); }
};

// An augment for the rifle offering the four slot upgrades above, in that order.
UCLASS()
class APickupTestAugment : public AWeaponSlotUpgradeCollectible
{
	GENERATED_BODY()

public:
	APickupTestAugment();

	using AWeaponSlotUpgradeCollectible::FindUpgrade;
};

// A timed upgrade of the main weapon: double damage for five seconds.
UCLASS()
class APickupTestTimedUpgrade : public AWeaponUpgradeCollectible
{
	GENERATED_BODY()

public:
	APickupTestTimedUpgrade();
};
