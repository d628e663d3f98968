#pragma once

#include "CoreMinimal.h"
#include "Game/Bullets/BulletSpawnDataReceiver.h"
#include "Game/Bullets/BulletSpawnerTypeBlueprint.h"
#include "Game/Bullets/BulletSpawnerTypeCircle.h"
#include "Game/Bullets/BulletStaticMesh.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Damage/DamageCollisionObjectInterface.h"
#include "GameFramework/Actor.h"
#include "BulletTestTypes.generated.h"

class ABeamManager;
class UBeamInstance;
class UBoxComponent;

// A box that blocks every channel; world static unless a test makes it dynamic.
UCLASS()
class ABulletTestWall : public AActor
{
	GENERATED_BODY()

public:
	ABulletTestWall();

	UPROPERTY()
	UBoxComponent* Box = nullptr;
};

// A character bullets damage: its capsule blocks them, or lets them through when overlapped.
UCLASS()
class ABulletTestTarget : public ACorvainCharacter
{
	GENERATED_BODY()
};

// A target that bullets pierce for free, with a sound of its own.
UCLASS()
class ABulletTestFreeTarget : public ABulletTestTarget
{
	GENERATED_BODY()

public:
	virtual int32 GetPiercingCost_Implementation(int32 DamageTarget) const override
	{
		AskedDamageTarget = DamageTarget;
		return 0;
	}
	virtual UAkAudioEvent* GetPiercingSound_Implementation() const override { return Sound; }

	static UAkAudioEvent* Sound;
	// The damage-target mask the last cost question named.
	static int32 AskedDamageTarget;
};

// A damage type whose entries hit everything within 300 units of the impact.
UCLASS()
class UBulletTestAreaDamageType : public UCorvainDamageType
{
	GENERATED_BODY()

public:
	UBulletTestAreaDamageType();
};

// A bullet mesh type of its own.
UCLASS()
class UBulletTestMesh : public UBulletStaticMesh
{
	GENERATED_BODY()
};

// The default circle, counted the other way round.
UCLASS()
class UBulletTestReverseCircle : public UBulletSpawnerTypeCircle
{
	GENERATED_BODY()

public:
	UBulletTestReverseCircle() { Mode = EBulletSpawnerTypeCircleMode::CounterClockwise; }
};

// A Blueprint shape whose helpers a test calls, from within its event or outside it.
UCLASS()
class UBulletTestBlueprintSpawner : public UBulletSpawnerTypeBlueprint
{
	GENERATED_BODY()

public:
	FSpawnerBulletInstance CallDoSpawn(const FVector& Position) const { return DoSpawn(Position, FRotator::ZeroRotator, FVector::ForwardVector); }
	FSpawnerBulletInstance CallDoSpawnEx(const FVector& Position, float Speed) const
	{
		return DoSpawnEx(Position, FRotator::ZeroRotator, FVector::ForwardVector, Speed);
	}
};

// Destroys a beam from a damage callback of the beam's own sweep, and spawns another at once.
UCLASS()
class UBeamTestDestroyer : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);

	UPROPERTY()
	UBeamInstance* Beam = nullptr;

	UPROPERTY()
	ABeamManager* Manager = nullptr;

	UPROPERTY()
	UBeamInstance* Replacement = nullptr;

	bool bDestroyed = false;
};

// A target that decides itself whether bullets may hit it; without content it refuses.
UCLASS()
class ABulletTestSpecialTarget : public ABulletTestTarget, public ISpecialDamageCollisionObject
{
	GENERATED_BODY()
};

// An actor spawned with a bullet: it keeps the description and handle it was given.
UCLASS()
class ABulletTestReceiver : public AActor, public IBulletSpawnDataReceiver
{
	GENERATED_BODY()

public:
	ABulletTestReceiver();
};
