#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "BulletTypes.generated.h"

// Why a bullet ended, as a bit mask: a collision kill also carries Collision.
UENUM(BlueprintType, meta = (Bitflags, UseEnumValuesAsMaskValuesInEditor = "true"))
enum class EBulletKillReason : uint8
{
	None = 0,
	Expire = 1,
	Damage = 2,
	Collision = 4,
	OwnerDead = 8,
	Forced = 16,
	FatalDamage = 32,
	EnvironmentCollision = 64,
	OtherCollision = 128,
};

UENUM(BlueprintType)
enum class EBulletTargetTrackingMode : uint8
{
	Disabled = 0,
	// Homes between TargetTrackingStartTime and TargetTrackingEndTime.
	TrackPlayers = 1,
	// Homes from TargetTrackingStartTime on.
	TrackForever = 2,
};

// The space a direction given to a bullet is expressed in.
UENUM(BlueprintType)
enum class EBulletDirectionType : uint8
{
	Absolute = 0,
	Relative = 1,
	RelativeToSpawnDirection = 2,
	RelativeToPatternDirection = 3,
	Instigator = 4,
};

UENUM(BlueprintType)
enum class EBulletLightPreset : uint8
{
	NO_LIGHT = 0,
	LOW_LIGHT = 1,
	STRONG_LIGHT = 2,
	PLAYER_LOW_LIGHT = 3,
	PLAYER_STRONG_LIGHT = 4,
	MEDIUM_LIGHT = 5,
	TTBOSS_LIGHT = 6,
	MAX = 7,
};

// What a timed change event of a bullet interpolates.
enum class EBulletChangeType : uint8
{
	Gravity = 0,
	Velocity = 1,
	Acceleration = 2,
	Direction = 3,
	AccelerationDirection = 4,
	RotateVelocity = 5,
	RotateAcceleration = 6,
	Speed = 7,
	AttachStrength = 8,
	CollisionRadius = 9,
	AimAt = 10,
	DamageMultiplier = 11,
};

// A queued change of a live bullet, played from Start to Target over Duration seconds (a scalar
// change uses the vectors' first component). Type is an EBulletChangeType.
struct FBulletChange
{
	int32 Type = 0;
	float Elapsed = 0.f;
	float Duration = 0.f;
	FVector Start = FVector::ZeroVector;
	FVector Target = FVector::ZeroVector;
};

// How a bullet grows and how hard it hits over its age or distance.
USTRUCT(BlueprintType)
struct QUILLARK_API FBulletSizeDamageModifier
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet")
	float InitialSizeMul = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet")
	float FinalSizeMul = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet")
	float InitialDamageMul = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet")
	float FinalDamageMul = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet")
	float StartInterpolationAt = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet")
	float InterpolationLength = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet")
	bool bLoopingSinWave = false;

	// Measured over the distance from the spawn point instead of the age.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet")
	bool bOverDistance = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet")
	float Speed = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet")
	float DamageScaler = 1.f;
};

// How bullets behave on one kind of surface.
USTRUCT(BlueprintType)
struct QUILLARK_API FBulletDataPerMaterial
{
	GENERATED_BODY()

	// A hit bounces the bullet instead of stopping it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullet")
	bool bRicochet = false;
};

// The point light one light preset lends a bullet.
USTRUCT(BlueprintType)
struct QUILLARK_API FBulletLightSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Light")
	uint8 IntensityUnits = 1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Light")
	float Intesity = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Light")
	float IndirectLightingIntensity = 3.f;

	// A preset with no radius gives no light.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Light")
	float AttenuationRadius = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Light")
	float LightFalloffExponent = 8.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Light")
	bool bCastShadows = false;
};
