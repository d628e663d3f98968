/*
 * Puts a timed block of modifiers on the weapon a player currently holds in the pickup's category,
 * then reports the pickup to that player's statistics. Collection is allowed only while such a
 * weapon exists, but the weapon is looked up again on collection, so the two steps do not rely on
 * each other. The reporting step is static and takes its source name and category as arguments, so
 * it needs no pickup instance.
 */
#include "Game/Components/WeaponUpgradeCollectible.h"

#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "UI/Map/MinimapObject.h"

AWeaponUpgradeCollectible::AWeaponUpgradeCollectible()
	: AWeaponUpgradeCollectible(FObjectInitializer::Get())
{
}

AWeaponUpgradeCollectible::AWeaponUpgradeCollectible(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	CollectibleType = ECollectibleType::WeaponUpgrade;
	MinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::VisibleWhenRoomIsVisible;
}

bool AWeaponUpgradeCollectible::CanBeCollected_Implementation(APlayerCharacter* Collector)
{
	return Super::CanBeCollected_Implementation(Collector) && IsValid(Collector) && IsValid(Collector->GetCurrentWeapon(UpgradeCategory));
}

void AWeaponUpgradeCollectible::OnCollected_Implementation(APlayerCharacter* Collector, bool bManually)
{
	if (!IsValid(Collector))
	{
		return;
	}
	APlayerWeapon* Weapon = Collector->GetCurrentWeapon(UpgradeCategory);
	if (IsValid(Weapon))
	{
		Weapon->ServerAddGunUpgrade(Upgrades, Duration, DisplayName, EGunUpgradeType::Collected);
		ConnectMetaModifiersToCollector(Collector);
	}
	// Runs even when no valid weapon was found; the entry then starts with "none".
	RecordUpgradeCollected(Collector, Weapon, GetClass()->GetName(), UpgradeCategory, DisplayName);
}

void AWeaponUpgradeCollectible::RecordUpgradeCollected(APlayerCharacter* Collector, const APlayerWeapon* Weapon, const FString& Source, EWeaponCategory Category,
	const FText& Name)
{
	ACorvainPlayerState* PlayerState = IsValid(Collector) ? Collector->CachedPlayerState : nullptr;
	if (!IsValid(PlayerState))
	{
		return;
	}
	const FString StatName = FString::Printf(TEXT("%s:%s"), IsValid(Weapon) ? *Weapon->GetClass()->GetName() : TEXT("none"), *Source);
	if (Collector->IsLocallyControlled())
	{
		// Calling the _Implementation body directly runs it here without RPC routing, which a
		// local collector does not need.
		PlayerState->ClientStatsAddWeaponUpgradeCollected_Implementation(StatName, Category, Name);
	}
	else
	{
		PlayerState->ClientStatsAddWeaponUpgradeCollected(StatName, Category, Name);
	}
}
