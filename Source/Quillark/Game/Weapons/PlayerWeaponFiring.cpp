// The player weapon's fire requests across machines.
#include "Game/Weapons/PlayerWeapon.h"

#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/GunComponent.h"
#include "Engine/NetDriver.h"
#include "Game/Weapons/WeaponLog.h"
#include "Kismet/GameplayStatics.h"

namespace
{
	// The largest seed a fire request draws: the platform's 15-bit rand().
	constexpr int32 MaxRandomSeed = 32767;

	// Whether a fire multicast applies here: the owner must be a player character, and a
	// remote-only call skips the machine that controls it, which ran the step already.
	bool PassesFireMulticastTests(const ACorvainCharacter* Owner, bool bRemoteOnly)
	{
		// A cast of null gives null, so a weapon with no owner, or one held by another kind of
		// character, ignores the multicast on that machine.
		const APlayerCharacter* Player = Cast<APlayerCharacter>(Owner);
		return Player != nullptr && Player->RemoteOnlyTest(bRemoteOnly);
	}
}

// Firing starts here at once, without waiting for the network, and is then passed on. While
// bFiringRequested is set, further calls do nothing, so a running burst is not given a new seed.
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
		// The true marks the call as remote-only: StartFiring has already run here and must not
		// run a second time.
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

// The checks bind only calls that came from a client; others go straight to the multicast. The
// flag and seed are not set here but by the multicast, which runs on the server too.
void APlayerWeapon::ServerStartFiring_Implementation(int32 InRndSeed)
{
	if (IsCallFromClient(TEXT("ServerStartFiring")))
	{
		if (!IsHeldByOwningPawn())
		{
			LogRefusedCall(ERefusedCall::NotHeld, TEXT("a fire request"), TEXT("its pawn does not hold the weapon"));
			return;
		}
		// Both ends are allowed: 0 and 32767 pass, -1 and 32768 are dropped.
		if (InRndSeed < 0 || InRndSeed > MaxRandomSeed)
		{
			LogRefusedCall(ERefusedCall::Seed, TEXT("a fire request"), FString::Printf(TEXT("seed %d is not one of rand()'s"), InRndSeed));
			return;
		}
		if (bFiringRequested)
		{
			LogRefusedCall(ERefusedCall::AlreadyFiring, TEXT("a fire request"), TEXT("the weapon fires already"));
			return;
		}
	}
	MulticastStartFiring(InRndSeed, true);
}

void APlayerWeapon::ServerStopFiring_Implementation()
{
	if (IsCallFromClient(TEXT("ServerStopFiring")))
	{
		if (!IsHeldByOwningPawn())
		{
			LogRefusedCall(ERefusedCall::NotHeld, TEXT("a stop request"), TEXT("its pawn does not hold the weapon"));
			return;
		}
		if (!bFiringRequested)
		{
			LogRefusedCall(ERefusedCall::NotFiring, TEXT("a stop request"), TEXT("the weapon does not fire"));
			return;
		}
	}
	MulticastStopFiring(true);
}

void APlayerWeapon::MulticastStartFiring_Implementation(int32 InRndSeed, bool bRemoteOnly)
{
	if (!PassesFireMulticastTests(CachedOwnerCharacter, bRemoteOnly))
	{
		return;
	}
	// Seed and flag are written before StartFiring, the same order as in RequestStartFiring, so
	// code it runs finds both in place.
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

// Replication has already written the flag when this runs, so only the matching step is left. No
// seed is set on this path.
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

// Unlike firing, nothing runs locally first: the requesting machine also starts its reload when
// the multicast arrives.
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
	if (IsCallFromClient(TEXT("ServerStartReloading")))
	{
		if (!IsHeldByOwningPawn())
		{
			LogRefusedCall(ERefusedCall::NotHeld, TEXT("a reload request"), TEXT("its pawn does not hold the weapon"));
			return;
		}
		// A client reloads by the reload button or an empty clip, both a timed reload to a full
		// clip; an immediate one would refill the clip at once, and its reload minigame ends the
		// reload through the clip's own call.
		if (bImmediate || Percentage != 1.f)
		{
			// NaN compares unequal to 1, so this branch drops it as well and needs no finite check
			// of its own.
			LogRefusedCall(ERefusedCall::Reload, TEXT("a reload request"),
				FString::Printf(TEXT("%s reload to %s is not one a client makes"), bImmediate ? TEXT("an immediate") : TEXT("a timed"), *FString::SanitizeFloat(Percentage)));
			return;
		}
	}
	else if (!FMath::IsFinite(Percentage))
	{
		LogRefusedCall(ERefusedCall::Reload, TEXT("a reload request"), TEXT("its percentage is not finite"));
		return;
	}
	MulticastStartReloading(bImmediate, Percentage);
}

void APlayerWeapon::MulticastStartReloading_Implementation(bool bImmediate, float Percentage)
{
	StartReloading(bImmediate, Percentage);
}

// Callers pass the name of the RPC as declared, without the _Implementation suffix.
bool APlayerWeapon::IsCallFromClient(const TCHAR* FunctionName) const
{
	return UNetDriver::FindRemoteCallSender(this, FName(FunctionName)) != nullptr;
}

bool APlayerWeapon::IsHeldByOwningPawn() const
{
	return IsValid(CachedOwnerCharacter) && CachedOwnerCharacter == GetOwner();
}

void APlayerWeapon::LogRefusedCall(ERefusedCall Kind, const TCHAR* Dropped, const FString& Why)
{
	// Each kind of refusal has its own rate limit, indexed by its enum value, so a flood of one
	// kind does not silence the others. RefusedCallWarnings needs an entry for every kind passed
	// in.
	UE_LOG_RATE_LIMITED(RefusedCallWarnings[static_cast<int32>(Kind)], UGameplayStatics::GetRealTimeSeconds(this), LogWeapons, TEXT("%s: dropped %s: %s"), *GetName(), Dropped, *Why);
}

// Steps a linear congruential generator, so machines with equal seeds get equal sequences if they
// call it equally often. The arithmetic is unsigned because it must wrap, and signed overflow is
// undefined. Seed 1 gives 1103947680; seed 7 gives 2281832670, which is stored as -2013134626, so
// results can be negative.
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

// Any one part can veto the shot; a weapon without parts is ready.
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
