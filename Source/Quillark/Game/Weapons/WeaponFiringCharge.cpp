/*
 * Turns the time a trigger is held into shots, which it asks for by broadcasting OnRequestFire.
 * TickComponent adds up TriggerHeldDownTime while windup and cooldown are over, and StopFiring
 * chooses a charged shot, a regular shot or none from that time. FireShot handles single shots
 * itself and hands charged bursts to FireBurstBullet, which later ticks call again until
 * BulletsLeftInBurst runs out. A release during a burst is remembered in bStopPending and
 * completed by the last bullet.
 */
#include "Game/Weapons/WeaponFiringCharge.h"

#include "AkComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "KZWParticleComponent.h"
#include "Math/RotationMatrix.h"
#include "Net/UnrealNetwork.h"

void UWeaponFiringCharge::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UWeaponFiringCharge, MinChargeTime);
	DOREPLIFETIME(UWeaponFiringCharge, MaxChargeTime);
	DOREPLIFETIME(UWeaponFiringCharge, bFireAtMaxCharge);
	DOREPLIFETIME(UWeaponFiringCharge, bFullAutoAtMaxCharge);
	DOREPLIFETIME(UWeaponFiringCharge, bAllowRegularShots);
	DOREPLIFETIME(UWeaponFiringCharge, ChargedShotCooldownOverride);
	DOREPLIFETIME(UWeaponFiringCharge, BulletsPerChargedShot);
	DOREPLIFETIME(UWeaponFiringCharge, ChargeBurstFireRate);
	DOREPLIFETIME(UWeaponFiringCharge, ChargingPfx);
	DOREPLIFETIME(UWeaponFiringCharge, FullyChargedPfx);
	DOREPLIFETIME(UWeaponFiringCharge, ChargingSound);
	DOREPLIFETIME(UWeaponFiringCharge, ChargingGameplayEffect);
}

float UWeaponFiringCharge::ChargeFraction(float HeldTime) const
{
	if (HeldTime < MinChargeTime)
	{
		return 0.f;
	}
	// Testing the upper bound before dividing keeps the divisor above zero: with MaxChargeTime at
	// or below MinChargeTime, a hold that passes the first test already returns 1. With the
	// defaults 1 and 3, a 2 second hold gives (2 - 1) / (3 - 1) = 0.5.
	if (HeldTime >= MaxChargeTime)
	{
		return 1.f;
	}
	return (HeldTime - MinChargeTime) / (MaxChargeTime - MinChargeTime);
}

UKZWParticleComponent* UWeaponFiringCharge::MakeParticles(FName EffectName) const
{
	USkeletalMeshComponent* Mesh = OwnerWeapon->GetGunMesh();
	UKZWParticleComponent* Particles = NewObject<UKZWParticleComponent>(OwnerWeapon);
	// Must be off before RegisterComponent, so that the effect waits for UpdateChargeEffects to
	// activate it.
	Particles->bAutoActivate = false;
	if (Mesh != nullptr)
	{
		Particles->SetupAttachment(Mesh);
	}
	Particles->RegisterComponent();
	Particles->SetEffectName(EffectName);
	Particles->SetColorParameter(TEXT("color"), FLinearColor(1.f, 1.f, 1.f, 1.f));
	return Particles;
}

void UWeaponFiringCharge::BeginPlay()
{
	Super::BeginPlay();
	if (!IsValid(OwnerWeapon))
	{
		return;
	}
	if (!ChargingPfx.IsNone())
	{
		ChargingPC = MakeParticles(ChargingPfx);
	}
	if (!FullyChargedPfx.IsNone())
	{
		FullyChargedPC = MakeParticles(FullyChargedPfx);
	}
	if (ChargingSound != nullptr)
	{
		ChargingSoundComponent = NewObject<UAkComponent>(OwnerWeapon);
		if (USkeletalMeshComponent* Mesh = OwnerWeapon->GetGunMesh())
		{
			ChargingSoundComponent->SetupAttachment(Mesh);
		}
		ChargingSoundComponent->RegisterComponent();
		ChargingSoundComponent->StopWhenOwnerDestroyed = true;
		ChargingSoundComponent->AkAudioEvent = ChargingSound;
	}
}

