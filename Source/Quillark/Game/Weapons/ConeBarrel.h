#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/GunBarrel.h"
#include "ConeBarrel.generated.h"

// Fires BulletCount bullets per shot at random inside a cone: the angle off the aim is uniform up
// to MaxFiringAngle (so bullets gather towards the centre), narrowed while locked on.
UCLASS(ClassGroup = (Weapons), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UConeBarrel : public UGunBarrel
{
	GENERATED_BODY()

public:
	virtual int32 GetBulletSpawnCount() const override { return BulletCount; }
	virtual FVector2D GetCurrentSpread(bool bIsLockedOn) const override;

	// One bullet's direction: two draws (the turn about the aim, then the angle off it), with the
	// deviation made in the frame of FiringRot.
	static FVector DrawConeDirection(const FRotator& FiringRot, const FVector& FiringAimDirection, float MaxAngle, float Multiplier);

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Barrel")
	int32 BulletCount = 5;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Barrel")
	float MaxFiringAngle = 30.f;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Barrel")
	float AccurateSpreadMultiplier = 1.f;

protected:
	virtual void FireBullets(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection, float DamageMultiplier, bool bIsLockedOn) override;
};
