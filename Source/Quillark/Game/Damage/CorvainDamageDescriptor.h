#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Game/Damage/CorvainDamageEnums.h"
#include "Templates/SubclassOf.h"
#include "CorvainDamageDescriptor.generated.h"

class UAkAudioEvent;
class UCorvainDamageType;

// How a hit spreads around its impact point.
USTRUCT(BlueprintType)
struct QUILLARK_API FCorvainRadialDamageDescriptor
{
	GENERATED_BODY()

	// Above 0 the hit is radial around the event's impact point.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float DamageRadius = 0.f;

	// Damage at the edge of the radius.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float OuterDamage = 0.f;

	// Exponent of the blend from the full damage at the centre to OuterDamage at the edge.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float Falloff = 1.f;

	// Channel of the overlap query that finds the actors in the radius.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	TEnumAsByte<ECollisionChannel> CollisionChannel = ECC_WorldDynamic;
};

// The effects shown and heard at the centre of a radial hit.
USTRUCT(BlueprintType)
struct QUILLARK_API FCorvainExplosionDamageDescriptor
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	FName ParticleName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	UAkAudioEvent* AudioEvent = nullptr;

	// Strength of the radial push given to the fluid simulation; 0 or less gives none.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float FluidForce = 10000.f;
};

// What a dealer wants to do to a target.
USTRUCT(BlueprintType)
struct QUILLARK_API FCorvainDamageDescriptor
{
	GENERATED_BODY()

	FCorvainDamageDescriptor();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float Damage = 1.f;

	// Above 0 the damage is dealt over this many seconds.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float DamageDuration = 0.f;

	// 1 or more: how many damage-over-time entries of dealers of one class may run at once.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	int32 MaxDoTStacks = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	bool InstantlyTickAtStart = true;

	// Seconds between the ticks of damage over time.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float DamageDelay = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float Impulse = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	TSubclassOf<UCorvainDamageType> DamageTypeClass;

	// EDamageTarget bits of the kinds of target this damage may hurt.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage", meta = (Bitmask, BitmaskEnum = "EDamageTarget"))
	uint8 DamageTarget = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	EDamageImpactType ImpactType = EDamageImpactType::Light;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	EDamageSourceType SourceType = EDamageSourceType::Unknown;

	// The hit-location multiplier applies even when the event names no hit component.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	bool ForceLocationMultiplierProcessing = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	FCorvainRadialDamageDescriptor RadialData;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	FCorvainExplosionDamageDescriptor ExplosionData;

	// Effect of the hit, played by the receiver (while the entry runs, for damage over time).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	FName DamagePfx;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	bool bIgnoreInvulnerability = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	bool bIgnoreAbsorbers = false;
};
