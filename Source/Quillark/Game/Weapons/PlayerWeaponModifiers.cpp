// The player weapon's modifiers of bullets, fire rate and damage.
#include "Game/Weapons/PlayerWeapon.h"

#include "Components/SkeletalMeshComponent.h"
#include "Curves/CurveFloat.h"
#include "EffectContainer.h"
#include "Game/Bullets/BulletSpawnData.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/GunComponent.h"
#include "GameFramework/DamageType.h"

namespace
{
	// Floors the bullet's speed, its damage factor and the fire rate, so that none of them reaches
	// zero or turns negative.
	constexpr float MinSpeedFactor = 1e-8f;
	constexpr float MinSizeFactor = 1e-4f;
	// A meta-modifier's multiplier or additive this small counts as absent.
	constexpr float AbsentModifierThreshold = 1e-4f;

	// Null, an object of another class and a component under destruction all come back as null, so
	// callers need only one test.
	const UMetaModifierComponent* AsLiveModifier(const UObject* Object)
	{
		const UMetaModifierComponent* Modifier = Cast<UMetaModifierComponent>(Object);
		return IsValid(Modifier) && !Modifier->IsBeingDestroyed() ? Modifier : nullptr;
	}

	// Allocation-free: the weapon's own parts, by the actor's component list.
	float GetComponentDamageFactor(const AActor& Weapon)
	{
		// The parts multiply together: 1.2 and 1.5 give 1.8. Without parts the factor stays 1 and
		// changes nothing.
		float Factor = 1.f;
		for (const UActorComponent* Component : Weapon.GetComponents())
		{
			if (const UGunComponent* Part = Cast<UGunComponent>(Component))
			{
				Factor *= Part->GetDamageMultiplier();
			}
		}
		return Factor;
	}

	void ApplyUpgradesToBullet(const FGunUpgrades& U, float ComponentFactor, FBulletSpawnData& SpawnData)
	{
		// The modifier applies before the delta, and the floor comes last: speed 1000 with
		// modifier 1.5 and delta -200 becomes 1300. Maximum speed and collision radius follow the
		// same pattern with their own floors.
		SpawnData.Speed = FMath::Max(U.BulletSpeedModifier * SpawnData.Speed + U.BulletSpeedDelta, MinSpeedFactor);
		SpawnData.MaxSpeed = FMath::Max(U.BulletMaxSpeedModifier * SpawnData.MaxSpeed + U.BulletMaxSpeedDelta, 0.f);
		SpawnData.CollisionRadius = FMath::Max(SpawnData.CollisionRadius * U.BulletSizeModifier + U.BulletSizeDelta, MinSizeFactor);
		// The delta is added equally on all three axes. A negative one shrinks the collision
		// radius above but leaves the mesh alone: scale 1 with modifier 2 becomes 2.5 for delta
		// 0.5, and 2 for delta -0.5.
		SpawnData.MeshScale = SpawnData.MeshScale * FMath::Max(U.BulletSizeModifier, MinSizeFactor) + FVector(FMath::Max(U.BulletSizeDelta, 0.f));
		SpawnData.Piercing = FMath::Max(SpawnData.Piercing + U.Piercing, 0);
		SpawnData.Bounce = FMath::Max(SpawnData.Bounce + U.Bounce, 0);
		SpawnData.TargetTrackingTurnSpeed = FMath::Max(SpawnData.TargetTrackingTurnSpeed + U.TargetTrackingTurnSpeed, 0.f);
		SpawnData.DamageRadius = FMath::Max(SpawnData.DamageRadius + U.DamageRadius, 0.f);
		SpawnData.Gravity += U.Gravity;
		SpawnData.Acceleration += U.Acceleration;
		// Appended before the DamageDelta loop at the end, so that entries brought by upgrades
		// receive the delta too.
		SpawnData.Damage.Append(U.DamageList);
		SpawnData.SizeDamageModifier.Append(U.SizeDamageModifier);
		// Only the new factor is floored; it then scales whatever multiplier the description
		// already carried.
		SpawnData.DamageMultiplier *= FMath::Max(ComponentFactor * U.DamageModifier, MinSpeedFactor);
		if (U.OverwriteBulletColor)
		{
			SpawnData.Color = FLinearColor(U.BulletColor);
		}
		const UClass* EffectClass = AEffectContainer::StaticClass();
		// An override counts only if it is set and derives from AEffectContainer; otherwise the
		// bullet keeps the effect it had. The muzzle and fizzle effects follow the same rule.
		if (U.CollisionEffectOverride.Get() != nullptr && U.CollisionEffectOverride->IsChildOf(EffectClass))
		{
			SpawnData.CollisionEffect = U.CollisionEffectOverride;
		}
		if (U.MuzzleEffectOverride.Get() != nullptr && U.MuzzleEffectOverride->IsChildOf(EffectClass))
		{
			SpawnData.MuzzleEffect = U.MuzzleEffectOverride;
		}
		if (U.FizzleEffectOverride.Get() != nullptr && U.FizzleEffectOverride->IsChildOf(EffectClass))
		{
			SpawnData.FizzleEffect = U.FizzleEffectOverride;
		}
		// Disabled here means that the upgrades have no say: they can change the tracking mode but
		// not switch it off.
		if (U.TargetTrackingMode != EBulletTargetTrackingMode::Disabled)
		{
			SpawnData.TargetTrackingMode = U.TargetTrackingMode;
		}
		if (U.DamageDelta != 0.f)
		{
			// The delta goes to each entry rather than to the total, so a delta of 5 on two
			// entries adds 10. An entry of 10 with delta -15 stops at 0.
			for (FBulletDamage& Entry : SpawnData.Damage)
			{
				Entry.Damage = FMath::Max(Entry.Damage + U.DamageDelta, 0.f);
			}
		}
	}

