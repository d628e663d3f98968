/*
 * Runs a clip that drains with each shot and refills over time. ConsumeBullets lowers
 * CurrentBullets, and TickComponent raises it again by one of two routes: a slow passive recovery
 * that waits out a pause after firing, or an active cooldown that blocks firing until it ends. The
 * cooldown starts when the clip runs empty or through StartReloading, and EndReloading closes it
 * and tells the gun. Both routes share CooldownElapsed as their clock.
 */
#include "Game/Weapons/OverheatingClip.h"

#include "Curves/CurveFloat.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Weapons/GunTweakableRef.h"
#include "Game/Weapons/ModularGun.h"
#include "Net/UnrealNetwork.h"

UOverheatingClip::UOverheatingClip()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
}

void UOverheatingClip::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UOverheatingClip, CurrentBullets);
	DOREPLIFETIME(UOverheatingClip, bIsActiveCooldownActive);
	DOREPLIFETIME(UOverheatingClip, BulletsFired_Replicated);
}

void UOverheatingClip::BeginPlay()
{
	// Filled before the base class begins play, so that code already sees a full clip.
	CurrentBullets = MaxBullets;
	Super::BeginPlay();
}

bool UOverheatingClip::HasEnoughAmmoToFire(int32 Count) const
{
	if (bIsActiveCooldownActive)
	{
		return false;
	}
	// CurrentBullets is fractional, so a single shot passes with 0.4 left, while larger counts
	// need the full amount. The last test lets a machine catch up with shots the authority has
	// already counted: 12 replicated against 10 local allows 2 more.
	return CurrentBullets >= Count || (Count == 1 && CurrentBullets > 0.f) || BulletsFired_Replicated >= Count + BulletsFired_Local;
}

bool UOverheatingClip::CanStartReloading() const
{
	return !bIsActiveCooldownActive && bCanCooldownBeManuallyStarted && bUseCooldown && CurrentBullets < GetCapacity();
}

float UOverheatingClip::GetReloadTimeInternal(bool bActive) const
{
	const FGunClipUpgrades* Upgrades = IsValid(OwnerGun) ? &OwnerGun->ActiveUpgrades.ClipUpgrades : nullptr;
	const float Time = bActive ? ReloadTimeActive + (Upgrades ? Upgrades->OverheatingReloadTimeActive : 0.f)
		: ReloadTimePassive + (Upgrades ? Upgrades->OverheatingReloadTimePassive : 0.f);
	// The floor keeps the result above zero, since callers divide by it.
	return FMath::Max(1e-8f, ModifyCooldown(Time));
}

float UOverheatingClip::GetReloadTime() const
{
	// Scales the full time by the missing share: 5 of 20 bullets and 4 seconds leave 0.75 * 4 = 3.
	return (1.f - GetHudDisplayPercent()) * GetReloadTimeInternal(true);
}

float UOverheatingClip::GetHudDisplayPercent() const
{
	return FMath::Clamp(CurrentBullets / FMath::Max(1e-8f, MaxBullets + GetUpgradeMaxBullets()), 0.f, 1.f);
}

bool UOverheatingClip::ConsumeBullets(int32 Count)
{
	const bool bAuthority = IsValid(OwnerGun) && OwnerGun->GetLocalRole() == ROLE_Authority;
	if (bAuthority)
	{
		BulletsFired_Replicated += Count;
	}
	const ACorvainCharacter* Owner = IsValid(OwnerGun) ? OwnerGun->CachedOwnerCharacter : nullptr;
	const bool bOwnerLive = IsValid(Owner);
	const bool bInfinite = bOwnerLive && Owner->IsPlayer() && GunTweakables::InfiniteAmmo.Get();
	// Only the authority, the controlling machine or a gun without a live owner lowers the count;
	// other machines receive it by replication. The local shot counter below rises in each case,
	// infinite ammo included.
	if (!bInfinite && (bAuthority || !bOwnerLive || Owner->IsLocallyControlled()))
	{
		CurrentBullets = FMath::Max(0.f, CurrentBullets - Count);
	}
	BulletsFired_Local += Count;
	if (CurrentBullets <= 0.f && bUseCooldown)
	{
		bIsActiveCooldownActive = true;
		CooldownElapsed = 0.f;
		if (IsValid(OwnerGun))
		{
			OwnerGun->PlayReloadStart(GetReloadTimeInternal(true));
		}
	}
	else if (PassiveReloadPauseTime > 0.f && Count > 0)
	{
		// Each shot restarts the full pause, so passive recovery begins only after firing has
		// rested that long.
		PassiveReloadPauseTimeLeft = PassiveReloadPauseTime;
		CooldownElapsed = 0.f;
	}
	BroadcastClipStatusChanged();
	return CurrentBullets <= 0.f;
}

