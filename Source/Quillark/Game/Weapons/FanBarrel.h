#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/GunBarrel.h"
#include "FanBarrel.generated.h"

// Fires BulletCount bullets evenly over FiringAngle degrees, edge to edge, in yaw (or in pitch
// when vertical).
UCLASS(ClassGroup = (Weapons), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UFanBarrel : public UGunBarrel
{
	GENERATED_BODY()

public:
	virtual int32 GetBulletSpawnCount() const override { return BulletCount; }

	// The turn of bullet Index of Count (at least 2) from the negative edge to the positive one.
	static float FanAngle(int32 Index, int32 Count, float FiringAngle);

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Barrel")
	int32 BulletCount = 3;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Barrel")
	float FiringAngle = 30.f;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Barrel")
	bool bVertical = false;

protected:
	virtual void FireBullets(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection, float DamageMultiplier, bool bIsLockedOn) override;
};