	// A live modifier's damage class with its multiplier f; modifiers without a damage class, with
	// a class that is no damage type or with f = 0 contribute nothing to any entry.
	struct FDamageTypeFactor
	{
		// The raw pointer is held only while ApplyDamageTypeMultipliers runs; the list of factors
		// is local to it.
		const UClass* DamageClass;
		float Multiplier;
	};

	// Each typed entry's damage is multiplied by 1 + the sum of (f - 1) over the live modifiers
	// that name its type or a base of it. The factors are gathered once, not per entry.
	void ApplyDamageTypeMultipliers(const UMetaModifierConnectionComponent& Connection, FBulletSpawnData& SpawnData)
	{
		// Up to 16 factors fit in the array itself; more than that move it to the heap, which
		// costs time but drops none.
		TArray<FDamageTypeFactor, TInlineAllocator<16>> Factors;
		const UClass* DamageTypeBase = UDamageType::StaticClass();
		for (const UMetaModifierBaseComponent* Base : Connection.ConnectedMetaModifiers)
		{
			const UMetaModifierComponent* Modifier = AsLiveModifier(Base);
			const UClass* ModifierClass = Modifier != nullptr ? Modifier->BulletDamageTypeMultiplierClass.Get() : nullptr;
			if (ModifierClass != nullptr && Modifier->BulletDamageTypeMultiplier != 0.f && ModifierClass->IsChildOf(DamageTypeBase))
			{
				Factors.Add({ModifierClass, Modifier->BulletDamageTypeMultiplier});
			}
		}
		if (Factors.Num() == 0)
		{
			return;
		}
		const UClass* CorvainDamageType = UCorvainDamageType::StaticClass();
		for (FBulletDamage& Entry : SpawnData.Damage)
		{
			const UClass* DamageType = Entry.DamageType.Get();
			// Entries without a type, or with one outside UCorvainDamageType, keep their damage
			// even if a modifier names a base they share.
			if (DamageType == nullptr || !DamageType->IsChildOf(CorvainDamageType))
			{
				continue;
			}
			float Multiplier = 1.f;
			for (const FDamageTypeFactor& Factor : Factors)
			{
				if (DamageType->IsChildOf(Factor.DamageClass))
				{
					// Bonuses add up instead of compounding: factors 1.5 and 1.5 give 2, not 2.25,
					// and 1.5 with 0.8 gives 1.3, which turns 10 damage into 13.
					Multiplier += Factor.Multiplier - 1.f;
				}
			}
			Entry.Damage *= Multiplier;
		}
	}

