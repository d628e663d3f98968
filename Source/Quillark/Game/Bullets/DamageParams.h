#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Game/Bullets/BulletDamage.h"
#include "UObject/WeakObjectPtr.h"
#include "DamageParams.generated.h"

class AActor;

/*
 * The damage and collision settings of one bullet or beam, as the damage sweeps read them. The
 * sweeps change Piercing and the entries' Damage in place, so a bullet keeps its own copy. The
 * class fields and the three weak references are set by the bullet system when it fires.
 */
USTRUCT(BlueprintType)
struct QUILLARK_API FDamageParams
{
	GENERATED_BODY()

	// First, in the cache line of the two below: the walk over every live bullet at the end of a
	// frame asks each whether a player fired it.
	UPROPERTY(Transient, BlueprintReadWrite, Category = "Damage")
	TWeakObjectPtr<AActor> InstigatorActor;

	// The two a moving bullet reads every frame, kept together.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collision")
	float CollisionRadius = 10.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float DamageMultiplier = 1.f;

	// When set the sweep goes by this profile, else by CollisionChannel.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collision")
	FName CollisionProfile;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collision")
	TEnumAsByte<ECollisionChannel> CollisionChannel = ECC_WorldStatic;

	// A second, wider sweep when the first one hit nothing.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collision")
	bool bSecondaryCollision = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collision")
	float SecondaryCollisionRadiusMultiplier = 2.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collision")
	FName SecondaryCollisionProfile;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collision")
	TEnumAsByte<ECollisionChannel> SecondaryCollisionChannel = ECC_WorldStatic;

	// EDamageTarget bits of what may be damaged.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage", meta = (Bitmask, BitmaskEnum = "EDamageTarget"))
	uint8 DamageTarget = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	TArray<FBulletDamage> Damage;

	// Above 0 every entry hits as radial damage.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float DamageRadius = 0.f;

	// What is left to pay for piercing hit actors.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	int32 Piercing = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	bool bPierceBlocking = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	float PiercedDamageMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collision")
	bool bIgnoreSourceHits = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collision")
	bool bIgnoreInstigatorActorHits = true;

	UPROPERTY(Transient, BlueprintReadWrite, Category = "Damage")
	TWeakObjectPtr<AActor> Source;

	UPROPERTY(Transient, BlueprintReadWrite, Category = "Damage")
	UClass* SourceClass = nullptr;

	UPROPERTY(Transient, BlueprintReadWrite, Category = "Damage")
	TWeakObjectPtr<UObject> Instigator;

	UPROPERTY(Transient, BlueprintReadWrite, Category = "Damage")
	UClass* InstigatorClass = nullptr;

	// Played at a hit that dealt no damage.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	FName ImpactPfx;

	UPROPERTY(Transient, BlueprintReadWrite, Category = "Damage")
	UClass* InstigatorActorClass = nullptr;

	// Hits are dealt as beam damage rather than bullet damage.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage")
	bool bBeam = false;
};
