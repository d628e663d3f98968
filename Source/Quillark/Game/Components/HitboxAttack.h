#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Game/Damage/CorvainDamageDescriptor.h"
#include "Game/Damage/CorvainDamageEnums.h"
#include "Game/Weapons/MeleeAttackTypes.h"
#include "HitboxAttack.generated.h"

class UAkAudioEvent;
class UAnimMontage;
class UShapeComponent;

// A named set of the owner's shapes that hurt together.
USTRUCT(BlueprintType)
struct QUILLARK_API FHitboxGroup
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Hitbox")
	FName GroupName;

	UPROPERTY(EditAnywhere, Category = "Hitbox")
	TArray<FComponentReference> HitboxComponents;

	// The references resolved at begin play: the live shapes only.
	UPROPERTY(Transient)
	TArray<UShapeComponent*> CachedShapeComponents;
};

// A named melee attack: the hitbox groups it switches on, for how long, and what it deals.
USTRUCT(BlueprintType)
struct QUILLARK_API FHitboxAttack
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Hitbox")
	FName AttackName;

	UPROPERTY(EditAnywhere, Category = "Hitbox")
	TArray<FName> HitboxGroups;

	// Seconds a request runs; negative: until it is removed.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Hitbox")
	float Duration = -1.f;

	// Posted on the owner once per damaged actor.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Hitbox")
	UAkAudioEvent* ImpactSound = nullptr;

	// The older form of the damage entries, used only while DamagesList is empty.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Hitbox")
	TArray<FCorvainDamageDescriptor> DamageDescriptors_OLD_USE_DAMAGESLIST;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Hitbox")
	TArray<FMeleeDamage> DamagesList;

	// Whether DamageTarget replaces the target mask of the older entries too.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Hitbox")
	bool bUseDamageTarget = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Hitbox")
	EDamageTarget DamageTarget = EDamageTarget::Player;

	// Seconds without damage after a request has hurt something; negative: never again.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Hitbox")
	float PostDamageCooldown = -1.f;

	// Length of the critical-dash probe.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Hitbox")
	float CriticalDashDistance = 500.f;

	// From the second pass on, sweep each hitbox from where it was a tick ago, so fast swings
	// do not pass through thin targets.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Hitbox")
	bool bSweepTrace = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Hitbox")
	bool bOnlyHitOneActor = true;
};

// A hitbox shape's world transform at the end of the last tick in which a sweeping request ran.
USTRUCT()
struct QUILLARK_API FHitBoxShapeData
{
	GENERATED_BODY()

	UPROPERTY(Transient)
	FVector OldPosition = FVector::ZeroVector;

	UPROPERTY(Transient)
	FQuat OldRotation = FQuat(0.f, 0.f, 0.f, 0.f);
};

// One running (or pending) use of an attack.
USTRUCT()
struct QUILLARK_API FAttackRequestInstance
{
	GENERATED_BODY()

	// A copy taken when the request was added.
	UPROPERTY(Transient)
	FHitboxAttack Attack;

	UPROPERTY(Transient)
	UObject* Source = nullptr;

	UPROPERTY(Transient)
	UAnimMontage* TiedAnimation = nullptr;

	UPROPERTY(Transient)
	float ActiveTimer = 0.f;

	// Negative: may deal damage; 0 or more: cooling down.
	UPROPERTY(Transient)
	float DamageCooldownTimer = -1.f;

	UPROPERTY(Transient)
	bool bFirstFrame = true;

	UPROPERTY(Transient)
	bool bPendingKill = false;
};

// The melee attacks an enemy data asset gives its enemy's hitbox manager.
USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyAttackSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Hitbox")
	TArray<FHitboxAttack> HitboxAttacks;
};
