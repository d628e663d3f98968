// The modular gun's power figures.
#include "Game/Weapons/ModularGun.h"

#include "Game/Bullets/BulletPatternType.h"
#include "Game/Characters/CorvainCharacter.h"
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
	// Tells CalculateWeaponPower which modifiers the curse factor applies to; a modifier of a type
	// outside these four keeps a factor of 1.
	bool IsPositiveWeaponMod(EMetaModifierType Type)
	{
		return Type == EMetaModifierType::WeaponMod_Pos_Req || Type == EMetaModifierType::WeaponMod_Pos_Free
			|| Type == EMetaModifierType::WeaponMod_Pos_Req_Shop || Type == EMetaModifierType::WeaponMod_Pos_Free_Shop;
	}

	// A damage entry whose hits one shot's count cannot bound: a blast, or damage that keeps
	// coming after the hit.
	bool IsUnboundedEntry(const FBulletDamage& Entry)
	{
		// Both levels are checked because either can make the damage linger or spread: the entry's
		// own duration and delay, and the defaults of its damage type. An entry whose class is
		// null or not a UCorvainDamageType is judged by its own two fields alone.
		UClass* TypeClass = Entry.DamageType.Get();
		const UCorvainDamageType* Type =
			TypeClass != nullptr && TypeClass->IsChildOf(UCorvainDamageType::StaticClass()) ? GetDefault<UCorvainDamageType>(TypeClass) : nullptr;
		return Entry.DamageDuration > 0.f || Entry.DamageDelay > 0.f
			|| (Type != nullptr && (Type->DamageRadius > 0.f || Type->DamageDuration > 0.f || Type->DamageDelay > 0.f));
	}

	// Returns the length of the list even when an entry is unbounded. The flag is only ever raised
	// here, so a caller can pass the same one through several lists and test it once at the end.
	int32 CountBoundedEntries(const TArray<FBulletDamage>& Entries, bool& bOutUnbounded)
	{
		for (const FBulletDamage& Entry : Entries)
		{
			bOutUnbounded |= IsUnboundedEntry(Entry);
		}
		return Entries.Num();
	}

	// A pattern whose events spawn bullets or patterns of their own gives them damage the gun
	// does not know.
	bool SpawnsBulletsOfItsOwn(UClass* PatternClass)
	{
		// A missing class or one that is no bullet pattern counts as spawning nothing, so callers
		// can pass an unset pattern slot without a check.
		if (PatternClass == nullptr || !PatternClass->IsChildOf(UBulletPatternType::StaticClass()))
		{
			return false;
		}
		const UBulletPatternType* Pattern = GetDefault<UBulletPatternType>(PatternClass);
		return Pattern->OnKillEvents.Num() > 0 || Pattern->OnActorKilledEvents.Num() > 0 || Pattern->BulletEvents.Num() > 0 || Pattern->PatternEvents.Num() > 0;
	}

	// A blast deals an entry without a damage type of its own as the base type.
	bool DealsType(const FBulletDamage& Entry, const UClass* DamageType)
	{
		// The comparison is for the exact class: an entry whose type derives from DamageType does
		// not match. An unset or foreign type is replaced by the base first, so such an entry
		// matches only a query for UCorvainDamageType itself.
		const UClass* EntryType = Entry.DamageType.Get();
		if (EntryType == nullptr || !EntryType->IsChildOf(UCorvainDamageType::StaticClass()))
		{
			EntryType = UCorvainDamageType::StaticClass();
		}
		return EntryType == DamageType;
	}

	// The largest factor a bullet's growth over its age or distance reaches.
	float MostGrowthOf(const TArray<FBulletSizeDamageModifier>& Modifiers)
	{
		// Multiplies the peak of each modifier as if all peaks fell together, which makes the
		// product an upper bound. A wave with initial 1 and final -0.5 peaks at 1 + 0.5 = 1.5; a
		// plain ramp from 1 to 2 peaks at 2; both together give 3. An empty list gives 1.
		float Most = 1.f;
		for (const FBulletSizeDamageModifier& Modifier : Modifiers)
		{
			Most *= Modifier.bLoopingSinWave ? Modifier.InitialDamageMul + FMath::Abs(Modifier.FinalDamageMul)
											 : FMath::Max(Modifier.InitialDamageMul, Modifier.FinalDamageMul);
		}
		return Most;
	}

	// Returns the first match as a pointer into Args, so it holds only while that array is alive
	// and unchanged, or null when there is none. The name is compared as a string because FName
	// equality ignores case.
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

