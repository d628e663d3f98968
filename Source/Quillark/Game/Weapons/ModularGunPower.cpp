#include "Game/Weapons/ModularGun.h"

#include "Game/Bullets/BulletPatternType.h"
#include "Game/Bullets/BulletType.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/FiringBehaviors/GunFiringBehavior.h"
#include "Game/Weapons/GunBarrel.h"

namespace
{
	bool IsPositiveWeaponMod(EMetaModifierType Type)
	{
		return Type == EMetaModifierType::WeaponMod_Pos_Req || Type == EMetaModifierType::WeaponMod_Pos_Free
			|| Type == EMetaModifierType::WeaponMod_Pos_Req_Shop || Type == EMetaModifierType::WeaponMod_Pos_Free_Shop;
	}

	const FSpawnArg* FindDamageOverride(const TArray<FSpawnArg>& Args)
	{
		for (const FSpawnArg& Arg : Args)
		{
			if (Arg.Name.ToString().Equals(TEXT("UI_DamagePerBulletOverride"), ESearchCase::CaseSensitive))
			{
				return &Arg;
			}
		}
		return nullptr;
	}
}

float AModularGun::CalculateWeaponPower(const APlayerCharacter* Player, const TArray<FSpawnArg>& InSpawnArgs, const TArray<UMetaModifierComponent*>* PickupMetaModifiers) const
{
	const FGunUpgrades& Upgrades = ActiveUpgrades;
	float Damage = 0.f;
	UClass* BulletClass = Bullet.Get();
	if (const FSpawnArg* Override = FindDamageOverride(InSpawnArgs))
	{
		Damage = static_cast<float>(Override->Value) * Upgrades.DamageModifier + Upgrades.DamageDelta;
	}
	else if (BulletClass != nullptr && BulletClass->IsChildOf(UBulletType::StaticClass()))
	{
		for (const FBulletDamage& Entry : GetDefault<UBulletType>(BulletClass)->SpawnData.Damage)
		{
			Damage += Upgrades.DamageModifier * Entry.Damage + Upgrades.DamageDelta;
		}
	}

	// A class default object answers with its own default parts.
	int32 BulletsPerShot = 1;
	const UGunBarrel* UsedBarrel = IsValid(Barrel) ? Barrel : FindComponentByClass<UGunBarrel>();
	if (IsValid(UsedBarrel))
	{
		BulletsPerShot = UsedBarrel->GetBulletSpawnCount();
	}
	UClass* PatternClass = Upgrades.BulletPattern.Get();
	if (PatternClass == nullptr || !PatternClass->IsChildOf(UBulletPatternType::StaticClass()))
	{
		PatternClass = BulletPattern.Get();
	}
	if (PatternClass != nullptr && PatternClass->IsChildOf(UBulletPatternType::StaticClass()))
	{
		BulletsPerShot *= Upgrades.BulletPatternModifier.BulletCount + GetDefault<UBulletPatternType>(PatternClass)->BulletCount;
	}

	const UGunFiringBehavior* Behavior = IsValid(FiringBehavior) ? FiringBehavior : FindComponentByClass<UGunFiringBehavior>();
	float Rate = IsValid(Behavior) ? Behavior->GetAverageFireRate() : 1.f;
	Rate *= Upgrades.FireRateModifier + Upgrades.FireRateDelta;

	const UHealthComponent* Health = IsValid(Player) ? Player->GetHealthComponent() : nullptr;
	const bool bFullHealth = IsValid(Health) && Health->IsFullHealth();
	const bool bLowHealth = IsValid(Health) && Health->bIsLowHealthActive;
	// The inventory's curse test: the player holds a meta-modifier of the curse type.
	bool bCursed = false;
	if (IsValid(Player))
	{
		TArray<UMetaModifierComponent*> Curses;
		Player->GetMetaModifiersOfType(EMetaModifierType::Curse, Curses);
		bCursed = !Curses.IsEmpty();
	}

	TArray<UMetaModifierComponent*> Modifiers;
	GetComponents(Modifiers);
	if (PickupMetaModifiers != nullptr)
	{
		Modifiers.Append(*PickupMetaModifiers);
	}
	float CurseFactor = 1.f;
	if (bCursed)
	{
		for (const UMetaModifierComponent* Modifier : Modifiers)
		{
			if (Modifier != nullptr)
			{
				CurseFactor *= Modifier->PosWeaponModDamageMultiplierWhileCursed;
			}
		}
	}
	for (const UMetaModifierComponent* Modifier : Modifiers)
	{
		if (Modifier == nullptr || !Modifier->CheckOwnerConditions(Player))
		{
			continue;
		}
		Damage *= Modifier->DamageMultiplier;
		Damage *= bFullHealth ? Modifier->FullHealthDamageMultiplier : 1.f;
		Damage *= bLowHealth ? Modifier->LowHealthDamageMultiplier : 1.f;
		Damage *= IsPositiveWeaponMod(Modifier->Type) ? CurseFactor : 1.f;
	}
	return BulletsPerShot * Damage * Rate;
}
