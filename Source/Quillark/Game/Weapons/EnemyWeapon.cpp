/*
 * Requests change bIsFiring, and FiringSeed when firing starts, then call UpdateLocalFireState,
 * which compares bIsFiring with bLocalIsFiring and raises start or stop events only when they
 * differ. Replicated changes reach the same function through OnRep_bIsFiring. While firing,
 * RndSeed is the working copy of the seed, so stepping it leaves the replicated FiringSeed alone.
 */
#include "Game/Weapons/EnemyWeapon.h"

#include "ActorControllerComponent.h"
#include "Components/SceneComponent.h"
#include "Game/Bullets/BulletSpawnData.h"
#include "Game/Enemies/EnemyBase.h"
#include "Net/UnrealNetwork.h"
#include "TimeDilationComponent.h"
#include "UObject/Class.h"
#include "ZRNMPDefs.h"

namespace
{
	const FName SetupOverrideName(TEXT("SetupBulletSpawnData_Override"));
}

AEnemyWeapon::AEnemyWeapon()
{
	TimeDilationComponent = CreateDefaultSubobject<UTimeDilationComponent>(TEXT("TimeDilationComponent"));
	ActorControllerComponent = CreateDefaultSubobject<UActorControllerComponent>(TEXT("ActorController"));
	NetUpdateFrequency = ZRNMPDefs_GetNetUpdateFrequency(2);
	MinNetUpdateFrequency = ZRNMPDefs_GetMinNetUpdateFrequency(0);
}

void AEnemyWeapon::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(AEnemyWeapon, bIsFiring);
	DOREPLIFETIME(AEnemyWeapon, FiringSeed);
}

void AEnemyWeapon::BeginPlay()
{
	// Set before Super::BeginPlay, where Blueprint BeginPlay runs, so a bullet set up from there
	// already finds the flag.
	Has_SetupBulletSpawnData_Override = GetClass()->FindScriptOverride(SetupOverrideName) != nullptr;
	Super::BeginPlay();
	// Applies a bIsFiring that replicated before play began, which OnRep_bIsFiring leaves alone.
	UpdateLocalFireState();
}

void AEnemyWeapon::RequestStartFiring()
{
	if (!HasAuthority() || bIsFiring)
	{
		return;
	}
	bIsFiring = true;
	FiringSeed = FMath::Rand();
	ForceNetUpdate();
	UpdateLocalFireState();
}

void AEnemyWeapon::RequestStopFiring()
{
	if (!HasAuthority() || !bIsFiring)
	{
		return;
	}
	bIsFiring = false;
	ForceNetUpdate();
	UpdateLocalFireState();
}

void AEnemyWeapon::RequestSingleShot()
{
	if (HasAuthority())
	{
		MulticastSingleShot(FMath::Rand());
	}
}

void AEnemyWeapon::MulticastSingleShot_Implementation(int32 InSeed)
{
	// A pulse while firing would cut the firing short: ignored.
	if (bIsFiring)
	{
		return;
	}
	// The pulse raises and lowers bIsFiring within this call, so on the authority the replicated
	// value ends as it began.
	bIsFiring = true;
	FiringSeed = InSeed;
	UpdateLocalFireState();
	// A start handler may already have stopped the weapon; then nothing is left to lower.
	if (bIsFiring)
	{
		bIsFiring = false;
		UpdateLocalFireState();
	}
}

void AEnemyWeapon::RequestStartFiring_Local(int32 InSeed)
{
	if (bIsFiring)
	{
		return;
	}
	bIsFiring = true;
	FiringSeed = InSeed;
	UpdateLocalFireState();
}

void AEnemyWeapon::RequestStopFiring_Local()
{
	if (!bIsFiring)
	{
		return;
	}
	bIsFiring = false;
	UpdateLocalFireState();
}

int32 AEnemyWeapon::MutateRandomSeed()
{
	// Unsigned arithmetic makes overflow wrap, where signed overflow would be undefined. A seed of
	// 1 gives 1103947680.
	RndSeed = static_cast<int32>(static_cast<uint32>(RndSeed) * 196314165u + 907633515u);
	return RndSeed;
}

void AEnemyWeapon::OnRep_bIsFiring()
{
	if (HasActorBegunPlay())
	{
		UpdateLocalFireState();
	}
}

void AEnemyWeapon::UpdateLocalFireState()
{
	if (bIsFiring == bLocalIsFiring)
	{
		return;
	}
	if (bIsFiring)
	{
		const AEnemyBase* Enemy = Cast<AEnemyBase>(GetOwner());
		const AActor* Target = Enemy ? Enemy->GetCurrentTarget() : nullptr;
		// A homing target set beforehand wins over the owner's current target. Stopping clears it,
		// so the next start picks afresh.
		if (!HomingTarget && IsValid(Target))
		{
			HomingTarget = Target->GetRootComponent();
		}
		// Seed and local state are set before the events, so handlers that call MutateRandomSeed
		// step from the new seed.
		RndSeed = FiringSeed;
		bLocalIsFiring = true;
		OnStartFiring.Broadcast();
		StartFiring();
		return;
	}
	HomingTarget = nullptr;
	bLocalIsFiring = false;
	StopFiring();
	OnStopFiring.Broadcast();
}

void AEnemyWeapon::SetupBulletSpawnData(FBulletSpawnData& SpawnData) const
{
	Super::SetupBulletSpawnData(SpawnData);
	FColor Override;
	const AEnemyBase* Enemy = Cast<AEnemyBase>(CachedOwnerCharacter);
	if (SpawnData.AllowEnemyBulletColorOverride && IsValid(Enemy) && Enemy->TryGetParticleColorOverride(EEnemyParticleColorType::Bullet, Override, NAME_None))
	{
		SpawnData.Color = FLinearColor(Override);
	}
	if (Has_SetupBulletSpawnData_Override)
	{
		SetupBulletSpawnData_Override(SpawnData);
	}
}