void UWeaponFiringCharge::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	StopChargeEffects();
	for (USceneComponent* Component : {static_cast<USceneComponent*>(ChargingPC), static_cast<USceneComponent*>(FullyChargedPC), static_cast<USceneComponent*>(ChargingSoundComponent)})
	{
		if (IsValid(Component))
		{
			// The weapon is the outer of these components, so ending this rule alone would not
			// remove them.
			Component->DestroyComponent();
		}
	}
	ChargingPC = nullptr;
	FullyChargedPC = nullptr;
	ChargingSoundComponent = nullptr;
	Super::EndPlay(EndPlayReason);
}

void UWeaponFiringCharge::StartFiring_Implementation()
{
	if (bStopPending)
	{
		return;
	}
	DefaultStartFiring();
}

void UWeaponFiringCharge::StopFiring_Implementation(bool bCancel)
{
	if (bCancel)
	{
		BulletsLeftInBurst = 0;
	}
	else
	{
		if (BulletsLeftInBurst > 0)
		{
			bStopPending = true;
			return;
		}
		if (bIsFiring && IsReadyToFire() && !bStopPending)
		{
			bool bBeganBurst = false;
			// Uses the held time cached by the last charging tick. With the default times, a
			// release after 2 seconds gives 0.5 and a charged shot; after 0.5 seconds it gives 0
			// and a regular shot, if those are allowed.
			if (GetChargePercent() > 0.f)
			{
				bBeganBurst = FireShot(true);
			}
			else if (bAllowRegularShots)
			{
				bBeganBurst = FireShot(false);
			}
			if (bBeganBurst)
			{
				// The burst still needs ticks, so the firing state stays on and FireBurstBullet
				// completes this stop.
				bStopPending = true;
				return;
			}
		}
	}
	TriggerHeldDownTime = 0.f;
	bIsCharging = false;
	bStopPending = false;
	DefaultStopFiring();
}

bool UWeaponFiringCharge::FireShot(bool bCharged)
{
	if (bCharged && BulletsPerChargedShot > 1)
	{
		BulletsLeftInBurst = BulletsPerChargedShot;
		DelayUntilNextBurstBullet = 0.f;
		FireBurstBullet();
		return BulletsLeftInBurst > 0;
	}
	CurrentFireRate = DrawRateFactor(FireRateRandomnessMultiplier) * FireRate;
	Cooldown = bCharged && ChargedShotCooldownOverride > 0.f ? ChargedShotCooldownOverride : 1.f / CurrentFireRate;
	if (bCharged && TriggerHeldDownTime > 0.f)
	{
		// The reported rate of a charged shot spans the whole cycle: 2 seconds held plus a 3
		// second cooldown gives 1 / 5 = 0.2 shots per second. It is set before the broadcast so
		// that listeners can read it.
		CurrentFireRate = 1.f / (TriggerHeldDownTime + Cooldown);
	}
	OnRequestFire.Broadcast(this);
	// In full auto at maximum charge the held time survives, so the first ready tick after the
	// cooldown fires again without recharging.
	if (!(bFireAtMaxCharge && bFullAutoAtMaxCharge && TriggerHeldDownTime >= MaxChargeTime))
	{
		TriggerHeldDownTime = 0.f;
		StopChargeEffects();
	}
	return false;
}

// Fires one bullet and schedules the next. With 3 bullets at a rate of 5 and no randomness, the
// first leaves at once, the others follow at gaps of about 0.2 seconds, and the cooldown starts
// after the last.
void UWeaponFiringCharge::FireBurstBullet()
{
	OnRequestFire.Broadcast(this);
	BulletsLeftInBurst -= 1;
	const float R = DrawRateFactor(FireRateRandomnessMultiplier) * ChargeBurstFireRate;
	CurrentFireRate = R;
	if (BulletsLeftInBurst > 0)
	{
		DelayUntilNextBurstBullet = 1.f / R;
		// TickComponent advances a burst only while IsReadyToFire holds, so a cooldown left here
		// would hold up the remaining bullets.
		Cooldown = 0.f;
		return;
	}
	DelayUntilNextBurstBullet = 0.f;
	Cooldown = ChargedShotCooldownOverride > 0.f ? ChargedShotCooldownOverride : 1.f / R;
	if (bStopPending)
	{
		bStopPending = false;
		TriggerHeldDownTime = 0.f;
		bIsCharging = false;
		DefaultStopFiring();
	}
	if (!bFullAutoAtMaxCharge)
	{
		TriggerHeldDownTime = 0.f;
		StopChargeEffects();
	}
}

