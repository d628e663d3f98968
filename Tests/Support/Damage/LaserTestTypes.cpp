/*
 * Sets up lasers that start switched off, each with a 200-unit trigger, and records the turns the
 * moving one is told of.
 */
#include "Damage/LaserTestTypes.h"

#include "Components/SphereComponent.h"

ADamageTestMovingLaser::ADamageTestMovingLaser()
{
	bHazardActive = false;
	bUseRoomVolumeToActivate = false;
	Trigger->InitSphereRadius(200.f);
}

void ADamageTestMovingLaser::Multi_UpdateCurrentPoint_Implementation(const FVector& CurrentPointIn, float CurrentSpeedIn, bool bMovingUpIn)
{
	// The base handles the turn first; Turns and TurnPoints then grow together, one entry for each
	// call.
	Super::Multi_UpdateCurrentPoint_Implementation(CurrentPointIn, CurrentSpeedIn, bMovingUpIn);
	++Turns;
	TurnPoints.Add(CurrentPointIn);
}

ADamageTestBeamLaser::ADamageTestBeamLaser()
{
	BeamType = ABeamHazardBase::StaticClass();
}

ADamageTestRotatingLaser::ADamageTestRotatingLaser()
{
	bHazardActive = false;
	Trigger->InitSphereRadius(200.f);
}

ADamageTestDualLaser::ADamageTestDualLaser()
{
	bHazardActive = false;
	Trigger->InitSphereRadius(200.f);
}
