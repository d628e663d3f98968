#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "MeleeAttackTypes.generated.h"

class UCorvainDamageType;
class UMeleeAttack;

// One damage entry of a melee hit: the damage type's settings scaled by the multiplier, with
// the effect the hit shows.
USTRUCT(BlueprintType)
struct QUILLARK_API FMeleeDamage
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Melee")
	TSubclassOf<UCorvainDamageType> DamageType;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Melee")
	float DamageMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Melee")
	FName DamagePfx;
};

// What the strike movement does when stick input ends an attack early.
UENUM(BlueprintType)
enum class EBlendOutMovementType : uint8
{
	NONE = 0,
	UseMovementCurve = 1,
	SetEndVelocity = 2,
};

// Which notify window of an attack makes its owner invulnerable.
UENUM(BlueprintType)
enum class EMeleeInvulnerabilityType : uint8
{
	NONE = 0,
	DamageWindow = 1,
	InvulnerabilityWindow = 2,
};

// Where an area attack is centred.
UENUM(BlueprintType)
enum class EAreaAttackOrigin : int32
{
	OwnerLocation = 0,
	OwnerFloor = 1,
	WeaponCollisionShape = 2,
};

// Who a hit stop slows down.
UENUM(BlueprintType)
enum class EHitStopRecipent : int32
{
	Instigator = 0,
	HitTarget = 1,
	Both = 2,
};

// Where content shows the weapon.
UENUM(BlueprintType)
enum class EMeleeWeaponPlacement : uint8
{
	NONE = 0,
	Sheathed = 1,
	InUse = 2,
};

// One attack of a combo.
USTRUCT(BlueprintType)
struct QUILLARK_API FMeleeAttackData
{
	GENERATED_BODY()

	// None: the entry is not playable.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	UMeleeAttack* Attack = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	float DamageMultiplier = 1.f;

	// While this attack is current or pending, combo presses are ignored.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	bool bDisableFurtherComboAttacks = false;
};

// The attacks of one situation (ground or air, idle or moving) with how the owner approaches,
// targets, charges and turns.
USTRUCT(BlueprintType)
struct QUILLARK_API FMeleeAttackSet
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	bool bEnabled = true;
	// The combo in order; entry 0 starts a melee.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	TArray<FMeleeAttackData> AttackData;
	// Added to AttackReach for the target search; the depth of the ground probe below the approach point.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	float MoveMaxDistance = 600.f;
	// Units per second.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	float MoveSpeedWithTarget = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	float MoveSpeedNoTarget = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	float MoveMaxDistanceWithoutTarget = 600.f;
	// The approach ends this far before the approach point.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	float AttackStartDistance = 200.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	float AttackReach = 400.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	float TargetingDistanceWeight = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	float TargetingAngleWeight = 1.f;
	// Degrees.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	float TargetingMaxAngleHorizontal = 45.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	bool MoveWithOutTarget = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	bool TurnOffGravityWhileMoving = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	bool ClearVelocityWhenMovingToTarget = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	bool ChargedAttackEnabled = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	FMeleeAttackData ChargedAttack;
	// Seconds of holding after which the charge is ready.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	float ChargeMinTime = 0.5f;
	// Seconds of holding after which the charged strike releases itself; negative: never.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	float ChargeMaxTime = -1.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	bool bWaitForOrientationBeforeAttack = false;
	// Degrees per second; 0 or less turns at once.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	float OrientationRotationSpeed = 1080.f;
};

// The melee part of a weapon slot upgrade.
USTRUCT(BlueprintType)
struct QUILLARK_API FMeleeWeaponUpgradeData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	bool bOverrideMeleeAttacksGround = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	FMeleeAttackSet MeleeAttacksGroundOverride;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	bool bOverrideMeleeAttacksIdle = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	FMeleeAttackSet MeleeAttacksIdleOverride;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	bool bOverrideMeleeAttacksAir = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	FMeleeAttackSet MeleeAttacksAirOverride;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	bool bOverrideAttacksDashGround = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	FMeleeAttackSet MeleeAttacksDashGroundOverride;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	bool bOverrideMeleeAttacksDashAir = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	FMeleeAttackSet MeleeAttacksDashAirOverride;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	float CooldownDelta = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	int32 MaxComboLengthDelta = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	float DamageMultiplierDeltaPerAttackOverride = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Melee")
	bool bIsStrongSlashEnabled = false;
};