void UWeaponFiringCharge::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	// No engine tick call: the rule's own bookkeeping only.
	AdvanceWindupAndCooldown(DeltaTime);
	if (IsReadyToFire())
	{
		if (BulletsLeftInBurst > 0)
		{
			// At most one burst bullet leaves per tick and the overshoot is dropped, so long
			// frames stretch a burst instead of bunching its shots.
			DelayUntilNextBurstBullet = FMath::Max(DelayUntilNextBurstBullet - DeltaTime, 0.f);
			if (DelayUntilNextBurstBullet <= 0.f)
			{
				FireBurstBullet();
			}
		}
		else if (bIsFiring)
		{
			// Windup, cooldown and burst time do not count towards the charge, because this line
			// is reached only when none of them is running.
			TriggerHeldDownTime += DeltaTime;
			CachedTriggerHeldDownTime = TriggerHeldDownTime;
			if (TriggerHeldDownTime >= MinChargeTime)
			{
				const bool bBegins = !bIsCharging;
				bIsCharging = true;
				if (bBegins)
				{
					if (IsValid(ChargingSoundComponent))
					{
						ChargingSoundComponent->PostAssociatedAkEvent();
						bChargingSoundPlaying = true;
					}
					ApplyChargingGameplayEffect();
				}
				if (bFireAtMaxCharge && TriggerHeldDownTime >= MaxChargeTime)
				{
					FireShot(true);
				}
			}
		}
	}
	// Runs before the sleep test below, so that effects ended by a stop are cleared before the
	// tick turns off.
	UpdateChargeEffects();
	if (!bIsFiring && BulletsLeftInBurst <= 0 && WindupTimeLeft >= WindupTime && Cooldown <= 0.f)
	{
		SetComponentTickEnabled(false);
	}
}

void UWeaponFiringCharge::UpdateChargeEffects()
{
	if (!bIsCharging)
	{
		StopChargeEffects();
		return;
	}
	const USceneComponent* Root = IsValid(OwnerWeapon) ? OwnerWeapon->GetRootComponent() : nullptr;
	const FRotator Rot = Root != nullptr ? Root->GetComponentRotation() : FRotator::ZeroRotator;
	const FVector Front = FRotationMatrix(Rot).GetScaledAxis(EAxis::X);
	const FVector Up = Root != nullptr ? FRotationMatrix(Rot).GetScaledAxis(EAxis::Z) : FVector::UpVector;
	UKZWParticleComponent* Shown = nullptr;
	if (TriggerHeldDownTime < MaxChargeTime)
	{
		if (IsValid(FullyChargedPC) && FullyChargedPC->IsActive())
		{
			FullyChargedPC->Deactivate();
		}
		if (IsValid(ChargingPC))
		{
			ChargingPC->SetFloatParameter(TEXT("phase"), GetCurrentChargePercent());
			Shown = ChargingPC;
		}
	}
	else
	{
		if (IsValid(ChargingPC) && ChargingPC->IsActive())
		{
			ChargingPC->Deactivate();
		}
		Shown = IsValid(FullyChargedPC) ? FullyChargedPC : nullptr;
	}
	if (Shown != nullptr)
	{
		Shown->SetVectorParameter(TEXT("front"), Front);
		Shown->SetVectorParameter(TEXT("up"), Up);
		if (!Shown->IsActive())
		{
			Shown->Activate();
		}
	}
}

void UWeaponFiringCharge::StopChargeEffects()
{
	for (UKZWParticleComponent* Particles : {ChargingPC, FullyChargedPC})
	{
		if (IsValid(Particles) && Particles->IsActive())
		{
			Particles->Deactivate();
		}
	}
	if (bChargingSoundPlaying && IsValid(ChargingSoundComponent))
	{
		ChargingSoundComponent->Stop();
	}
	bChargingSoundPlaying = false;
	UCorvainAbilityBlueprintLibrary::PopGameplayEffects(ChargingGameplayEffectHandle);
}

void UWeaponFiringCharge::ApplyChargingGameplayEffect()
{
	// A valid handle means the effect is already on the owner; a second push would overwrite the
	// one handle used to pop it.
	if (UCorvainAbilityBlueprintLibrary::GameplayEffectHandle_IsValid(ChargingGameplayEffectHandle) || ChargingGameplayEffect.Get() == nullptr
		|| !IsValid(OwnerWeapon))
	{
		return;
	}
	ChargingGameplayEffectHandle = UCorvainAbilityBlueprintLibrary::PushGameplayEffect(OwnerWeapon->GetOwner(), ChargingGameplayEffect, EGameplayEffectStackType::DefaultStack);
}