// Power is bullets per shot times damage per bullet times shots per second. With one entry of 10,
// a damage modifier of 1.5 and a delta of 2, a bullet deals 17; three bullets at a rate of 4 then
// give 3 * 17 * 4 = 204, before meta-modifiers scale the damage.
float AModularGun::CalculateWeaponPower(const APlayerCharacter* Player, const TArray<FSpawnArg>& InSpawnArgs, const TArray<UMetaModifierComponent*>* PickupMetaModifiers) const
{
	const FGunUpgrades& Upgrades = ActiveUpgrades;
	float Damage = 0.f;
	UClass* BulletClass = Bullet.Get();
	// An override replaces the summed entries of the bullet class, so the delta is added once to
	// it. Without one, the delta is added for each entry: two entries of 10 with a delta of 2 and
	// a modifier of 1 make 24.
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
	// Modifier and delta are summed into one factor, unlike the damage, where the delta is added
	// after scaling. A modifier of 1.2 and a delta of 0.3 turn a rate of 4 into 6.
	Rate *= Upgrades.FireRateModifier + Upgrades.FireRateDelta;

	// Without a valid player or health component both flags stay false, and the health-dependent
	// multipliers below fall back to 1.
	const UHealthComponent* Health = IsValid(Player) ? Player->GetHealthComponent() : nullptr;
	const bool bFullHealth = Health != nullptr && Health->IsFullHealth();
	const bool bLowHealth = Health != nullptr && Health->bIsLowHealthActive;
	// The inventory's curse test: the player holds a meta-modifier of the curse type.
	bool bCursed = false;
	if (IsValid(Player))
	{
		TArray<UMetaModifierComponent*> Curses;
		Player->GetMetaModifiersOfType(EMetaModifierType::Curse, Curses);
		bCursed = !Curses.IsEmpty();
	}

	// Works on a local list, so the pickup's modifiers count towards this figure without being
	// attached to the gun. The list passed in may hold null entries, hence the null checks in both
	// loops.
	TArray<UMetaModifierComponent*> Modifiers;
	GetComponents(Modifiers);
	if (PickupMetaModifiers != nullptr)
	{
		Modifiers.Append(*PickupMetaModifiers);
	}
	// The whole product has to be known before the damage loop starts, since each positive weapon
	// mod is scaled by all of it and not just by its own share. With a factor of 1.5, two such
	// mods raise the damage by 1.5 * 1.5 = 2.25.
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
		if (Modifier == nullptr || !const_cast<UMetaModifierComponent*>(Modifier)->CheckOwnerConditions(const_cast<APlayerCharacter*>(Player), false))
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

// Multiplies the barrel's spawn count by the pattern's bullet count, after the upgrade's count is
// added to the latter. A barrel of 2, a pattern of 3 and an upgrade of +1 give 2 * (1 + 3) = 8.
// Without a valid pattern the upgrade's count has no effect and the barrel's number stands.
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
	// The upgrade's pattern wins over the one passed in; an unset class, or one that is no bullet
	// pattern, falls back to the argument.
	if (PatternClass == nullptr || !PatternClass->IsChildOf(UBulletPatternType::StaticClass()))
	{
		PatternClass = GunPatternClass;
	}
	if (PatternClass != nullptr && PatternClass->IsChildOf(UBulletPatternType::StaticClass()))
	{
		BulletsPerShot *= Upgrades.BulletPatternModifier.BulletCount + GetDefault<UBulletPatternType>(PatternClass)->BulletCount;
	}
	// The upgrade's count may be negative and push the product below zero, so it is floored at no
	// bullets.
	return FMath::Max(0, BulletsPerShot);
}

float AModularGun::GetPeakFireRate() const
{
	const UGunFiringBehavior* Behavior = GetUsedFiringBehavior();
	// With no behavior to ask, the frame rate ceiling stands in as the bound, in effect one shot
	// per frame.
	return IsValid(Behavior) ? FMath::Max(0.f, Behavior->GetPeakFireRate()) : UGunFiringBehavior::MostFramesPerSecond;
}

