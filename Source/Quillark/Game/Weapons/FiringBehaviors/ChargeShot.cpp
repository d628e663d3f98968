/*
 * StartFiring opens a charge and TickComponent adds time to it while no cooldown runs. StopFiring
 * lowers only bIsFiring; a later tick sees a charge with the trigger up and calls ReleaseCharge,
 * which fires or drops it. FireChargedShot lends the charge to the gun by changing its speed
 * modifier and damage list around a single FireShot call. BeginPlay creates the effect components
 * on the gun and remembers its shoot sound, and EndPlay undoes both.
 */
#include "Game/Weapons/FiringBehaviors/ChargeShot.h"

#include "AkComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Game/Weapons/ModularGun.h"
#include "KZWParticleComponent.h"

namespace
{
	// Direction parameters are sent on every call because the gun turns while charging, whereas
	// activation happens only from the inactive state. Gun must not be null; Particles may be.
	void DriveParticles(UKZWParticleComponent* Particles, const AActor* Gun)
	{
		if (!IsValid(Particles))
		{
			return;
		}
		const USceneComponent* Root = Gun->GetRootComponent();
		Particles->SetVectorParameter(TEXT("front"), Gun->GetActorRotation().Vector());
		Particles->SetVectorParameter(TEXT("up"), Root != nullptr ? Root->GetUpVector() : FVector(0.f, 0.f, 1.f));
		if (!Particles->IsActive())
		{
			Particles->Activate();
		}
	}

	void DeactivateParticles(UKZWParticleComponent* Particles)
	{
		if (IsValid(Particles) && Particles->IsActive())
		{
			Particles->Deactivate();
		}
	}
}

UChargeShot::UChargeShot()
{
	ChargedBulletDamage.DamageMultiplier = 1.f;
	ChargedBulletDamage.Damage = 1.f;
	ChargedBulletDamage.InstantlyTickAtStart = true;
}

float UChargeShot::GetChargePercent() const
{
	if (ChargeTime < MinChargeTime)
	{
		return 0.f;
	}
	// With limits of 0.5 s and 2 s, a ChargeTime of 1.25 s gives 0.75 / 1.5 = 0.5. Equal limits
	// count as fully charged and avoid a division by zero.
	return MinChargeTime < MaxChargeTime ? (ChargeTime - MinChargeTime) / (MaxChargeTime - MinChargeTime) : 1.f;
}

void UChargeShot::StartFiring()
{
	if (bIsFiring)
	{
		return;
	}
	bIsFiring = true;
	bIsCharging = true;
	ChargeTime = 0.f;
}

void UChargeShot::StopFiring()
{
	if (!bIsFiring)
	{
		return;
	}
	// bIsCharging stays set on purpose: it is what tells TickComponent that a shot is still owed.
	bIsFiring = false;
	StopChargingEffects();
}

// Returns null for an unset name, which the effect helpers accept. OwnerGun must be valid, as
// BeginPlay checks first.
UKZWParticleComponent* UChargeShot::MakeChargeParticles(FName EffectName) const
{
	if (EffectName.IsNone())
	{
		return nullptr;
	}
	UKZWParticleComponent* Particles = NewObject<UKZWParticleComponent>(OwnerGun);
	Particles->SetAutoActivate(false);
	// SetupAttachment is meant for components not yet registered, so it comes before
	// RegisterComponent.
	Particles->SetupAttachment(OwnerGun->GunMesh);
	Particles->RegisterComponent();
	Particles->SetEffectName(EffectName);
	Particles->SetColorParameter(TEXT("color"), FLinearColor(1.f, 1.f, 1.f, 1.f));
	return Particles;
}

void UChargeShot::BeginPlay()
{
	Super::BeginPlay();
	if (!IsValid(OwnerGun))
	{
		return;
	}
	ChargingPC = MakeChargeParticles(ChargingPfx);
	ChargedPC = MakeChargeParticles(ChargedPfx);
	if (IsValid(ChargingSound))
	{
		ChargingSoundComponent = NewObject<UAkComponent>(OwnerGun);
		ChargingSoundComponent->SetupAttachment(OwnerGun->GunMesh);
		ChargingSoundComponent->RegisterComponent();
		ChargingSoundComponent->StopWhenOwnerDestroyed = true;
		ChargingSoundComponent->AkAudioEvent = ChargingSound;
	}
	OriginalShootSound = OwnerGun->ShootSoundEvent;
}

void UChargeShot::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// These components belong to the gun, so they would outlive this behaviour when another one
	// replaces it.
	for (USceneComponent* Made : {static_cast<USceneComponent*>(ChargingPC), static_cast<USceneComponent*>(ChargedPC), static_cast<USceneComponent*>(ChargingSoundComponent)})
	{
		if (IsValid(Made))
		{
			Made->DestroyComponent();
		}
	}
	if (IsValid(OwnerGun))
	{
		OwnerGun->ShootSoundEvent = OriginalShootSound;
	}
	Super::EndPlay(EndPlayReason);
}

