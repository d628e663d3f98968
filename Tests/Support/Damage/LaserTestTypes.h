/*
 * Exposes the protected state of the game's moving, rotating and dual lasers, so that a test can
 * tune one, step it and read the outcome. Accessors that return a reference let the test write the
 * setting in place; those that return by value or are const only report. The moving laser also
 * logs the turns it receives, which shows what was announced apart from where the laser now
 * stands.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/BeamHazardBase.h"
#include "Game/Damage/MovingLaserHazard.h"
#include "Game/Damage/RotatingDualLaserHazard.h"
#include "Game/Damage/RotatingLaserHazard.h"
#include "Game/Components/HazardWeaponComponent.h"
#include "LaserTestTypes.generated.h"

// A moving laser switched by its trigger (radius 200), starting off, that counts the turns it
// was told of.
UCLASS()
class ADamageTestMovingLaser : public AMovingLaserHazard
{
	GENERATED_BODY()

public:
	ADamageTestMovingLaser();

	virtual void Multi_UpdateCurrentPoint_Implementation(const FVector& CurrentPointIn, float CurrentSpeedIn, bool bMovingUpIn) override;

	// A reference to the laser's own point: assigning through it changes the path directly and
	// runs no other code.
	FVector& Start() { return StartPoint; }
	FVector& End() { return EndPoint; }
	FVector Current() const { return CurrentPoint; }
	float Speed() const { return CurrentSpeed; }
	bool MovingUp() const { return bMovingUp; }
	float& Delay() { return InitialMovementStartDelay; }
	float& DefaultSpeed() { return DefaultMovementSpeed; }
	float& MinimumSpeed() { return MinimumMovementSpeed; }
	float& Braking() { return BreakingDistance; }
	float& Interpolation() { return SpeedInterpolationSpeed; }
	bool& UseRoomVolume() { return bUseRoomVolumeToActivate; }
	ABeamHazardBase* SpawnedBeam() const { return ActualBeamHazard; }
	USceneComponent* Mover() const { return Scene; }
	// Runs one motion step of DeltaTime seconds by hand, without waiting for the world to tick.
	void Motion(float DeltaTime) { HandleMotion_Tick(DeltaTime); }
	USphereComponent* TriggerSphere() const { return Trigger; }

	// Equals the length of TurnPoints, as both change only in the override above.
	int32 Turns = 0;
	// Where each turn the server told of put it.
	TArray<FVector> TurnPoints;
};

// The same whose beam hazard class is set.
UCLASS()
class ADamageTestBeamLaser : public ADamageTestMovingLaser
{
	GENERATED_BODY()

public:
	ADamageTestBeamLaser();
};

// A rotating laser that starts off, with a 200 trigger.
UCLASS()
class ADamageTestRotatingLaser : public ARotatingLaserHazard
{
	GENERATED_BODY()

public:
	ADamageTestRotatingLaser();

	FRotator Rotation() const { return CurrentRotation; }
	UHazardWeaponComponent* Weapon() const { return Beam; }
	USceneComponent* Mount() const { return Scene; }
	float& Speed() { return RotationSpeed; }
	UAkComponent* Sound() const { return AkComponent; }
	UAkAudioEvent*& StartSound() { return RotationSoundEvent; }
};

// The dual laser counterpart, likewise off at the start with a 200 trigger.
UCLASS()
class ADamageTestDualLaser : public ARotatingDualLaserHazard
{
	GENERATED_BODY()

public:
	ADamageTestDualLaser();

	float& Speed() { return RotationSpeed; }
	UAkComponent* Sound() const { return AkComponent; }
	UAkAudioEvent*& StartSound() { return RotationSoundEvent; }
};