// Bounds how many separate hits one shot can land. A result of 0 means that no bound can be given,
// not that nothing hits, so callers must test for it before using the number. A class that is no
// bullet type also answers 0.
int32 AModularGun::GetMostHitsOfShotWith(UClass* BulletClass, UClass* PatternClass, int32 ExtraEntries) const
{
	if (BulletClass == nullptr || !BulletClass->IsChildOf(UBulletType::StaticClass()))
	{
		return 0;
	}
	const FBulletSpawnData& Data = GetDefault<UBulletType>(BulletClass)->SpawnData;
	const FGunUpgrades& Upgrades = ActiveUpgrades;
	// Whatever reaches targets beyond the bullet's own path breaks the bound: a blast radius, any
	// of the explode flags, a spawned actor or an extra proficiency bullet. The bullet's radius
	// and the upgrade's are added before the test, as either may supply it.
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
	// Each allowance is floored by itself, so a negative piercing total cannot eat into the
	// bounces: piercing -2 and bounce 3 still make 1 + 0 + 3 = 4 targets.
	const int32 TargetsPerBullet = 1 + FMath::Max(0, Data.Piercing + Upgrades.Piercing) + FMath::Max(0, Data.Bounce + Upgrades.Bounce);
	// Three bullets, four targets each and two damage entries bound the shot at 3 * 4 * 2 = 24
	// hits. The outer floor of 1 keeps a bounded shot from returning 0, which is reserved for the
	// unbounded case.
	return FMath::Max(1, GetBulletsPerShot(PatternClass) * TargetsPerBullet * FMath::Max(1, Entries));
}

// Takes the largest bound among the gun's own bullet and the pattern's elements, not their sum,
// because each element is a shot of its own. An unbounded one settles the answer: bounds of 4, 6
// and 0 give 0, not 6.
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
			// An element that leaves its bullet or pattern unset is measured with the gun's own.
			UClass* ElementBullet = Element.Bullet.Get() != nullptr ? Element.Bullet.Get() : Bullet.Get();
			UClass* ElementPattern = Element.BulletPattern.Get() != nullptr ? Element.BulletPattern.Get() : BulletPattern.Get();
			const int32 ElementMost = GetMostHitsOfShotWith(ElementBullet, ElementPattern, ExtraEntries);
			Most = ElementMost == 0 ? 0 : FMath::Max(Most, ElementMost);
		}
	}
	return Most;
}

// Bounds a single hit of the given damage type; a negative result means no bound exists, while 0
// means no positive damage of that type was found. The active upgrades alone remain a candidate,
// so a pending upgrade that lowers damage does not lower the bound.
float AModularGun::GetMostDamageOfOneHit(const UClass* DamageType) const
{
	float Most = GetMostDamageOfOneHitWith(ActiveUpgrades, DamageType);
	// A timed upgrade starts with the shot that finds it pending, on each machine in its own frame.
	for (const FTimedGunUpgrades& Pending : PendingTimedUpgrades)
	{
		if (Most < 0.f)
		{
			break;
		}
		// Each pending upgrade is tried on a fresh copy of the active ones, so they do not pile up
		// on each other and ActiveUpgrades stays untouched.
		FGunUpgrades With = ActiveUpgrades;
		With += Pending.Upgrades;
		const float MostWith = GetMostDamageOfOneHitWith(With, DamageType);
		Most = MostWith < 0.f ? MostWith : FMath::Max(Most, MostWith);
	}
	return Most;
}

float AModularGun::GetMostDamageOfOneHitWith(const FGunUpgrades& Upgrades, const UClass* DamageType) const
{
	const ACorvainCharacter* Character = CachedOwnerCharacter;
	float Multiplier = IsValid(Character) ? Character->GetMostDamageMultiplier(this) : 1.f;
	for (UActorComponent* Component : GetComponents())
	{
		if (const UGunComponent* Part = Cast<UGunComponent>(Component))
		{
			Multiplier *= Part->GetDamageMultiplier();
		}
	}
	// The floor keeps M positive, so a zero or negative multiplier cannot flip the sign of an
	// entry when GetMostDamageOfBullet applies it.
	const float M = FMath::Max(1e-8f, Multiplier * Upgrades.DamageModifier);
	bool bUnbounded = SpawnsBulletsOfItsOwn(Upgrades.BulletPattern.Get()) || SpawnsBulletsOfItsOwn(BulletPattern.Get());
	float Most = 0.f;
	// The current, the original and the upgrade's class are all measured, because
	// UpdateBarrelAndBulletTypes swaps Bullet between them as upgrades come and go. Unset classes
	// contribute 0.
	for (UClass* BulletClass : {Bullet.Get(), OriginalBulletType.Get(), Upgrades.BulletType.Get()})
	{
		Most = FMath::Max(Most, GetMostDamageOfBullet(BulletClass, Upgrades, M, DamageType, bUnbounded));
	}
	if (const UPatternFire* Pattern = Cast<UPatternFire>(GetUsedFiringBehavior()))
	{
		for (const FPatternFireElement& Element : Pattern->Patterns)
		{
			bUnbounded |= SpawnsBulletsOfItsOwn(Element.BulletPattern.Get());
			Most = FMath::Max(Most, GetMostDamageOfBullet(Element.Bullet.Get(), Upgrades, M, DamageType, bUnbounded));
		}
	}
	// The proficiency bullets leave with their class's own damage.
	UClass* Extra = Upgrades.ProficiencyBullet.Get();
	if (Extra != nullptr && Extra->IsChildOf(UBulletType::StaticClass()))
	{
		const FBulletSpawnData& Data = GetDefault<UBulletType>(Extra)->SpawnData;
		bUnbounded |= SpawnsBulletsOfItsOwn(Upgrades.ProficiencyBulletPattern.Get()) || Data.BulletActor.Get() != nullptr;
		for (const FBulletDamage& Entry : Data.Damage)
		{
			if (DealsType(Entry, DamageType))
			{
				// Neither M nor the upgrade's delta enters here; only the class's own multiplier
				// and growth do.
				Most = FMath::Max(Most, Entry.Damage * FMath::Max(0.f, Data.DamageMultiplier) * MostGrowthOf(Data.SizeDamageModifier));
			}
		}
	}
	// The flag overrides any figure found above, since a maximum over the known bullets says
	// nothing about damage from spawned ones.
	return bUnbounded ? -1.f : Most;
}

