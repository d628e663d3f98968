/*
 * Models a gun clip whose charge is a float that firing drains and time restores. CurrentBullets
 * is measured against GetCapacity, and TickComponent is paired with two private steps, one for the
 * active cooldown and one for passive recovery. The charge, the cooldown flag and one of the two
 * shot counters are replicated; the other counter and the timers stay on each machine.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/GunClip.h"
#include "OverheatingClip.generated.h"

class UCurveFloat;

// Heat capacity instead of bullets: each shot spends some, it recovers passively (optionally
// after a pause following each shot), and when it runs out an active cooldown blocks firing
// until the capacity is full again.
UCLASS(ClassGroup = (Weapons), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UOverheatingClip : public UGunClip
{
	GENERATED_BODY()

public:
	UOverheatingClip();
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	virtual bool HasEnoughAmmoToFire(int32 Count) const override;
	// True only while the local count lags: 3 local against 5 replicated is a discrepancy, while 5
	// local against 3 replicated is not.
	virtual bool HasAmmoDiscrepency() const override { return BulletsFired_Local < BulletsFired_Replicated; }
	virtual bool ConsumeBullets(int32 Count) override;
	// Either source is enough: with the replicated flag false, 0.2 left on FakeReloadTimer still
	// reports a reload.
	virtual bool IsReloading() const override { return bIsActiveCooldownActive || FakeReloadTimer > 0.f; }
	virtual bool CanStartReloading() const override;
	// The hotter the gun, the longer the cooldown it reports.
	virtual float GetReloadTime() const override;
	virtual float StartReloading() override;
	virtual void EndReloading(float FillPercent) override;
	virtual float GetHudDisplayNumber() const override { return CurrentBullets; }
	virtual float GetHudDisplayPercent() const override;
	// The comparison is strict, so a charge of exactly 10 out of 10 is full, not overcharged.
	virtual bool IsOvercharged() const override { return CurrentBullets > GetCapacity(); }

	float GetReloadTimeInternal(bool bActive) const;
	// The floor keeps a large negative upgrade from giving a negative capacity: 10 with an upgrade
	// of -12 yields 0. Code that divides by the result must therefore handle zero.
	float GetCapacity() const { return FMath::Max(0.f, MaxBullets + GetUpgradeMaxBullets()); }

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Clip")
	float MaxBullets = 10.f;

	// The starting 10 is a literal of its own; changing MaxBullets does not change it.
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Clip")
	float CurrentBullets = 10.f;

	UPROPERTY(Replicated)
	float BulletsFired_Replicated = 0.f;

	// Not a replicated property, so each machine keeps its own value to compare with
	// BulletsFired_Replicated.
	float BulletsFired_Local = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Clip")
	float ReloadTimeActive = 3.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Clip")
	UCurveFloat* ReloadCurveActive = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Clip")
	float ReloadTimePassive = 8.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Clip")
	UCurveFloat* ReloadCurvePassive = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Clip")
	float PassiveReloadPauseTime = 0.f;

	float PassiveReloadPauseTimeLeft = 0.f;
	float CooldownElapsed = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Clip")
	bool bCanCooldownBeManuallyStarted = true;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Clip")
	bool bStartManualCooldownFromZero = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Clip")
	bool bUseCooldown = true;

	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Clip")
	bool bIsActiveCooldownActive = false;

protected:
	virtual void BeginPlay() override;

private:
	void TickActiveCooldown(float DeltaTime, float Capacity, float Proficiency);
	void TickPassiveRecovery(float DeltaTime, float Capacity, float Proficiency);
};
