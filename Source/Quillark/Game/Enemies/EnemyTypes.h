#pragma once

#include "CoreMinimal.h"
#include "EnemyTypes.generated.h"

// How far an enemy has woken up; 0 to 2 count as passive, 3 to 5 as aggressive.
UENUM(BlueprintType)
enum class EAggressionState : uint8
{
	EAS_Inactive = 0,
	EAS_Unaware = 1,
	EAS_Alert = 2,
	EAS_Hunting = 3,
	EAS_InCombat_NoTicket = 4,
	EAS_InCombat = 5,
};

UENUM(BlueprintType)
enum class EAttackPhase : uint8
{
	EAP_NotAttacking = 0,
	EAP_Preparing = 1,
	EAP_Attacking = 2,
};

// How the game weighs an enemy (health bars, rewards, the tick manager's statistics).
UENUM(BlueprintType)
enum class EEnemyClassification : uint8
{
	Small = 0,
	Medium = 1,
	Large = 2,
	Elite = 3,
	Boss = 4,
};

UENUM(BlueprintType)
enum class EEnemyType : uint8
{
	Generic = 0,
	GroundMelee = 1,
	GroundRanged = 2,
	Flying = 3,
	Placeholder4 = 4,
	Placeholder5 = 5,
	Placeholder6 = 6,
	Placeholder7 = 7,
	Placeholder8 = 8,
	Placeholder9 = 9,
	Placeholder10 = 10,
};

UENUM(BlueprintType)
enum class EEnemyWolfpackState : uint8
{
	None = 0,
	Circling = 1,
	ReadyToAttack = 2,
};

UENUM(BlueprintType)
enum class EEnemyCombatRole : uint8
{
	None = 0,
	Popcorn = 1,
	Tank = 2,
	FlyingPopcorn = 3,
	Support = 4,
	Special = 5,
	Turret = 6,
	Elite = 7,
};

// What the player's dodge counts as against an enemy's attack.
UENUM(BlueprintType)
enum class EEnemyTargetDodgeEventType : uint8
{
	None = 0,
	Dodge = 1,
	CriticalDodge = 2,
};

UENUM(BlueprintType)
enum class EEnemyRotationSource : uint8
{
	ERS_Movement = 0,
	ERS_RootLookAt = 1,
	ERS_Aiming = 2,
	ERS_HeadLookAt = 3,
	ERS_MAX UMETA(Hidden),
};

// The phase of an attack as every machine sees it.
USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyAttackPhaseData
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	EAttackPhase Phase = EAttackPhase::EAP_NotAttacking;

	// Seconds; -1 for none.
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	float Duration = -1.f;

	// Seconds; -1 takes the default dodge window.
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	float DodgeWindowLengthOverride = -1.f;

	// Seconds since the phase began.
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	float CurrentTime = 0.f;
};

// One rotation an enemy's rotation source asks for.
USTRUCT(BlueprintType)
struct QUILLARK_API FSourceRotationPair
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	EEnemyRotationSource Source = EEnemyRotationSource::ERS_Movement;

	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	FRotator Rotation = FRotator::ZeroRotator;

	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	FRotator LocomotionRotation = FRotator::ZeroRotator;

	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	FVector TargetLocation = FVector::ZeroVector;

	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	bool bIsTargetLocationValid = false;

	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	bool bIsAffectedByRequest = false;
};

// What the controller's status copy tells every machine about the enemy.
USTRUCT(BlueprintType)
struct QUILLARK_API FCurrentEnemyStatus
{
	GENERATED_BODY()

	// An EAggressionState byte.
	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	uint8 AggressionState = 1;

	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	AActor* TargetActor = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	TArray<FSourceRotationPair> RequestedRotations;

	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	FRotator TargetRootRotation = FRotator::ZeroRotator;

	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	bool bAimVectorValid = false;

	UPROPERTY(BlueprintReadOnly, Category = "Enemy")
	FVector AimVector = FVector::ZeroVector;
};

// A request that the enemy tick manager give an enemy a full update every frame; NumFrames -1 is
// open-ended.
struct FGuaranteedTickRequest
{
	int32 StartFrame = 0;
	int32 NumFrames = -1;
};

// The effects whose particle colour an enemy can override.
UENUM(BlueprintType)
enum class EEnemyParticleColorType : uint8
{
	None = 0,
	Damaged = 1,
	Death = 2,
	AttackPrep = 3,
	Bullet = 4,
	Custom = 5,
};

USTRUCT(BlueprintType)
struct QUILLARK_API FParticleColorOverride
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy")
	bool bUseOverride = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy")
	FColor Color = FColor::White;
};

// A colour content asks for by name (the Custom type).
USTRUCT(BlueprintType)
struct QUILLARK_API FCustomParticleColorOverride
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy")
	bool bUseOverride = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy")
	FColor Color = FColor::White;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy")
	FName Name;
};

// The particle colours an enemy hands to its effects and to the bullets of the player-type
// weapons it carries.
USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyParticleColorOverrideSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy")
	TMap<EEnemyParticleColorType, FParticleColorOverride> Colors;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy")
	TArray<FCustomParticleColorOverride> CustomColors;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy")
	bool bDisableMeleeParticles = false;
};

// Whether touching the enemy hurts, and whom.
USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyTouchDamageSettings
{
	GENERATED_BODY()

	FEnemyTouchDamageSettings() = default;
	FEnemyTouchDamageSettings(bool bInAllowTouchDamage, float InVelocityThreshold)
		: bAllowTouchDamage(bInAllowTouchDamage), VelocityThreshold(InVelocityThreshold)
	{
	}

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy")
	bool bAllowTouchDamage = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy")
	bool bDamagePlayer = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy")
	bool bDamageEnemies = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy")
	float VelocityThreshold = 0.f;

	// Seconds left of an override set by OverrideAllowTouchDamage; counts down in the full tick
	// while 0 or more.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Enemy")
	float AllowDamageOverrideTimer = -1.f;
};
