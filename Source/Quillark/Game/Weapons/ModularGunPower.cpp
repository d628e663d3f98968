#include "Game/Weapons/ModularGun.h"

#include "Game/Bullets/BulletPatternType.h"
#include "Game/Bullets/BulletType.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Weapons/FiringBehaviors/ChargeShot.h"
#include "Game/Weapons/FiringBehaviors/GunFiringBehavior.h"
#include "Game/Weapons/FiringBehaviors/PatternFire.h"
#include "Game/Weapons/GunBarrel.h"

namespace
{
	bool IsPositiveWeaponMod(EMetaModifierType Type)
	{
		return Type == EMetaModifierType::WeaponMod_Pos_Req || Type == EMetaModifierType::WeaponMod_Pos_Free
			|| Type == EMetaModifierType::WeaponMod_Pos_Req_Shop || Type == EMetaModifierType::WeaponMod_Pos_Free_Shop;
	}

	// A damage entry whose hits one shot's count cannot bound: a blast, or damage that keeps
	// coming after the hit.
	bool IsUnboundedEntry(const FBulletDamage& Entry)
	{
		UClass* TypeClass = Entry.DamageType.Get();
		const UCorvainDamageType* Type =
			TypeClass != nullptr && TypeClass->IsChildOf(UCorvainDamageType::StaticClass()) ? GetDefault<UCorvainDamageType>(TypeClass) : nullptr;
		return Entry.DamageDuration > 0.f || Entry.DamageDelay > 0.f
			|| (Type != nullptr && (Type->DamageRadius > 0.f || Type->DamageDuration > 0.f || Type->DamageDelay > 0.f));
	}

	int32 CountBoundedEntries(const TArray<FBulletDamage>& Entries, bool& bOutUnbounded)
	{
		for (const FBulletDamage& Entry : Entries)
		{
			bOutUnbounded |= IsUnboundedEntry(Entry);
		}
		return Entries.Num();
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

	const int32 BulletsPerShot = GetBulletsPerShot(BulletPattern.Get());
	const UGunFiringBehavior* Behavior = GetUsedFiringBehavior();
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

const UGunFiringBehavior* AModularGun::GetUsedFiringBehavior() const
{
	// A class default object answers with its own default parts.
	return IsValid(FiringBehavior) ? FiringBehavior : FindComponentByClass<UGunFiringBehavior>();
}

int32 AModularGun::GetBulletsPerShot(UClass* GunPatternClass) const
{
	int32 BulletsPerShot = 1;
	const UGunBarrel* UsedBarrel = IsValid(Barrel) ? Barrel : FindComponentByClass<UGunBarrel>();
	if (IsValid(UsedBarrel))
	{
		BulletsPerShot = UsedBarrel->GetBulletSpawnCount();
	}
	const FGunUpgrades& Upgrades = ActiveUpgrades;
	UClass* PatternClass = Upgrades.BulletPattern.Get();
	if (PatternClass == nullptr || !PatternClass->IsChildOf(UBulletPatternType::StaticClass()))
	{
		PatternClass = GunPatternClass;
	}
	if (PatternClass != nullptr && PatternClass->IsChildOf(UBulletPatternType::StaticClass()))
	{
		BulletsPerShot *= Upgrades.BulletPatternModifier.BulletCount + GetDefault<UBulletPatternType>(PatternClass)->BulletCount;
	}
	return FMath::Max(0, BulletsPerShot);
}

float AModularGun::GetPeakFireRate() const
{
	const UGunFiringBehavior* Behavior = GetUsedFiringBehavior();
	return IsValid(Behavior) ? FMath::Max(0.f, Behavior->GetPeakFireRate()) : 0.f;
}

int32 AModularGun::GetMostHitsOfShotWith(UClass* BulletClass, UClass* PatternClass, int32 ExtraEntries) const
{
	if (BulletClass == nullptr || !BulletClass->IsChildOf(UBulletType::StaticClass()))
	{
		return 0;
	}
	const FBulletSpawnData& Data = GetDefault<UBulletType>(BulletClass)->SpawnData;
	const FGunUpgrades& Upgrades = ActiveUpgrades;
	bool bUnbounded = Data.DamageRadius + Upgrades.DamageRadius > 0.f || Data.bExplodeOnExpire || Data.bExplodeOnDeath || Data.bExplodeOnPierce
		|| Data.ExplosionDamageRadius > 0.f || Data.BulletActor.Get() != nullptr
		|| Upgrades.ProficiencyBullet.Get() != nullptr;
	int32 Entries = ExtraEntries + CountBoundedEntries(Data.Damage, bUnbounded);
	Entries += CountBoundedEntries(AdditionalBulletDamage, bUnbounded) + CountBoundedEntries(Upgrades.DamageList, bUnbounded);
	if (const ACorvainCharacter* Character = CachedOwnerCharacter; IsValid(Character))
	{
		for (const UMetaModifierComponent* Modifier : Character->GetMetaModifiers())
		{
			bUnbounded |= IsValid(Modifier) && Modifier->BulletsExplodeUponDeath;
		}
	}
	if (bUnbounded)
	{
		return 0;
	}
	const int32 TargetsPerBullet = 1 + FMath::Max(0, Data.Piercing + Upgrades.Piercing) + FMath::Max(0, Data.Bounce + Upgrades.Bounce);
	return FMath::Max(1, GetBulletsPerShot(PatternClass) * TargetsPerBullet * FMath::Max(1, Entries));
}

int32 AModularGun::GetMostHitsOfOneShot() const
{
	const UGunFiringBehavior* Behavior = GetUsedFiringBehavior();
	// A charged shot carries one more damage entry than the gun holds between shots.
	const int32 ExtraEntries = Cast<UChargeShot>(Behavior) != nullptr ? 1 : 0;
	int32 Most = GetMostHitsOfShotWith(Bullet.Get(), BulletPattern.Get(), ExtraEntries);
	// A pattern gives each of its shots bullet classes of its own.
	if (const UPatternFire* Pattern = Cast<UPatternFire>(Behavior))
	{
		for (const FPatternFireElement& Element : Pattern->Patterns)
		{
			if (Most == 0)
			{
				break;
			}
			UClass* ElementBullet = Element.Bullet.Get() != nullptr ? Element.Bullet.Get() : Bullet.Get();
			UClass* ElementPattern = Element.BulletPattern.Get() != nullptr ? Element.BulletPattern.Get() : BulletPattern.Get();
			const int32 ElementMost = GetMostHitsOfShotWith(ElementBullet, ElementPattern, ExtraEntries);
			Most = ElementMost == 0 ? 0 : FMath::Max(Most, ElementMost);
		}
	}
	return Most;
}
