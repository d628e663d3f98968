/*
 * Drives one beam from the gun's state. BeginPlay spawns it, each shot rewrites its parameters
 * from the settings and upgrades, and the tick switches it on, places it or thins it out. Without
 * a gun or a manager at BeginPlay, Beam stays null and later shots and ticks leave it alone.
 */
#include "Game/Weapons/BeamBarrel.h"

#include "Game/Bullets/BeamInstance.h"
#include "Game/Bullets/BeamManager.h"
#include "Game/Weapons/BeamComponent.h"
#include "Game/Weapons/ModularGun.h"

UBeamBarrel::UBeamBarrel()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
}

void UBeamBarrel::BeginPlay()
{
	Super::BeginPlay();
	ABeamManager* Manager = ABeamManager::Get(this);
	if (!IsValid(OwnerGun) || Manager == nullptr)
	{
		return;
	}
	BeamSettings.FillDamageOrigin(OwnerGun);
	Beam = Manager->SpawnBeam(OwnerGun, BeamSettings);
	// The barrel places the beam before the manager moves it.
	Manager->AddTickPrerequisiteComponent(this);
}

void UBeamBarrel::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (IsValid(Beam))
	{
		Beam->Destroy();
	}
	Beam = nullptr;
	StopMuzzle();
	Super::EndPlay(EndPlayReason);
}

void UBeamBarrel::FireBullets(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection, float DamageMultiplier, bool bIsLockedOn)
{
	if (Beam == nullptr || !IsValid(OwnerGun))
	{
		return;
	}
	FBeamSpawnParameters& Params = Beam->BeamParams;
	// Starting from the plain settings keeps upgrades from piling up shot after shot. The copy
	// also replaces the instigator, origin and direction, which the tick fills in again.
	Params = BeamSettings;
	const FGunUpgrades& Upgrades = OwnerGun->GetActiveUpgrades();
	Params.CollisionRadius = FMath::Max(Params.CollisionRadius * Upgrades.BulletSizeModifier + Upgrades.BulletSizeDelta, 0.0001f);
	Params.Piercing = FMath::Max(Params.Piercing + Upgrades.Piercing, 0);
	Params.DamageRadius = FMath::Max(Params.DamageRadius + Upgrades.DamageRadius, 0.f);
	Params.Damage.Append(OwnerGun->AdditionalBulletDamage);
	Params.Damage.Append(Upgrades.DamageList);
	Params.FiringEventId = OwnerGun->GetFiringEventId();
	const float Multiplier = FMath::Max(DamageMultiplier * Upgrades.DamageModifier, 1e-8f);
	// Runs after both Append calls, so added entries are scaled too. The factor comes before the
	// flat delta: with 1.5 and 2, an entry of 10 becomes 17; a negative result becomes 0.
	if (Multiplier != 1.f || Upgrades.DamageDelta != 0.f)
	{
		for (FBulletDamage& Entry : Params.Damage)
		{
			Entry.Damage = FMath::Max(Multiplier * Entry.Damage + Upgrades.DamageDelta, 0.f);
		}
	}
}

void UBeamBarrel::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (Beam == nullptr)
	{
		return;
	}
	const bool bGunLive = IsValid(OwnerGun);
	// The gun may get its owner after BeginPlay, so an empty instigator is looked up again on each
	// tick.
	if (!Beam->BeamParams.InstigatorActor.IsValid() && bGunLive && OwnerGun->GetOwner() != nullptr)
	{
		Beam->BeamParams.InstigatorActor = OwnerGun->GetOwner();
	}
	if (bGunLive && OwnerGun->IsCurrentlyFiring())
	{
		Beam->BeamParams.CollisionRadius = BeamSettings.CollisionRadius;
		Beam->SetActive(true);
		UpdateMuzzle(OwnerGun->GetBulletOutLocation(), OwnerGun->GetAimDir());
	}
	else
	{
		StopMuzzle();
		FadeOut(DeltaTime);
	}
	// A beam that is still thinning out stays active, so it goes on following the muzzle below.
	if (!Beam->IsActive() || !bGunLive)
	{
		return;
	}
	if (ExtendSpeed > 0.f)
	{
		// The square of the step, as the beam instance grows.
		MaxDistance += FMath::Square(ExtendSpeed * DeltaTime);
		Beam->BeamParams.MaxDistance = MaxDistance;
	}
	Beam->BeamParams.Origin = OwnerGun->GetBulletOutLocation();
	Beam->BeamParams.Direction = OwnerGun->GetAimDir();
}

void UBeamBarrel::FadeOut(float DeltaTime)
{
	float& Radius = Beam->BeamParams.CollisionRadius;
	if (DisappearSpeed > 0.f)
	{
		// Removes a share of what is left, so the radius shrinks ever more slowly and needs the
		// cut-off at 1. With speed 5 and 0.1 s ticks, 10 goes to 5, 2.5, 1.25 and 0.625, where the
		// beam is switched off.
		Radius = FMath::Max(Radius - DeltaTime * Radius * DisappearSpeed, 0.f);
		if (Radius > 1.f)
		{
			return;
		}
	}
	Beam->SetActive(false);
	MaxDistance = 0.f;
}

void UBeamBarrel::UpdateMuzzle(const FVector& Location, const FRotator& Rotation)
{
	UBeamComponent::UpdateMuzzleEffect(MuzzleEffect, MuzzleFlashEffect.Get(), GetOwner(), Location, Rotation, BeamSettings.Color);
}

void UBeamBarrel::StopMuzzle()
{
	UBeamComponent::StopMuzzleEffect(MuzzleEffect);
}
