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
