#pragma once

#include "CoreMinimal.h"
#include "Game/Bullets/BeamType.h"
#include "Game/Weapons/BeamBarrel.h"
#include "Game/Weapons/BeamComponent.h"
#include "Game/Weapons/GrenadeProjectile.h"
#include "Game/Weapons/Mine.h"
#include "Game/Weapons/PlasmaRayComponent.h"
#include "Game/Weapons/PylonLauncherComponent.h"
#include "Game/Weapons/ReloadMinigameComponent.h"
#include "ZRNSaveGame.h"
#include "ModularGunTestTypes.h"
#include "GadgetTestTypes.generated.h"

class UBoxComponent;

// A direct beam of 500 with one damage entry of 10.
UCLASS()
class UTestBeamType : public UBeamType
{
	GENERATED_BODY()

public:
	UTestBeamType();
};

// A beam barrel whose shot refresh a test can call.
UCLASS()
class UTestBeamBarrel : public UBeamBarrel
{
	GENERATED_BODY()

public:
	using UBeamBarrel::FireBullets;
};

// Counts a beam component's two events.
UCLASS()
class UBeamEventRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Watch(UBeamComponent* Component)
	{
		Component->OnActivated.AddDynamic(this, &UBeamEventRecorder::Activated);
		Component->OnDeactivated.AddDynamic(this, &UBeamEventRecorder::Deactivated);
	}

	UFUNCTION()
	void Activated(UBeamComponent* Beam) { ++Activations; }
	UFUNCTION()
	void Deactivated(UBeamComponent* Beam) { ++Deactivations; }

	int32 Activations = 0;
	int32 Deactivations = 0;
};

// A modular test gun whose reload bar stands where the test puts it.
UCLASS()
class AMinigameTestGun : public AModularTestGun
{
	GENERATED_BODY()

public:
	virtual float GetClipDisplayPercentage_Implementation() const override { return Bar; }
	virtual void RequestStartReloading(bool bImmediate, float Percentage) override { Reloads.Add(Percentage); }

	float Bar = 0.f;
	TArray<float> Reloads;
};

// Counts a reload minigame's two events.
UCLASS()
class UMinigameEventRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Watch(UReloadMinigameComponent* Minigame)
	{
		Minigame->OnSucceed.AddDynamic(this, &UMinigameEventRecorder::Succeeded);
		Minigame->OnFailed.AddDynamic(this, &UMinigameEventRecorder::Failed);
	}

	UFUNCTION()
	void Succeeded(UReloadMinigameComponent* Minigame) { ++Successes; }
	UFUNCTION()
	void Failed(UReloadMinigameComponent* Minigame) { ++Failures; }
	UFUNCTION()
	void SaveDirty(ESavePriority Priority) { DirtyPriorities.Add(Priority); }

	int32 Successes = 0;
	TArray<ESavePriority> DirtyPriorities;
	int32 Failures = 0;
};

// A box that blocks everything, 50 deep on each side of its centre unless the test says.
UCLASS()
class AGadgetTestWall : public AActor
{
	GENERATED_BODY()

public:
	AGadgetTestWall();

	UPROPERTY()
	UBoxComponent* Box = nullptr;
};

// Keeps the step of every contact a plasma ray reports.
UCLASS()
class URayHitRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void Hit(const FHitResult& HitResult, float DeltaTime)
	{
		Steps.Add(DeltaTime);
		Locations.Add(HitResult.Location);
	}

	TArray<float> Steps;
	TArray<FVector> Locations;
};

// A plasma ray whose point directions a test can read.
UCLASS()
class UInspectedPlasmaRay : public UPlasmaRayComponent
{
	GENERATED_BODY()

public:
	TArray<FVector> GetDirections() const
	{
		TArray<FVector> Directions;
		for (const FControlPoint& Point : ControlPoints)
		{
			Directions.Add(Point.Direction);
		}
		return Directions;
	}
};

// A grenade whose settings and state a test can reach.
UCLASS()
class ATestGrenade : public AGrenadeProjectile
{
	GENERATED_BODY()

public:
	using AGrenadeProjectile::BounceSoundEvent;
	using AGrenadeProjectile::Bounciness;
	using AGrenadeProjectile::DoExplode;
	using AGrenadeProjectile::ExplodeOnImpactClasses;
	using AGrenadeProjectile::ExplosionRadius;
	using AGrenadeProjectile::ExplosionRadiusDelta;
	using AGrenadeProjectile::MaxBounces;
	using AGrenadeProjectile::NumBounces;
	using AGrenadeProjectile::TrailFirstSocketName;
	using AGrenadeProjectile::TrailSecondSocketName;

	// Each explosion: true on the machine with authority.
	virtual void DoExplode_Implementation() override
	{
		Explosions.Add(HasAuthority());
		AGrenadeProjectile::DoExplode_Implementation();
	}

	static TArray<bool> Explosions;
};

// A mine whose settings a test can reach.
UCLASS()
class ATestMine : public AMine
{
	GENERATED_BODY()

public:
	using AMine::BounceEffect;
	using AMine::BounceSoundEvent;
	using AMine::ExplodeOnDetectClasses;
	using AMine::ExplosionTimer;
};

// A pylon with a root of its own, where its beams start.
UCLASS()
class ATestPylon : public APylonLauncherPylon
{
	GENERATED_BODY()

public:
	ATestPylon();
};

// A pylon launcher whose steps a test drives and whose delivered hits it keeps.
UCLASS()
class UTestPylonLauncher : public UPylonLauncherComponent
{
	GENERATED_BODY()

public:
	using UPylonLauncherComponent::HandleDealDamage;
	using UPylonLauncherComponent::MarkConnectionsDirty;
	using UPylonLauncherComponent::ProcessAsyncTraceResults;
	using UPylonLauncherComponent::TraceBeamHits;
	using UPylonLauncherComponent::UpdateConnections;

	virtual void DeliverBeamHits(const TMap<AActor*, UKZWParticleComponent*>& BeamHits) override { Deliveries.Add(BeamHits.Num()); }

	TArray<int32> Deliveries;
};

// A modular gun whose barrel is a beam of 3000 that hurts everything by 10 a hit.
UCLASS()
class ABeamTestGun : public AModularGun
{
	GENERATED_BODY()

public:
	ABeamTestGun();

	UPROPERTY()
	UBeamBarrel* BeamBarrel = nullptr;
};
