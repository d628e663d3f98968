#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "Game/Weapons/GunComponent.h"
#include "GunBarrel.generated.h"

class AEffectContainer;
struct FBulletSpawnData;

// Turns one shot of a modular gun into bullets: shows the muzzle effect, lays the bullets out
// (one here; cones, fans and rows in the subclasses) and builds each bullet's description from
// the bullet type, the gun's upgrades, the owner's meta-modifiers and the gun's identity before
// handing it to the bullet manager. Keeps nothing per shot.
UCLASS(ClassGroup = (Weapons), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UGunBarrel : public UGunComponent
{
	GENERATED_BODY()

public:
	// Takes over what it should of the barrel this one replaces on the gun.
	virtual void MergeBarrels(const UGunBarrel* Other) {}
	virtual int32 GetBulletSpawnCount() const { return 1; }

	// The muzzle effect, then the bullets.
	void Fire(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection, float DamageMultiplier, bool bIsLockedOn);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Barrel")
	FName MuzzleFlashEffectName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Barrel")
	TSubclassOf<AEffectContainer> MuzzleFlashEffect;

protected:
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	virtual void FireBullets(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection, float DamageMultiplier, bool bIsLockedOn);
	virtual void SpawnBullet(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection, float DamageMultiplier, bool bIsLockedOn);
	virtual void CreateMuzzleEffect(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection);

	// Folds the gun's upgrades, damage and identity into a copy of the bullet type's description.
	void BuildBulletSpawnData(FBulletSpawnData& Data, float DamageMultiplier, bool bIsLockedOn, int32& OutProficiencyLevel) const;

private:
	void SpawnProficiencyExtra(const FBulletSpawnData& Main, const FVector& FiringPos, const FRotator& FiringRot, const FVector& Direction, bool bIsLockedOn, int32 ProficiencyLevel) const;
};
