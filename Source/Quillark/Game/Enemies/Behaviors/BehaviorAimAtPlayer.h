#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorTypes.h"
#include "Game/Enemies/EnemyTypes.h"
#include "BehaviorAimAtPlayer.generated.h"

/*
 * Swings the enemy's aim towards its target at a set rate, from the bullet exit of one of its
 * weapons, within a pitch range, and asks the rotation component to turn with it; the guns it
 * carries fire along that aim. The aim may keep the enemy's horizontal facing, its height, or both,
 * and may lead a moving target by the flight time of its bullets.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBehaviorAimAtPlayer : public UEnemyBehaviorBase
{
	GENERATED_BODY()

public:
	static constexpr float RequestDuration = 0.2f;

	virtual void Update(float DeltaTime) override;
	virtual FName GetBehaviorName() const override { return FName(TEXT("AimAtPlayer")); }

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	EEnemyRotationSource RotationSource = EEnemyRotationSource::ERS_Aiming;
	// Rate at which the aim vector moves towards the target, per second.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	float TurningSpeed = 10.f;
	// The aim keeps the enemy's horizontal facing and only pitches.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	bool bLockXY = false;
	// The aim keeps the height of the enemy's facing.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	bool bLockZ = false;
	// Allowed pitch in degrees.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	FMinMaxFloat ZAngleRange{-90.f, 90.f};
	// Weapon whose bullet exit is the aim's origin.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	int32 WeaponIndex = 0;
	// Speed of the bullets aimed: above 0 the aim leads a moving target to where such a bullet
	// meets it; 0 aims at where the target is.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	float LeadProjectileSpeed = 0.f;

private:
	FVector GetAimOrigin(const AEnemyBase* Enemy) const;
	// Where the aim goes: the target, or the point a bullet from Origin meets it.
	FVector GetAimPoint(const AActor* Target, const FVector& Origin) const;
	// The drifted aim turned to keep the facing's horizontal direction.
	FVector LockToFacing(const FVector& Aim, const FVector& Facing, const FVector& EnemyLocation, float Distance, const FVector& Origin) const;
};
