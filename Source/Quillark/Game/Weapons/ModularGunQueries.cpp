// The modular gun's queries: firing, muzzle, aim and clip display.
#include "Game/Weapons/ModularGun.h"

#include "Components/SkeletalMeshComponent.h"
#include "Game/Bullets/BulletPatternType.h"
#include "Game/Bullets/BulletType.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/FiringBehaviors/GunFiringBehavior.h"
#include "Game/Weapons/GunBarrel.h"
#include "Game/Weapons/GunClip.h"

// The request flag counts by itself, so a gun without a firing behavior can still report that it
// is firing.
bool AModularGun::IsCurrentlyFiring_Implementation() const
{
	return (IsValid(FiringBehavior) && FiringBehavior->IsCurrentlyFiring()) || bFiringRequested;
}

FVector AModularGun::GetBulletOutLocation_Implementation() const
{
	// The socket is used only when visuals count and a mesh asset is set; otherwise the root
	// component's position serves as the muzzle, and the world origin if there is no root.
	if (!bIgnoreVisuals && GunMesh->GetSkeletalMeshAsset() != nullptr)
	{
		return GunMesh->GetSocketLocation(TEXT("Muzzle"));
	}
	const USceneComponent* Root = GetRootComponent();
	return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
}

FRotator AModularGun::GetAimDir_Implementation() const
{
	const ACorvainCharacter* Character = CachedOwnerCharacter;
	// Raw aim comes straight from the character and so does not depend on how the gun is turned;
	// without a valid owner the gun's own rotation is used.
	if (bUseRawAimDirForShooting && IsValid(Character))
	{
		return Character->GetAimDirRot();
	}
	const USceneComponent* Root = GetRootComponent();
	return Root != nullptr ? Root->GetComponentRotation() : FRotator::ZeroRotator;
}

bool AModularGun::IsCurrentlyReloading_Implementation() const
{
	return IsValid(Clip) && Clip->IsReloading();
}

float AModularGun::GetClipDisplayNumber_Implementation() const
{
	return IsValid(Clip) ? Clip->GetHudDisplayNumber() : 0.f;
}

float AModularGun::GetClipDisplayPercentage_Implementation() const
{
	return IsValid(Clip) ? Clip->GetHudDisplayPercent() : 0.f;
}

float AModularGun::GetReloadTimeRemaining_Implementation() const
{
	return IsValid(Clip) ? Clip->GetReloadTime() : 0.f;
}

// Adds up the spread of every gun component. The lock-on state is read once up front, so all parts
// answer for the same state.
FVector2D AModularGun::GetCurrentSpread_Implementation() const
{
	const bool bLockedOn = IsOwnerLockedOn();
	FVector2D Spread = FVector2D::ZeroVector;
	for (UActorComponent* Component : GetComponents())
	{
		if (const UGunComponent* Part = Cast<UGunComponent>(Component))
		{
			Spread += Part->GetCurrentSpread(bLockedOn);
		}
	}
	return Spread;
}

// Estimates how far the bullet travels over its lifetime. A positive MaxDistance settles it
// without regard to speed; otherwise speed, cap and acceleration are taken with the active
// upgrades applied. Without a valid bullet class the range is 0.
float AModularGun::GetEstimatedBulletRange_Implementation() const
{
	UClass* BulletClass = Bullet.Get();
	if (BulletClass == nullptr || !BulletClass->IsChildOf(UBulletType::StaticClass()))
	{
		return 0.f;
	}
	const FBulletSpawnData& Data = GetDefault<UBulletType>(BulletClass)->SpawnData;
	if (Data.MaxDistance > 0.f)
	{
		return Data.MaxDistance;
	}
	const FGunUpgrades& Upgrades = ActiveUpgrades;
	const float Time = Data.MaxLifeTime;
	const float MaxSpeed = FMath::Max(0.f, Upgrades.BulletMaxSpeedModifier * Data.MaxSpeed + Upgrades.BulletMaxSpeedDelta);
	float Speed = Upgrades.BulletSpeedModifier * Data.Speed + Upgrades.BulletSpeedDelta;
	// A cap of 0 or less means no cap, so the starting speed is clamped only by a positive one.
	if (MaxSpeed > 0.f)
	{
		Speed = FMath::Min(Speed, MaxSpeed);
	}
	const float Acceleration = Upgrades.Acceleration + Data.Acceleration;
	// Returning here also keeps the division by Acceleration further down from ever seeing zero.
	if (Acceleration == 0.f)
	{
		return Time * Speed;
	}
	if (MaxSpeed <= 0.f)
	{
		return Time * Speed + 0.5f * Acceleration * Time * Time;
	}
	// Capped: accelerate until the cap (or for the whole life), then cruise at the cap; a
	// deceleration runs until the bullet would stop.
	const float Target = Acceleration > 0.f ? MaxSpeed : 0.f;
	// The clamp covers a bullet already at its cap (0, all cruise) and one that never reaches it
	// (the whole life). Speed 1000, cap 2000, acceleration 500 and life 4 give 2 seconds: the ramp
	// covers 3000, the cruise 2000 * 2 = 4000, in total 7000. With acceleration -500 it stops
	// after 2 seconds and 1000 units.
	const float TimeToTarget = FMath::Clamp((Target - Speed) / Acceleration, 0.f, Time);
	const float Ramp = Speed * TimeToTarget + 0.5f * Acceleration * TimeToTarget * TimeToTarget;
	return Ramp + (Acceleration > 0.f ? MaxSpeed * (Time - TimeToTarget) : 0.f);
}

