/*
 * Counts a clip down and keeps two totals of bullets fired, one raised by the authority and
 * replicated, one local. Comparing them lets a machine that lags behind the authority fire the
 * shots it still owes.
 */
#include "Game/Weapons/FixedClip.h"

#include "Game/Weapons/ModularGun.h"
#include "Net/UnrealNetwork.h"

void UFixedClip::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UFixedClip, CurrentBullets);
	DOREPLIFETIME(UFixedClip, BulletsFired_Replicated);
}

bool UFixedClip::HasEnoughAmmoToFire(int32 Count) const
{
	// With 5 fired on the authority and 3 here, a Count of up to 2 passes even when CurrentBullets
	// is 0.
	return CurrentBullets >= Count || BulletsFired_Replicated >= Count + BulletsFired_Local;
}

bool UFixedClip::ConsumeBullets(int32 Count)
{
	CurrentBullets = FMath::Max(0, CurrentBullets - Count);
	if (IsValid(OwnerGun) && OwnerGun->GetLocalRole() == ROLE_Authority)
	{
		BulletsFired_Replicated += Count;
	}
	BulletsFired_Local += Count;
	BroadcastClipStatusChanged();
	// True when the clip is now empty. Taking 3 from 2 leaves 0, yet the totals rise by the full
	// 3.
	return CurrentBullets <= 0;
}

float UFixedClip::GetHudDisplayPercent() const
{
	// A fraction, not a percentage: 15 of 30 gives 0.5. The floor avoids dividing by zero.
	return CurrentBullets / FMath::Max(1e-8f, MaxBullets + GetUpgradeMaxBullets());
}

void UFixedClip::Setup(int32 InMaxBullets)
{
	MaxBullets = InMaxBullets;
	CurrentBullets = InMaxBullets;
}

void UFixedClip::AddBullets(int32 Count)
{
	// A negative Count takes bullets away, down to 0, and leaves the fired totals alone.
	CurrentBullets = FMath::Clamp(CurrentBullets + Count, 0, MaxBullets);
	BroadcastClipStatusChanged();
}
