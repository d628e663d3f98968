#include "Game/Weapons/PlayerWeapon.h"

#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/GunComponent.h"
#include "Game/Weapons/WeaponLog.h"
#include "Kismet/GameplayStatics.h"

namespace
{
	// Whether a fire multicast applies here: the owner must be a player character, and a
	// remote-only call skips the machine that controls it, which ran the step already.
	bool PassesFireMulticastTests(const ACorvainCharacter* Owner, bool bRemoteOnly)
	{
		const APlayerCharacter* Player = Cast<APlayerCharacter>(Owner);
		return Player != nullptr && Player->RemoteOnlyTest(bRemoteOnly);
	}
}

void APlayerWeapon::RequestStartFiring()
{
	if (bFiringRequested)
	{
		return;
	}
	RndSeed = FMath::Rand();
	bFiringRequested = true;
	StartFiring();
	if (HasAuthority())
	{
		MulticastStartFiring(RndSeed, true);
	}
	else
	{
		ServerStartFiring(RndSeed);
	}
}

void APlayerWeapon::RequestStopFiring()
{
	if (!bFiringRequested)
	{
		return;
	}
	bFiringRequested = false;
	StopFiring();
	if (HasAuthority())
	{
		MulticastStopFiring(true);
	}
	else
	{
		ServerStopFiring();
	}
}

void APlayerWeapon::ServerStartFiring_Implementation(int32 InRndSeed)
{
	MulticastStartFiring(InRndSeed, true);
}

void APlayerWeapon::ServerStopFiring_Implementation()
{
	MulticastStopFiring(true);
}

void APlayerWeapon::MulticastStartFiring_Implementation(int32 InRndSeed, bool bRemoteOnly)
{
	if (!PassesFireMulticastTests(CachedOwnerCharacter, bRemoteOnly))
	{
		return;
	}
	RndSeed = InRndSeed;
	bFiringRequested = true;
	StartFiring();
}

void APlayerWeapon::MulticastStopFiring_Implementation(bool bRemoteOnly)
{
	if (!PassesFireMulticastTests(CachedOwnerCharacter, bRemoteOnly))
	{
		return;
	}
	bFiringRequested = false;
	StopFiring();
}

void APlayerWeapon::OnRep_FiringRequested()
{
	if (bFiringRequested)
	{
		StartFiring();
	}
	else
	{
		StopFiring();
	}
}

void APlayerWeapon::RequestStartReloading(bool bImmediate, float Percentage)
{
	if (HasAuthority())
	{
		MulticastStartReloading(bImmediate, Percentage);
	}
	else
	{
		ServerStartReloading(bImmediate, Percentage);
	}
}

void APlayerWeapon::ServerStartReloading_Implementation(bool bImmediate, float Percentage)
{
	if (!FMath::IsFinite(Percentage))
	{
		int32 HeldBack = 0;
		if (DroppedReloadWarning.ShouldLog(UGameplayStatics::GetRealTimeSeconds(this), HeldBack))
		{
			UE_LOG(LogWeapons, Warning, TEXT("%s: dropped a reload request with a non-finite percentage (%d more held back since the last warning)"), *GetName(),
				HeldBack);
		}
		return;
	}
	MulticastStartReloading(bImmediate, Percentage);
}

void APlayerWeapon::MulticastStartReloading_Implementation(bool bImmediate, float Percentage)
{
	StartReloading(bImmediate, Percentage);
}

int32 APlayerWeapon::MutateRandomSeed()
{
	const uint32 Next = static_cast<uint32>(RndSeed) * 196314165u + 907633515u;
	RndSeed = static_cast<int32>(Next);
	return RndSeed;
}

void APlayerWeapon::NotifyBulletFired()
{
	if (CachedOwnerCharacter != nullptr)
	{
		CachedOwnerCharacter->OnSingleBulletFired();
	}
	bDidFireShot = true;
	Super::NotifyBulletFired();
}

void APlayerWeapon::NotifyClipStatusChanged()
{
	OnClipStatusChanged.Broadcast(this, GetClipDisplayNumber(), GetClipDisplayPercentage());
}

bool APlayerWeapon::CheckIfReadyToFire_Implementation()
{
	TArray<UGunComponent*> Parts;
	GetComponents(Parts);
	for (UGunComponent* Part : Parts)
	{
		if (IsValid(Part) && !Part->CheckIfReadyToFire())
		{
			return false;
		}
	}
	return true;
}
