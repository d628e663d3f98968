/*
 * Keeps a mounted weapon firing for as long as the hazard is active and not disabled.
 */
#include "Game/Debug/ArenaBeamHazard.h"

#include "Components/ArrowComponent.h"
#include "Game/Components/HazardWeaponComponent.h"

AArenaBeamHazard::AArenaBeamHazard()
{
	Weapon = CreateDefaultSubobject<UHazardWeaponComponent>(TEXT("Weapon"));
}

void AArenaBeamHazard::BeginPlay()
{
	Super::BeginPlay();
	// Along the arrow, and carried with it.
	Weapon->MountOnComponent(LaserDirectionArrow);
	// Called directly so that the weapon matches the starting state, once it is mounted.
	OnRep_bHazardActive();
}

void AArenaBeamHazard::OnRep_bHazardActive()
{
	Super::OnRep_bHazardActive();
	if (bHazardActive && !bHazardDisabled)
	{
		Weapon->StartFiring();
	}
	else
	{
		Weapon->StopFiring();
	}
}
