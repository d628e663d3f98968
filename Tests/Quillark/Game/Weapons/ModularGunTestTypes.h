#pragma once

#include "CoreMinimal.h"
#include "Game/Bullets/BulletSpawnData.h"
#include "Game/Bullets/BulletType.h"
#include "Game/Weapons/ConeBarrel.h"
#include "Game/Weapons/GunFiringRotModifier.h"
#include "Game/Weapons/FiringBehaviors/GunFiringBehavior.h"
#include "Game/Components/FocusAimComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/ModularGun.h"
#include "Game/Weapons/WeaponFiringBehavior.h"
#include "GameplayEffect.h"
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

// A one-bullet barrel that keeps what each bullet was given and the description the gun builds
// for it from a plain bullet (speed 100, one damage entry of 10), then spawns it as any barrel.
UCLASS()
class URecordingBarrel : public UGunBarrel
{
	GENERATED_BODY()

public:
	virtual void SpawnBullet(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection, float DamageMultiplier, bool bIsLockedOn) override;

	TArray<FRotator> Rotations;
	TArray<FVector> Directions;
	TArray<FBulletSpawnData> Descriptions;
};

// Turns a rotation by a fixed yaw, before or after the barrel, and keeps every rotation it got.
UCLASS()
class UTestTurnModifier : public UGunFiringRotModifier
{
	GENERATED_BODY()

public:
	virtual void ModifyShootingRot(FRotator& Rot) override
	{
		Seen.Add(Rot);
		Rot.Yaw += Turn;
	}
	void SetBeforeBarrel(bool bBefore) { bBeforeBarrel = bBefore; }

	float Turn = 0.f;
	TArray<FRotator> Seen;
};

// Two bullet types a pattern can switch between.
UCLASS()
class UTestBulletTypeA : public UBulletType
{
	GENERATED_BODY()
};

UCLASS()
class UTestBulletTypeB : public UBulletType
{
	GENERATED_BODY()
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

	// The bullet class and homing target of each announced shot.
	TArray<UClass*> ShotBullets;
	TArray<USceneComponent*> ShotTargets;

	UFUNCTION()
	void CountShot(AGunBase* Gun)
	{
		++ShotsAnnounced;
		ShotBullets.Add(Bullet.Get());
		ShotTargets.Add(GetHomingTarget());
	}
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

// An effect that lasts until it is taken off.
UCLASS()
class UTestHeldEffect : public UGameplayEffect
{
	GENERATED_BODY()

public:
	UTestHeldEffect() { DurationPolicy = EGameplayEffectDurationType::Infinite; }
};

// A focus aim a test switches.
UCLASS()
class UWeaponTestFocusAimComponent : public UFocusAimComponent
{
	GENERATED_BODY()

public:
	void SetFocusAiming(bool bFocusAiming) { bForcedFocusAiming = bFocusAiming; }
	virtual bool IsFocusAiming() const override { return bForcedFocusAiming; }

private:
	bool bForcedFocusAiming = false;
};

// A player character nobody possesses that keeps the view input it is fed, tick by tick.
UCLASS()
class ARecoilTestCharacter : public APlayerCharacter
{
	GENERATED_BODY()

public:
	void SetFocusAimingForTest(bool bFocusAiming)
	{
		UWeaponTestFocusAimComponent* FocusAim = Cast<UWeaponTestFocusAimComponent>(FocusAimComponent);
		if (FocusAim == nullptr)
		{
			FocusAim = NewObject<UWeaponTestFocusAimComponent>(this);
			FocusAim->RegisterComponent();
			FocusAimComponent = FocusAim;
		}
		FocusAim->SetFocusAiming(bFocusAiming);
	}

	virtual void AddControllerPitchInput(float Val) override
	{
		PitchInputs.Add(Val);
		Super::AddControllerPitchInput(Val);
	}

	TArray<float> PitchInputs;
};
