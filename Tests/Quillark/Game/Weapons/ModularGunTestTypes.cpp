/*
 * Fills in the recording barrels and the test gun. Both barrels note what the gun hands them for
 * each bullet; the gun's constructor sets the parts and figures the tests calculate with and hooks
 * the counters to its shot and reload events.
 */
#include "ModularGunTestTypes.h"

#include "Game/Weapons/ReloadingClip.h"
#include "Game/Weapons/FiringBehaviors/RapidFire.h"

UCountingConeBarrel::UCountingConeBarrel()
{
	BulletCount = 5;
	MaxFiringAngle = 10.f;
}

void UCountingConeBarrel::SpawnBullet(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection, float DamageMultiplier, bool bIsLockedOn)
{
	++BulletsSpawned;
	Directions.Add(FiringAimDirection);
}

void URecordingBarrel::SpawnBullet(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection, float DamageMultiplier, bool bIsLockedOn)
{
	Rotations.Add(FiringRot);
	Directions.Add(FiringAimDirection);
	FBulletSpawnData& Data = Descriptions.AddDefaulted_GetRef();
	// The base values must be in place before the build, which applies the gun's upgrades and the
	// multiplier to them.
	Data.Speed = 100.f;
	Data.Damage.AddDefaulted_GetRef().Damage = 10.f;
	int32 ProficiencyLevel = 0;
	BuildBulletSpawnData(Data, DamageMultiplier, bIsLockedOn, ProficiencyLevel);
	Super::SpawnBullet(FiringPos, FiringRot, FiringAimDirection, DamageMultiplier, bIsLockedOn);
}

AModularTestGun::AModularTestGun()
{
	TestFiring = CreateDefaultSubobject<URapidFire>(TEXT("TestFiring"));
	TestFiring->FireRate = 10.f;
	TestClip = CreateDefaultSubobject<UReloadingClip>(TEXT("TestClip"));
	TestClip->MaxBullets = 30;
	TestClip->CurrentBullets = 30.f;
	TestClip->ReloadTime = 2.2f;

	TestBarrel = CreateDefaultSubobject<UCountingConeBarrel>(TEXT("TestBarrel"));
	OnShotFired.AddDynamic(this, &AModularTestGun::CountShot);
	OnReloadStarted.AddDynamic(this, &AModularTestGun::CountReload);
}
