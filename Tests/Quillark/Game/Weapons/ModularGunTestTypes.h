#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/ConeBarrel.h"
#include "Game/Weapons/FiringBehaviors/GunFiringBehavior.h"
#include "Game/Weapons/ModularGun.h"
#include "Game/Weapons/WeaponFiringBehavior.h"
#include "ModularGunTestTypes.generated.h"

class UReloadingClip;
class URapidFire;

// A cone barrel that records every bullet it is asked to spawn instead of spawning it.
UCLASS()
class UCountingConeBarrel : public UConeBarrel
{
	GENERATED_BODY()

public:
	UCountingConeBarrel();

	virtual void SpawnBullet(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection, float DamageMultiplier, bool bIsLockedOn) override;

	int32 BulletsSpawned = 0;
	TArray<FVector> Directions;
};

// A plain barrel whose bullet description a test can build.
UCLASS()
class UTestSpawnDataBarrel : public UGunBarrel
{
	GENERATED_BODY()

public:
	using UGunBarrel::BuildBulletSpawnData;
};

// A modular gun with rapid fire (10 shots a second), a reloading clip of 30 (2.2 s) and a 5-bullet
// cone of 10 degrees; loop start and stop sounds.
UCLASS()
class AModularTestGun : public AModularGun
{
	GENERATED_BODY()

public:
	AModularTestGun();

	UPROPERTY()
	URapidFire* TestFiring = nullptr;

	UPROPERTY()
	UReloadingClip* TestClip = nullptr;

	UPROPERTY()
	UCountingConeBarrel* TestBarrel = nullptr;

	// Shots the gun announced (OnShotFired) on this machine.
	int32 ShotsAnnounced = 0;

	UFUNCTION()
	void CountShot(AGunBase* Gun) { ++ShotsAnnounced; }
	UFUNCTION()
	void CountReload(float ReloadTime) { ReloadTimes.Add(ReloadTime); }

	TArray<float> ReloadTimes;

};

// A firing behaviour that leaves every abstract operation unimplemented.
UCLASS()
class UUnimplementedFiringBehavior : public UGunFiringBehavior
{
	GENERATED_BODY()
};

// Counts the fire requests of an older firing rule.
UCLASS()
class ULegacyEventCounter : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void RuleFired(UWeaponFiringBehavior* FiringRule) { ++Count; }

	int32 Count = 0;
};
