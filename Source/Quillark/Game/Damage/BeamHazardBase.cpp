/*
 * Builds the parts of a beam emitter, finds the gun and beam behind it on demand, and tests
 * whether the local player is near a beam. The beam is reached through a chain from weapon
 * component to gun to beam component, and both ends are cached weakly. Separately, the server can
 * order the despawnable component dropped through a replicated flag, and clients follow in the
 * flag's notification. That notification also marks the client copy, which BeginPlay checks on a
 * later start.
 */
#include "Game/Damage/BeamHazardBase.h"

#include "Components/ArrowComponent.h"
#include "Components/PointLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Bullets/BeamInstance.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/HazardWeaponComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/BeamComponent.h"
#include "Game/Weapons/GunBase.h"
#include "Net/UnrealNetwork.h"

ABeamHazardBase::ABeamHazardBase()
{
	EmitterShell = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("EmitterShell_cpp"));
	EmitterShell->SetupAttachment(DefaultRootComponent);
	Emitter = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("Emitter_cpp"));
	Emitter->SetupAttachment(EmitterShell);
	LaserDirectionArrow = CreateDefaultSubobject<UArrowComponent>(TEXT("LaserDirectionArrow"));
	LaserDirectionArrow->SetupAttachment(Emitter);
	LaserLight = CreateDefaultSubobject<UPointLightComponent>(TEXT("Laserlight_cpp"));
	LaserLight->SetupAttachment(Emitter);
}

void ABeamHazardBase::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ABeamHazardBase, bRemoveDespawnableComponent);
}

void ABeamHazardBase::BeginPlay()
{
	Super::BeginPlay();
	// Both flags are needed: replication can set the second before the first BeginPlay, and that
	// first start must go through.
	if (bHasBegunPlayOnce && bDespawnableRemovedOnClient)
	{
		// The true argument forces the destruction on a client, which has no authority over a
		// replicated actor.
		Destroy(true);
		return;
	}
	bHasBegunPlayOnce = true;
}

void ABeamHazardBase::DestroyDespawnableComponent()
{
	if (HasAuthority())
	{
		bRemoveDespawnableComponent = true;
	}
	DestroyOwnDespawnable();
}

void ABeamHazardBase::OnRep_RemoveDespawnableComponent()
{
	if (HasAuthority())
	{
		return;
	}
	DestroyOwnDespawnable();
	bDespawnableRemovedOnClient = true;
}

void ABeamHazardBase::DestroyOwnDespawnable()
{
	if (UDespawnableActorComponent* Despawnable = FindComponentByClass<UDespawnableActorComponent>())
	{
		Despawnable->DestroyComponent();
	}
}

AGunBase* ABeamHazardBase::GetBeamGun()
{
	if (!CachedGun.IsValid())
	{
		// A failed lookup is not remembered, so calls made before the weapon has its gun simply
		// try again, as they do after a cached gun is destroyed.
		const UHazardWeaponComponent* Weapon = FindComponentByClass<UHazardWeaponComponent>();
		CachedGun = Weapon != nullptr ? Weapon->GetWeapon() : nullptr;
	}
	return CachedGun.Get();
}

UBeamInstance* ABeamHazardBase::GetBeamInstance()
{
	if (!CachedBeam.IsValid())
	{
		const AGunBase* Gun = GetBeamGun();
		const UBeamComponent* Beam = Gun != nullptr ? Gun->FindComponentByClass<UBeamComponent>() : nullptr;
		CachedBeam = Beam != nullptr ? Beam->GetBeam() : nullptr;
	}
	return CachedBeam.Get();
}

bool ABeamHazardBase::IsLocalPlayerInWayOfAnyBeamHazard(UObject* Context, float DistanceTolerance)
{
	UWorld* World = IsValid(Context) ? Context->GetWorld() : nullptr;
	if (!IsValid(World))
	{
		return false;
	}
	for (TActorIterator<ABeamHazardBase> It(World); It; ++It)
	{
		ABeamHazardBase* Hazard = *It;
		if (!IsValid(Hazard))
		{
			continue;
		}
		const APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(Context, 0);
		const UBeamInstance* Beam = Hazard->GetBeamInstance();
		if (!IsValid(Player) || !IsValid(Beam))
		{
			continue;
		}
		const FVector PlayerLocation = Player->GetRootComponent() != nullptr ? Player->GetRootComponent()->GetComponentLocation() : FVector::ZeroVector;
		const FVector Origin = Hazard->GetRootComponent() != nullptr ? Hazard->GetRootComponent()->GetComponentLocation() : FVector::ZeroVector;
		// The distance is to the segment, not the endless line. With a beam from (0,0,0) to
		// (1000,0,0), a player at (500,30,0) is 30 away and one at (1100,0,0) is 100 away; a
		// tolerance of 30 matches neither, as the comparison is strict.
		if (FMath::PointDistToSegment(PlayerLocation, Origin, Beam->GetBeamEndLocation()) < DistanceTolerance)
		{
			return true;
		}
	}
	return false;
}