	// Each matching modifier overwrites all four values, so with several of them the last in the
	// list decides the effect, radius and multiplier together. With none, the description stays as
	// it was.
	void ApplyExplodeOnDeath(const TArray<UMetaModifierComponent*>& Modifiers, FBulletSpawnData& SpawnData)
	{
		for (const UMetaModifierComponent* Modifier : Modifiers)
		{
			if (IsValid(Modifier) && Modifier->BulletsExplodeUponDeath)
			{
				SpawnData.bExplodeOnDeath = true;
				SpawnData.ExplodeVfx = Modifier->BulletsExplodeUponDeathVfx;
				SpawnData.ExplosionDamageRadius = Modifier->BulletsExplodeUponDeathRadius;
				SpawnData.ExplodeDamageMultiplier = Modifier->BulletsExplodeUponDeathDamageMultiplier;
			}
		}
	}
}

// Works in layers, each building on the one before: the parent's description, the upgrades, the
// owner's meta-modifiers and finally the script override. A live owner is needed for the damage
// factor, the lock-on and the meta-modifiers; without one the upgrades and the parts' factor still
// apply.
void APlayerWeapon::SetupBulletSpawnData(FBulletSpawnData& SpawnData) const
{
	Super::SetupBulletSpawnData(SpawnData);

	float ComponentFactor = GetComponentDamageFactor(*this);
	const bool bOwnerLive = IsValid(CachedOwnerCharacter);
	// Cleared first, so a bullet without a live owner counts as not locked on, whatever the
	// description held before.
	SpawnData.bIsLockedOn = false;
	if (bOwnerLive)
	{
		ComponentFactor *= CachedOwnerCharacter->GetDamageMultiplier(this);
		// The player's own lock-on without a search through its components; other characters are searched.
		const APlayerCharacter* Player = Cast<APlayerCharacter>(CachedOwnerCharacter);
		const ULockOnComponent* LockOn = Player != nullptr ? Player->LockOnComponent
			: CachedOwnerCharacter->FindComponentByClass<ULockOnComponent>();
		SpawnData.bIsLockedOn = IsValid(LockOn) && LockOn->IsLockedOnToTarget();
	}

	ApplyUpgradesToBullet(ActiveUpgrades, ComponentFactor, SpawnData);

	if (bOwnerLive)
	{
		// Must follow the upgrades, so that their added entries and DamageDelta are multiplied as
		// well: damage 10 with delta 5 and a type factor of 2 becomes 30, not 25.
		ApplyDamageTypeMultipliers(*CachedOwnerCharacter->GetMetaModifierConnection(), SpawnData);
		ApplyExplodeOnDeath(CachedOwnerCharacter->MetaModifiersInternal, SpawnData);
	}
	SpawnData.Priority = 1;
	// Content's last word; without a script for it the call would only copy the description
	// there and back, which is most of a bullet's cost.
	static const FName OverrideName(TEXT("SetupBulletSpawnData_Override"));
	if (GetClass()->FindScriptOverride(OverrideName) != nullptr)
	{
		SetupBulletSpawnData_Override(SpawnData);
	}
}

