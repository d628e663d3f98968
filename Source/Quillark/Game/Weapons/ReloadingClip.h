/*
 * Answers ammo and reload questions from the bullet count, the reload flag and the minigame pause
 * timer. The count, the flag and the host's shot total replicate, while the local shot total and
 * the reload timer belong to each machine.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/GunClip.h"
#include "ReloadingClip.generated.h"

// A magazine refilled by a timed reload; a successful minigame ends the reload early and fills
// above the capacity (the overcharge), which the clip never takes away.
UCLASS(ClassGroup = (Weapons), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UReloadingClip : public UGunClip
{
	GENERATED_BODY()

public:
	UReloadingClip();
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	virtual bool HasEnoughAmmoToFire(int32 Count) const override;
	// True on a machine that has played fewer shots than the host has counted.
	virtual bool HasAmmoDiscrepency() const override { return BulletsFired_Local < BulletsFired_Replicated; }
	virtual bool ConsumeBullets(int32 Count) override;
	// The pause after a minigame counts as reloading, so a new reload cannot start until it has
	// run out.
	virtual bool IsReloading() const override { return bIsCurrentlyReloading || FakeReloadTimer > 0.f; }
	// The strict comparison makes a full or overcharged clip refuse a reload.
	virtual bool CanStartReloading() const override { return !IsReloading() && CurrentBullets < GetCapacity(); }
	virtual float GetReloadTime() const override;
	virtual float StartReloading() override;
	virtual void EndReloading(float FillPercent) override;
	virtual float GetHudDisplayNumber() const override { return CurrentBullets; }
	virtual float GetHudDisplayPercent() const override;
	virtual bool IsOvercharged() const override { return CurrentBullets > GetCapacity(); }
	virtual void AddReloadProgress(float Seconds) override;

	void Setup(int32 InMaxBullets, float InReloadTime, float InCurrentBullets);
	float GetReloadTimeRemaining() const { return bIsCurrentlyReloading ? GetReloadTime() - CurrentReloadTime : 0.f; }
	// MaxBullets with the clip upgrade, at least 0.
	float GetCapacity() const { return FMath::Max(0.f, MaxBullets + GetUpgradeMaxBullets()); }

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Clip")
	int32 MaxBullets = 30;

	// Can hold fractions, since a fill is a share of the capacity: 31 bullets at 1.2 give 37.2.
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Clip")
	float CurrentBullets = 30.f;

	// Raised on the host alone. A reload does not reset it or the local total, because their
	// difference is what gets compared.
	UPROPERTY(Replicated)
	float BulletsFired_Replicated = 0.f;

	float BulletsFired_Local = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Clip")
	float ReloadTime = 2.2f;

	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Clip")
	bool bIsCurrentlyReloading = false;

	// Seconds into the current reload; read it as progress only while bIsCurrentlyReloading is
	// set.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Clip")
	float CurrentReloadTime = 0.f;

protected:
	virtual void BeginPlay() override;
};
