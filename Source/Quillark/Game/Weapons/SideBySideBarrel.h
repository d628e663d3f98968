#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/GunBarrel.h"
#include "SideBySideBarrel.generated.h"

// Parallel barrels side by side along the firing rotation's right axis, filled from the centre
// outwards; every bullet flies along the unchanged aim.
UCLASS(ClassGroup = (Weapons), meta = (BlueprintSpawnableComponent))
class QUILLARK_API USideBySideBarrel : public UGunBarrel
{
	GENERATED_BODY()

public:
	// Another side-by-side barrel adds its barrels but one; the spacing becomes the mean.
	virtual void MergeBarrels(const UGunBarrel* Other) override;
	virtual int32 GetBulletSpawnCount() const override { return BulletCount; }

	// The lateral offset of barrel Index of Count: 0, +D, -D, ... for odd counts, -D/2, +D/2,
	// -3D/2, ... for even ones.
	static float LateralOffset(int32 Index, int32 Count, float Distance);
	// One bullet per barrel position, all along the aim.
	static void ForEachBarrelPosition(const FVector& FiringPos, const FRotator& FiringRot, int32 Count, float Distance, TFunctionRef<void(const FVector&)> Visit);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Barrel")
	int32 BulletCount = 2;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Barrel")
	float BarrelDistance = 50.f;

protected:
	virtual void FireBullets(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection, float DamageMultiplier, bool bIsLockedOn) override;
};
