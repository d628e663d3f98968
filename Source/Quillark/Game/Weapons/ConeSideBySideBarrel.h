#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/ConeBarrel.h"
#include "ConeSideBySideBarrel.generated.h"

// Side-by-side barrels that carry cone settings: it fires one straight bullet per barrel, while
// the cone settings enter only the spread and the bullet count it reports.
UCLASS(ClassGroup = (Weapons), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UConeSideBySideBarrel : public UConeBarrel
{
	GENERATED_BODY()

public:
	virtual int32 GetBulletSpawnCount() const override { return BarrelCount * BulletCount; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Barrel")
	int32 BarrelCount = 2;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Barrel")
	float BarrelDistance = 50.f;

protected:
	virtual void FireBullets(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection, float DamageMultiplier, bool bIsLockedOn) override;
	// Side-by-side barrels add their barrels but one; the cone settings never merge.
	virtual void MergeBarrels(const UGunBarrel* Other) override;
};
