/*
 * Keeps the gun's FiringBehavior pointer in step with the component's life, and gives the concrete
 * behaviours guarded access to the clip and fire rate. On the authority the newest behaviour to
 * begin play takes the place of the one before.
 */
#include "Game/Weapons/FiringBehaviors/GunFiringBehavior.h"

#include "Game/Weapons/GunClip.h"
#include "Game/Weapons/ModularGun.h"

UGunFiringBehavior::UGunFiringBehavior()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	PrimaryComponentTick.TickGroup = TG_PostPhysics;
}

void UGunFiringBehavior::BeginPlay()
{
	Super::BeginPlay();
	if (!IsValid(OwnerGun) || OwnerGun->GetLocalRole() != ROLE_Authority)
	{
		return;
	}
	UGunFiringBehavior* Previous = OwnerGun->FiringBehavior;
	if (IsValid(Previous) && Previous != this)
	{
		// Destroying the old behaviour runs its EndPlay, which clears the gun's pointer, so the
		// new one is assigned afterwards.
		Previous->DestroyComponent();
	}
	OwnerGun->FiringBehavior = this;
}

void UGunFiringBehavior::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// A behaviour that has already been replaced must not clear its successor's registration.
	if (OwnerGun != nullptr && OwnerGun->FiringBehavior == this)
	{
		OwnerGun->FiringBehavior = nullptr;
	}
	Super::EndPlay(EndPlayReason);
}

bool UGunFiringBehavior::ConsumeFromClip() const
{
	UGunClip* Clip = IsValid(OwnerGun) ? OwnerGun->Clip : nullptr;
	return IsValid(Clip) ? Clip->ConsumeBullets(1) : true;
}

bool UGunFiringBehavior::IsFiringAndNotReloading(bool bFiringFlag) const
{
	const UGunClip* Clip = IsValid(OwnerGun) ? OwnerGun->Clip : nullptr;
	return bFiringFlag && !(IsValid(Clip) && Clip->IsReloading());
}

float UGunFiringBehavior::GetFireRateModifier() const
{
	return IsValid(OwnerGun) ? OwnerGun->GetFireRateModifier() : 1.f;
}

float UGunFiringBehavior::DrawRateFactor(float Randomness)
{
	const float Draw = FMath::Rand() / 32767.f;
	// A Randomness of 0.25 maps draws of 0 and 1 to 0.75 and 1.25.
	return Draw * 2.f * Randomness + (1.f - Randomness);
}