// Base 1 with modifier 1.5 and delta 0.5 gives 2, and a meta-modifier of 2 then doubles it to 4.
// The floor is applied before the meta-modifiers, which count only for a player character.
float APlayerWeapon::GetFireRateModifier_Implementation() const
{
	const bool bOwnerLive = IsValid(CachedOwnerCharacter);
	const float Base = bOwnerLive ? CachedOwnerCharacter->GetFireRateModifier() : 1.f;
	float Rate = FMath::Max(Base * ActiveUpgrades.FireRateModifier + ActiveUpgrades.FireRateDelta, MinSpeedFactor);
	if (bOwnerLive && CachedOwnerCharacter->IsA<APlayerCharacter>())
	{
		for (const UMetaModifierComponent* Modifier : CachedOwnerCharacter->MetaModifiersInternal)
		{
			// A multiplier of about zero means that none is set; multiplying by it would bring the
			// rate down to almost nothing.
			if (IsValid(Modifier) && FMath::Abs(Modifier->WeaponFireRateMultiplier) > AbsentModifierThreshold)
			{
				Rate *= Modifier->WeaponFireRateMultiplier;
			}
		}
	}
	return Rate;
}

float APlayerWeapon::ApplyDamageModifiers_Implementation(float Damage) const
{
	const float OwnerFactor = IsValid(CachedOwnerCharacter) ? CachedOwnerCharacter->GetDamageMultiplier(this) : 1.f;
	// The delta is added last and is not scaled: damage 10 with modifier 1.5, owner factor 2 and
	// delta 5 gives 35.
	return Damage * ActiveUpgrades.DamageModifier * OwnerFactor + ActiveUpgrades.DamageDelta;
}

float APlayerWeapon::ModifyCooldown(float Cooldown) const
{
	if (IsValid(CachedOwnerCharacter) && CachedOwnerCharacter->IsA<APlayerCharacter>())
	{
		for (const UMetaModifierComponent* Modifier : CachedOwnerCharacter->MetaModifiersInternal)
		{
			if (!IsValid(Modifier) || FMath::Abs(Modifier->WeaponCooldownAdditive) <= AbsentModifierThreshold)
			{
				continue;
			}
			// A modifier without a tag applies to every weapon; one with a tag needs the same tag
			// on this weapon actor.
			if (!Modifier->WeaponCooldownTag.IsNone() && !ActorHasTag(Modifier->WeaponCooldownTag))
			{
				continue;
			}
			Cooldown += Modifier->WeaponCooldownAdditive;
		}
	}
	// Clamped once, after the whole sum, so the order of the modifiers does not matter: 0.4 with
	// -0.5 and +0.3 gives 0.2, where clamping at each step would give 0.3.
	return FMath::Max(Cooldown, 0.f);
}

// Without a player character as owner the level is 0, which GetProficiencyWeaponModifier then uses
// for its curve lookup.
int32 APlayerWeapon::GetProficiencyLevel() const
{
	const APlayerCharacter* Player = Cast<APlayerCharacter>(CachedOwnerCharacter);
	return Player != nullptr ? Player->ProficiencyComponent->Level : 0;
}

float APlayerWeapon::GetProficiencyWeaponModifier(float ProficiencyLevel) const
{
	if (!IsValid(ProficiencyWeaponModifier))
	{
		return 1.f;
	}
	// A level below 0, or not a number, means the player's current level.
	if (!(ProficiencyLevel >= 0.f))
	{
		// The negated test is what lets NaN in here: every ordered comparison with NaN is false,
		// so a plain "less than 0" would send it on to the curve.
		ProficiencyLevel = static_cast<float>(GetProficiencyLevel());
	}
	// The cap means proficiency can lower the value but not raise it above 1: a curve value of 0.8
	// stays, 1.3 becomes 1.
	return FMath::Min(ProficiencyWeaponModifier->GetFloatValue(ProficiencyLevel), 1.f);
}

float APlayerWeapon::GetWeaponPower_Implementation(const APlayerCharacter* Player) const
{
	return CalculateWeaponPower(Player, SpawnArgs, nullptr);
}

FRotator APlayerWeapon::GetAimDir_Implementation() const
{
	return CachedOwnerCharacter != nullptr ? CachedOwnerCharacter->GetAimDirRot() : Super::GetAimDir_Implementation();
}