float AModularGun::HUDGetBulletDamageMultiplier() const
{
	const ACorvainCharacter* Character = CachedOwnerCharacter;
	// An owner on its way out counts as no owner, which leaves only the upgrade's modifier in the
	// displayed figure.
	const bool bOwner = IsValid(Character) && !Character->IsActorBeingDestroyed();
	const float OwnerMultiplier = bOwner ? Character->GetDamageMultiplier(const_cast<AModularGun*>(this)) : 1.f;
	return OwnerMultiplier * ActiveUpgrades.DamageModifier;
}

float AModularGun::HUDGetBulletDamageDelta() const { return ActiveUpgrades.DamageDelta; }
float AModularGun::HUDGetBulletSpeedMultiplier() const { return ActiveUpgrades.BulletSpeedModifier; }
float AModularGun::HUDGetBulletSpeedDelta() const { return ActiveUpgrades.BulletSpeedDelta; }
float AModularGun::HUDGetBulletSizeMultiplier() const { return ActiveUpgrades.BulletSizeModifier; }
float AModularGun::HUDGetBulletSizeDelta() const { return ActiveUpgrades.BulletSizeDelta; }
float AModularGun::HUDGetDamageRadius() const { return ActiveUpgrades.DamageRadius; }
int32 AModularGun::HUDGetPiercing() const { return ActiveUpgrades.Piercing; }
float AModularGun::HUDGetFireRateModifier() const { return GetFireRateModifier(); }

void AModularGun::UpdateUpgrades(float DeltaSeconds)
{
	// The base update runs first, and the barrel and bullet types are then picked from the
	// upgrades as it leaves them.
	Super::UpdateUpgrades(DeltaSeconds);
	UpdateBarrelAndBulletTypes();
}

// Matches the barrel and the bullet class to the active upgrades. The barrel is swapped only with
// authority, while the bullet class is set on each machine that runs this. When an upgrade names
// no valid type, the remembered original returns; with none remembered nothing changes.
void AModularGun::UpdateBarrelAndBulletTypes()
{
	if (HasAuthority())
	{
		UClass* Wanted = ActiveUpgrades.BarrelType.Get();
		if (Wanted == nullptr || !Wanted->IsChildOf(UGunBarrel::StaticClass()))
		{
			Wanted = OriginalBarrelType.Get();
		}
		UClass* Current = IsValid(Barrel) ? Barrel->GetClass() : nullptr;
		if (Wanted != nullptr && Wanted != Current)
		{
			// Remembered at the first swap only, while the slot still holds the old barrel. A
			// second upgrade on top of the first therefore does not replace the type to return to.
			if (OriginalBarrelType.Get() == nullptr)
			{
				OriginalBarrelType = Current;
			}
			// Its begin play merges the old barrel into it and takes the slot.
			UGunBarrel* NewBarrel = NewObject<UGunBarrel>(this, Wanted);
			NewBarrel->RegisterComponent();
		}
	}
	UClass* WantedBullet = ActiveUpgrades.BulletType.Get();
	if (WantedBullet == nullptr || !WantedBullet->IsChildOf(UBulletType::StaticClass()))
	{
		WantedBullet = OriginalBulletType.Get();
	}
	if (WantedBullet == nullptr || Bullet.Get() == WantedBullet)
	{
		return;
	}
	// Must come before Bullet is overwritten below, or the class to go back to would be lost.
	if (OriginalBulletType.Get() == nullptr)
	{
		UClass* CurrentBullet = Bullet.Get();
		OriginalBulletType = (CurrentBullet != nullptr && CurrentBullet->IsChildOf(UBulletType::StaticClass())) ? CurrentBullet : nullptr;
	}
	Bullet = WantedBullet;
}
