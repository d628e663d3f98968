#pragma once

#include "CoreMinimal.h"
#include "Game/Components/CharacterStunTypes.h"
#include "Game/Damage/CorvainDamageEnums.h"
#include "UObject/SoftObjectPtr.h"
#include "HealthComponentTypes.generated.h"

// Where a heal comes from.
UENUM(BlueprintType)
enum class EHealType : uint8
{
	OneTime = 0,
	Regeneration = 1,
	HealFromDamage = 2,
	MetaModifier = 3,
};

// A hit as the animation graph's hit-reaction node reads it.
USTRUCT(BlueprintType)
struct QUILLARK_API FHitReactionEvent
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "HitReaction")
	bool bIsAreaDamage = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "HitReaction")
	EDamageImpactType ImpactType = EDamageImpactType::Light;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "HitReaction")
	FVector LocalHitPoint = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "HitReaction")
	FVector MeshSpaceHitPoint = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "HitReaction")
	FVector LocalHitDirection = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "HitReaction")
	FVector MeshSpaceHitDirection = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "HitReaction")
	float Impulse = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "HitReaction")
	float KnockdownImpulse = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "HitReaction")
	float KnockdownAngle = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "HitReaction")
	float Damage = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "HitReaction")
	float EventTime = 0.f;
};

// One soft-cap rule: damage a player deals within TimeInterval counts towards DamageCap, and the
// part of a new hit above it is scaled by DamageMultiplierAboveCap.
USTRUCT(BlueprintType)
struct QUILLARK_API FSoftDamageCapSettings
{
	GENERATED_BODY()

	// False: the three numbers come from the enemy soft-cap tweakables.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SoftCap")
	bool bOverrideDefaultSettings = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SoftCap")
	float DamageCap = 2.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SoftCap")
	float TimeInterval = 2.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SoftCap")
	float DamageMultiplierAboveCap = 0.5f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SoftCap")
	bool bAllDamageContributesToCap = false;
};

// Whether damage from one source class is soft-capped.
USTRUCT(BlueprintType)
struct QUILLARK_API FSoftDamageCapDamageSourceEntry
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SoftCap")
	TSoftClassPtr<AActor> DamageSource;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SoftCap")
	bool bAcceptDamageFromSource = false;
};

// The health an enemy data asset gives its enemy.
USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyHealthSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Health")
	float MaxHealth = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Health")
	bool bCanBeStunned = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Health")
	FCharacterStunSettings StunSettings;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Health")
	FSoftDamageCapSettings SoftDamageCapSettings;
};

// A player's health in the save record.
USTRUCT(BlueprintType)
struct QUILLARK_API FHealthComponentSaveData
{
	GENERATED_BODY()

	UPROPERTY(SaveGame)
	float MaxHealth = 0.f;

	UPROPERTY(SaveGame)
	float Health = 0.f;
};

// Damage one attacker dealt at one time, for the soft cap.
struct FRecentDamageEntry
{
	float Time = 0.f;
	// After all caps.
	float Damage = 0.f;
	// The hit's source counted for the soft cap.
	bool bSoftCapped = false;
};