void UChargeShot::StopChargingEffects()
{
	DeactivateParticles(ChargingPC);
	DeactivateParticles(ChargedPC);
	if (bChargingSoundPlaying && IsValid(ChargingSoundComponent))
	{
		ChargingSoundComponent->Stop();
		bChargingSoundPlaying = false;
	}
}

void UChargeShot::DriveChargingEffects(bool bWasAtMinimum)
{
	if (ChargeTime < MinChargeTime)
	{
		StopChargingEffects();
		return;
	}
	// The sound is posted only on the tick that reaches the minimum; posting it on later ticks
	// would stack copies.
	if (!bWasAtMinimum && IsValid(ChargingSoundComponent))
	{
		ChargingSoundComponent->PostAkEvent(ChargingSoundComponent->AkAudioEvent);
		bChargingSoundPlaying = true;
	}
	if (ChargeTime < MaxChargeTime)
	{
		if (IsValid(ChargingPC))
		{
			ChargingPC->SetFloatParameter(TEXT("phase"), GetChargePercent());
		}
		DriveParticles(ChargingPC, OwnerGun);
		DeactivateParticles(ChargedPC);
	}
	else
	{
		DeactivateParticles(ChargingPC);
		DriveParticles(ChargedPC, OwnerGun);
	}
}

void UChargeShot::FireChargedShot()
{
	ConsumeFromClip();
	const bool bCharged = ChargeTime >= MinChargeTime;
	if (IsValid(ChargedShootSound) && IsValid(RegularShootSound))
	{
		OwnerGun->ShootSoundEvent = bCharged ? ChargedShootSound : RegularShootSound;
	}
	// The charge rides on this one shot only.
	const float SpeedBefore = OwnerGun->ActiveUpgrades.BulletSpeedModifier;
	// Stays INDEX_NONE for an uncharged shot, so the clean-up below removes nothing.
	int32 AddedIndex = INDEX_NONE;
	if (bCharged)
	{
		const float Charge = GetChargePercent();
		FBulletDamage Extra = ChargedBulletDamage;
		Extra.Damage *= Charge;
		Extra.DamageDuration *= Charge;
		AddedIndex = OwnerGun->AdditionalBulletDamage.Add(Extra);
		// A multiplier of 3 at half charge gives (3 - 1) * 0.5 + 1 = 2 times the speed. The floor
		// keeps the factor above zero.
		OwnerGun->ActiveUpgrades.BulletSpeedModifier *= FMath::Max(1e-8f, (ChargedBulletSpeedMultiplier - 1.f) * Charge + 1.f);
	}
	OwnerGun->FireShot(FRotator::ZeroRotator);
	CooldownLeft = Cooldown;
	OwnerGun->ActiveUpgrades.BulletSpeedModifier = SpeedBefore;
	if (OwnerGun->AdditionalBulletDamage.IsValidIndex(AddedIndex))
	{
		OwnerGun->AdditionalBulletDamage.RemoveAt(AddedIndex);
	}
}

void UChargeShot::ReleaseCharge()
{
	// Both flags drop, so if the trigger is still held the next StartFiring opens a new charge
	// from zero.
	bIsFiring = false;
	bIsCharging = false;
	StopChargingEffects();
	// A charge dropped here costs neither ammunition nor cooldown.
	if (bAllowRegularShots || ChargeTime >= MinChargeTime)
	{
		FireChargedShot();
	}
}

void UChargeShot::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!IsValid(OwnerGun))
	{
		StopFiring();
		bIsCharging = false;
		ChargeTime = 0.f;
		StopChargingEffects();
	}
	else if (bIsCharging && CooldownLeft < 0.f)
	{
		// The test against zero matters when MinChargeTime is 0: without it the first tick would
		// count as already past the minimum and the charging sound would not start.
		const bool bWasAtMinimum = ChargeTime >= MinChargeTime && ChargeTime > 0.f;
		ChargeTime = FMath::Min(ChargeTime + DeltaTime, MaxChargeTime);
		DriveChargingEffects(bWasAtMinimum);
		if (!bIsFiring || (bFireAtMaxCharge && ChargeTime >= MaxChargeTime))
		{
			ReleaseCharge();
		}
	}
	else
	{
		StopChargingEffects();
	}
	// Runs in every branch and carries on below zero, since charging needs a strictly negative
	// value. With a Cooldown of 0, the tick that fires already brings it below zero.
	CooldownLeft -= DeltaTime;
}