float UOverheatingClip::StartReloading()
{
	if (!CanStartReloading())
	{
		return 0.f;
	}
	bIsActiveCooldownActive = true;
	if (bStartManualCooldownFromZero)
	{
		CurrentBullets = 0.f;
	}
	return GetReloadTime();
}

// Only ever raises the count: with a capacity of 20 and a fill of 0.5, 4 bullets become 10 but 14
// stay 14. The gun is told of the end either way.
void UOverheatingClip::EndReloading(float FillPercent)
{
	bIsActiveCooldownActive = false;
	const float Fill = GetCapacity() * FillPercent;
	if (CurrentBullets < Fill)
	{
		CurrentBullets = Fill;
		BroadcastClipStatusChanged();
	}
	if (IsValid(OwnerGun))
	{
		OwnerGun->PlayReloadEnd();
	}
}

void UOverheatingClip::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!IsValid(OwnerGun))
	{
		return;
	}
	const float Capacity = GetCapacity();
	const float Proficiency = OwnerGun->GetProficiencyWeaponModifier(-1);
	const float Before = CurrentBullets;
	// Taken before the tick functions run, because they may use up the pause. It keeps listeners
	// updated while the count stands still.
	const bool bPaused = !bIsActiveCooldownActive && CurrentBullets < Capacity && PassiveReloadPauseTimeLeft > 0.f;
	if (bIsActiveCooldownActive)
	{
		TickActiveCooldown(DeltaTime, Capacity, Proficiency);
	}
	else if (CurrentBullets < Capacity)
	{
		TickPassiveRecovery(DeltaTime, Capacity, Proficiency);
	}
	if (CurrentBullets != Before || bPaused)
	{
		BroadcastClipStatusChanged();
	}
}

void UOverheatingClip::TickActiveCooldown(float DeltaTime, float Capacity, float Proficiency)
{
	if (CurrentBullets >= Capacity)
	{
		EndReloading(1.f);
		return;
	}
	CooldownElapsed += DeltaTime;
	// Proficiency scales the duration, so 0.5 halves a cooldown of 4 seconds to 2.
	float Fraction = FMath::Min(1.f, CooldownElapsed / (Proficiency * GetReloadTimeInternal(true)));
	if (Fraction >= 1.f)
	{
		CurrentBullets = Capacity;
		EndReloading(1.f);
		return;
	}
	if (ReloadCurveActive != nullptr)
	{
		Fraction = ReloadCurveActive->GetFloatValue(Fraction);
	}
	// Sets the count from the fraction instead of adding to it, so the curve alone shapes the
	// refill and the starting amount does not matter.
	CurrentBullets = FMath::Clamp(Fraction * Capacity, 0.f, Capacity);
	if (CurrentBullets >= Capacity)
	{
		EndReloading(1.f);
	}
}

void UOverheatingClip::TickPassiveRecovery(float DeltaTime, float Capacity, float Proficiency)
{
	if (PassiveReloadPauseTimeLeft > 0.f)
	{
		PassiveReloadPauseTimeLeft -= DeltaTime;
		return;
	}
	CooldownElapsed += DeltaTime;
	const float CurveFactor = ReloadCurvePassive != nullptr ? ReloadCurvePassive->GetFloatValue(CooldownElapsed) : 1.f;
	// Adds a share per second: capacity 20 over 5 seconds at proficiency 1 gives 4 per second, or
	// 0.4 in a tick of 0.1. The curve is read at elapsed seconds, not at a fraction as in the
	// active cooldown.
	CurrentBullets = FMath::Clamp(CurrentBullets + Capacity / (GetReloadTimeInternal(false) * Proficiency) * DeltaTime * CurveFactor, 0.f, Capacity);
}
