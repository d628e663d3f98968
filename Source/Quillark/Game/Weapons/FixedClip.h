/*
 * Declares a clip whose bullet count is replicated and also lowered locally by ConsumeBullets, so
 * a shot shows without waiting for the authority. HasEnoughAmmoToFire and HasAmmoDiscrepency also
 * look at the fired totals, while the HUD and the ready check use the bullet count.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/GunClip.h"
#include "FixedClip.generated.h"

// A fixed number of bullets that never reloads.
UCLASS(ClassGroup = (Weapons), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UFixedClip : public UGunClip
{
	GENERATED_BODY()

public:
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	virtual bool HasEnoughAmmoToFire(int32 Count) const override;
	virtual bool HasAmmoDiscrepency() const override { return BulletsFired_Local < BulletsFired_Replicated; }
	virtual bool ConsumeBullets(int32 Count) override;
	virtual float GetHudDisplayNumber() const override { return CurrentBullets; }
	virtual float GetHudDisplayPercent() const override;
	virtual bool CheckIfReadyToFire_Implementation() override { return CurrentBullets > 0; }

	// Sets capacity and content together, without a status broadcast.
	void Setup(int32 InMaxBullets);
	// Clamped to the clip's own capacity; the upgrade bonus is not counted here.
	void AddBullets(int32 Count);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Clip")
	int32 MaxBullets = 30;

	UPROPERTY(EditAnywhere, Replicated, BlueprintReadOnly, Category = "Clip")
	int32 CurrentBullets = 30;

	// Raised only where the gun has authority.
	UPROPERTY(Replicated)
	int32 BulletsFired_Replicated = 0;

	// Not replicated: each machine counts its own ConsumeBullets calls.
	int32 BulletsFired_Local = 0;
};