float AModularGun::GetMostDamageOfBullet(UClass* BulletClass, const FGunUpgrades& Upgrades, float M, const UClass* DamageType, bool& bOutUnbounded) const
{
	if (BulletClass == nullptr || !BulletClass->IsChildOf(UBulletType::StaticClass()))
	{
		return 0.f;
	}
	const FBulletSpawnData& Data = GetDefault<UBulletType>(BulletClass)->SpawnData;
	bOutUnbounded |= Data.BulletActor.Get() != nullptr;
	// The barrel scales each entry by M (and adds the upgrade's delta); the hit scales it by M again.
	float MostEntry = 0.f;
	// Keeps the largest single entry over all lists instead of adding them up, as the bound is for
	// one hit. The delta goes in before the second scaling by M, so it is scaled once as well.
	const auto Consider = [&](const TArray<FBulletDamage>& Entries) {
		for (const FBulletDamage& Entry : Entries)
		{
			if (DealsType(Entry, DamageType))
			{
				MostEntry = FMath::Max(MostEntry, FMath::Max(0.f, M * Entry.Damage + Upgrades.DamageDelta));
			}
		}
	};
	Consider(Data.Damage);
	Consider(AdditionalBulletDamage);
	Consider(Upgrades.DamageList);
	if (const UChargeShot* Charge = Cast<UChargeShot>(GetUsedFiringBehavior()))
	{
		Consider({Charge->ChargedBulletDamage});
	}
	// Copied before the upgrade's modifiers are appended, as Data refers to the class default
	// object that all bullets of the class share.
	TArray<FBulletSizeDamageModifier> Growth = Data.SizeDamageModifier;
	Growth.Append(Upgrades.SizeDamageModifier);
	const int32 Pierces = FMath::Max(0, Data.Piercing + Upgrades.Piercing);
	// A multiplier above 1 makes the last pierced target take the most, so it is raised to the
	// number of pierces; at 1 or below the first hit is already the strongest and the factor is 1.
	const float PierceGrowth = Data.PiercedDamageMultiplier > 1.f ? FMath::Pow(Data.PiercedDamageMultiplier, static_cast<float>(Pierces)) : 1.f;
	float Blast = FMath::Max(1.f, Data.ExplodeDamageMultiplier);
	if (const ACorvainCharacter* Character = CachedOwnerCharacter; IsValid(Character))
	{
		for (const UMetaModifierComponent* Modifier : Character->GetMetaModifiers())
		{
			if (IsValid(Modifier) && Modifier->BulletsExplodeUponDeath)
			{
				Blast = FMath::Max(Blast, Modifier->BulletsExplodeUponDeathDamageMultiplier);
			}
		}
	}
	// With M 2, an entry of 10 and a delta of 3, MostEntry is 23 and the second scaling makes 46.
	// A growth of 1.5 gives 69, two pierces at 1.2 give 69 * 1.44 = 99.36, and a blast factor of 1
	// leaves it there.
	return MostEntry * M * FMath::Max(0.f, MostGrowthOf(Growth)) * PierceGrowth * Blast;
}
