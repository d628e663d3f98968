/*
 * Keeps the bullet count and the reload timer of a magazine. StartReloading resets the timer and
 * wakes the tick, the tick feeds elapsed time to AddReloadProgress, and reaching the reload time
 * calls EndReloading, which fills the clip. Two running totals of fired bullets, one replicated
 * from the host and one local, let a client catch up on shots that its own bullet count would
 * refuse.
 */
#include "Game/Weapons/ReloadingClip.h"

#include "Game/Weapons/ModularGun.h"
#include "Net/UnrealNetwork.h"

UReloadingClip::UReloadingClip()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
}

void UReloadingClip::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UReloadingClip, CurrentBullets);
	DOREPLIFETIME(UReloadingClip, bIsCurrentlyReloading);
	DOREPLIFETIME(UReloadingClip, BulletsFired_Replicated);
}

void UReloadingClip::BeginPlay()
{
	CurrentBullets = MaxBullets;
	CurrentReloadTime = ReloadTime;
	Super::BeginPlay();
}

void UReloadingClip::Setup(int32 InMaxBullets, float InReloadTime, float InCurrentBullets)
{
	// Call this after BeginPlay, which would overwrite the bullet count with MaxBullets.
	MaxBullets = InMaxBullets;
	ReloadTime = InReloadTime;
	CurrentBullets = InCurrentBullets;
}

bool UReloadingClip::HasEnoughAmmoToFire(int32 Count) const
{
	// Shots the host has counted and this machine has not are allowed even while reloading or
	// empty: with 12 replicated, 10 local and a Count of 1, 12 < 11 is false, so the shot goes
	// through.
	return !((IsReloading() || Count > CurrentBullets) && BulletsFired_Replicated < Count + BulletsFired_Local);
}

bool UReloadingClip::ConsumeBullets(int32 Count)
{
	CurrentBullets = FMath::Max(0.f, CurrentBullets - Count);
	if (IsValid(OwnerGun) && OwnerGun->GetLocalRole() == ROLE_Authority)
	{
		BulletsFired_Replicated += Count;
	}
	BulletsFired_Local += Count;
	BroadcastClipStatusChanged();
	return CurrentBullets <= 0.f;
}

float UReloadingClip::GetReloadTime() const
{
	const float UpgradeTime = IsValid(OwnerGun) ? OwnerGun->ActiveUpgrades.ClipUpgrades.ReloadingReloadTime : 0.f;
	return ModifyCooldown(ReloadTime + UpgradeTime);
}

float UReloadingClip::GetHudDisplayPercent() const
{
	const float Percent = bIsCurrentlyReloading ? CurrentReloadTime / FMath::Max(1e-8f, GetReloadTime())
		: CurrentBullets / FMath::Max(1e-8f, MaxBullets + GetUpgradeMaxBullets());
	return FMath::Clamp(Percent, 0.f, 1.f);
}

float UReloadingClip::StartReloading()
{
	if (!CanStartReloading())
	{
		return 0.f;
	}
	CurrentReloadTime = 0.f;
	bIsCurrentlyReloading = true;
	SetComponentTickEnabled(true);
	return GetReloadTime();
}

void UReloadingClip::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// A gun whose actor tick is off pauses the reload and keeps its progress.
	if (bIsCurrentlyReloading && IsValid(OwnerGun) && OwnerGun->IsActorTickEnabled())
	{
		AddReloadProgress(DeltaTime);
	}
	// The pause after a successful minigame runs down here too; idle, the clip sleeps.
	if (!bIsCurrentlyReloading && FakeReloadTimer <= 0.f)
	{
		SetComponentTickEnabled(false);
	}
}

void UReloadingClip::AddReloadProgress(float Seconds)
{
	if (!bIsCurrentlyReloading)
	{
		return;
	}
	CurrentReloadTime += Seconds;
	// The reload time is read anew at each step, so an upgrade gained during the reload moves its
	// end.
	if (GetReloadTime() > CurrentReloadTime)
	{
		BroadcastClipStatusChanged();
	}
	else
	{
		EndReloading(1.f);
	}
}

void UReloadingClip::EndReloading(float FillPercent)
{
	bIsCurrentlyReloading = false;
	// Kept ticking while the pause after a minigame success runs (the tick puts itself to sleep).
	SetComponentTickEnabled(FakeReloadTimer > 0.f);
	// A capacity of 30 with a FillPercent of 1.2 gives 36. The count is only ever raised here, so
	// a clip already at 36 stays there when the fill is 30.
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
