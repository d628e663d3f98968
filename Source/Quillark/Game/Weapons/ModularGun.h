#pragma once

#include "CoreMinimal.h"
#include "Game/Bullets/BulletDamage.h"
#include "Game/Weapons/PlayerGun.h"
#include "ModularGun.generated.h"

class AEffectContainer;
class UAkAudioEvent;
class UAkComponent;
class UAnimMontage;
class UCameraShakeBase;
class UGunBarrel;
class UGunClip;
class UGunFiringBehavior;
class UGunFiringRotModifier;

/*
 * The player's gun assembled from gun components: its firing behaviour decides when to shoot, its
 * clip whether it may, its rotation modifiers where the shot goes and its barrel what leaves the
 * muzzle. The gun drives the behaviour every frame, makes each shot (FireShot), plays what goes
 * with firing and reloading, swaps barrel and bullet classes that upgrades ask for and answers
 * the read-outs of the HUD. The authority assembles it; clients follow the replicated parts.
 */
UCLASS(Blueprintable)
class QUILLARK_API AModularGun : public APlayerGun
{
	GENERATED_BODY()

public:
	AModularGun();
	explicit AModularGun(const FObjectInitializer& ObjectInitializer);

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void PostInitializeComponents() override;
	virtual void Tick(float DeltaSeconds) override;

	// One shot, turned by RotationOffset from the aim.
	virtual void FireShot(const FRotator& RotationOffset);

	virtual void StartFiring_Implementation() override;
	virtual void StopFiring_Implementation() override;
	virtual bool IsCurrentlyFiring_Implementation() const override;
	virtual FVector GetBulletOutLocation_Implementation() const override;
	virtual FRotator GetAimDir_Implementation() const override;
	virtual bool IsCurrentlyReloading_Implementation() const override;
	virtual float GetClipDisplayNumber_Implementation() const override;
	virtual float GetClipDisplayPercentage_Implementation() const override;
	virtual float GetReloadTimeRemaining_Implementation() const override;
	virtual void StartReloading_Implementation(bool bImmediate, float Percentage) override;
	virtual void FailedFire_Implementation() override;
	virtual void PlayReloadMinigame_Implementation() override;
	virtual FVector2D GetCurrentSpread_Implementation() const override;
	virtual float GetEstimatedBulletRange_Implementation() const override;
	virtual void UpdateUpgrades(float DeltaSeconds) override;
	// Damage per second: bullets per shot x damage per bullet x shots per second, with the
	// meta-modifiers of the gun (its class's defaults too) and of the pickup applied.
	virtual float CalculateWeaponPower(const APlayerCharacter* Player, const TArray<FSpawnArg>& InSpawnArgs,
		const TArray<UMetaModifierComponent*>* PickupMetaModifiers = nullptr) const override;

	// What a host holds a co-op peer's reported hits to (ModularGunPower.cpp). The most shots a
	// second the firing behaviour can fire (a shot a frame without one), and the most hit events one shot can
	// make: each bullet of the shot hits one target, one more per pierce and bounce, once per
	// damage entry. 0 when a shot's hits have no such bound: blasts, damage over time or after a
	// delay, bullets that carry actors, or extra proficiency bullets.
	float GetPeakFireRate() const;
	int32 GetMostHitsOfOneShot() const;
	// The most damage of DamageType one hit of the gun's bullets can carry, as the bullet reports
	// it (before the victim's multipliers): its entries of that type, the charge, upgrades (those
	// about to start too), the owner's most favourable multiplier, growth over the flight, pierces
	// and blasts. 0 when the gun deals no damage of that type; negative when its bullets' damage
	// has no such bound (patterns that spawn bullets of their own, bullets that carry actors).
	float GetMostDamageOfOneHit(const UClass* DamageType) const;

	// The reload's presentation, lasting ReloadTime; also the overheating clip's forced cooldown.
	void PlayReloadStart(float ReloadTime);
	// Called by every clip when its reload or cooldown ends.
	void PlayReloadEnd();

	// Whether the live owner character's lock-on holds a target.
	bool IsOwnerLockedOn() const;

	UFUNCTION(BlueprintPure, Category = "Gun|HUD")
	float HUDGetBulletDamageMultiplier() const;
	UFUNCTION(BlueprintPure, Category = "Gun|HUD")
	float HUDGetBulletDamageDelta() const;
	UFUNCTION(BlueprintPure, Category = "Gun|HUD")
	float HUDGetBulletSpeedMultiplier() const;
	UFUNCTION(BlueprintPure, Category = "Gun|HUD")
	float HUDGetBulletSpeedDelta() const;
	UFUNCTION(BlueprintPure, Category = "Gun|HUD")
	float HUDGetBulletSizeMultiplier() const;
	UFUNCTION(BlueprintPure, Category = "Gun|HUD")
	float HUDGetBulletSizeDelta() const;
	UFUNCTION(BlueprintPure, Category = "Gun|HUD")
	float HUDGetDamageRadius() const;
	UFUNCTION(BlueprintPure, Category = "Gun|HUD")
	int32 HUDGetPiercing() const;
	UFUNCTION(BlueprintPure, Category = "Gun|HUD")
	float HUDGetFireRateModifier() const;

	// ---- Reflected state, in declaration order

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Gun")
	bool bBarrelUsesAimingSpace = true;

	UPROPERTY(Replicated, VisibleAnywhere, BlueprintReadOnly, Category = "Gun")
	UGunFiringBehavior* FiringBehavior = nullptr;

	UPROPERTY(Replicated, VisibleAnywhere, BlueprintReadOnly, Category = "Gun")
	TArray<UGunFiringRotModifier*> FiringRotModifiers;

	UPROPERTY(Replicated, VisibleAnywhere, BlueprintReadOnly, Category = "Gun")
	UGunBarrel* Barrel = nullptr;

	UPROPERTY(Replicated, VisibleAnywhere, BlueprintReadOnly, Category = "Gun")
	UGunClip* Clip = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Gun")
	bool bUseRawAimDirForShooting = true;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Gun")
	bool bUseAiming = true;

	// Appended to every bullet; the charge shot adds and removes its entry around one shot.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Gun")
	TArray<FBulletDamage> AdditionalBulletDamage;

	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Gun")
	TSubclassOf<UGunBarrel> OriginalBarrelType;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Gun")
	TSubclassOf<UBulletType> OriginalBulletType;

	// Muzzle at the root instead of the gun mesh.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Gun")
	bool bIgnoreVisuals = false;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Gun")
	UAkComponent* MechanicalSounds = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Gun")
	UAkComponent* BarrelSounds = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Gun|Sound")
	UAkAudioEvent* ShootSoundEvent = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Gun|Sound")
	UAkAudioEvent* ShootStartEvent = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Gun|Sound")
	UAkAudioEvent* ShootStopEvent = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Gun|Sound")
	UAkAudioEvent* ShootNotReadyEvent = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Gun|Sound")
	FString HeatingRTPC;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Gun|Sound")
	UAkAudioEvent* StartReloadSound = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Gun|Sound")
	UAkAudioEvent* EndReloadSound = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Gun|Animation")
	UAnimMontage* ReloadMontage = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Gun|Animation")
	UAnimMontage* ShootMontage = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Gun|Effects")
	TSubclassOf<UCameraShakeBase> ShootingCameraShake;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Gun|Effects")
	TSubclassOf<AEffectContainer> FireBulletEffect;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Gun|Effects")
	TSubclassOf<AEffectContainer> StartFireEffect;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Gun|Effects")
	TSubclassOf<AEffectContainer> StopFireEffect;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Gun|Effects")
	TSubclassOf<AEffectContainer> FailedFireEffect;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Gun")
	TSubclassOf<UBulletType> Bullet;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Gun")
	TSubclassOf<UBulletPatternType> BulletPattern;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Gun")
	bool bIsShootingSoundPlaying = false;

	// Muzzle offset that follows the owner's motion, recomputed every frame.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Gun")
	FVector OwnerVelocityOffset = FVector::ZeroVector;

private:
	void InitModularGunDefaults();
	const UGunFiringBehavior* GetUsedFiringBehavior() const;
	// Bullets one shot lays out: the barrel's count times the upgrade's pattern, else the given one.
	int32 GetBulletsPerShot(UClass* GunPatternClass) const;
	int32 GetMostHitsOfShotWith(UClass* BulletClass, UClass* PatternClass, int32 ExtraEntries) const;
	float GetMostDamageOfOneHitWith(const FGunUpgrades& Upgrades, const UClass* DamageType) const;
	// The most one hit of DamageType of a bullet of BulletClass carries when fired with damage multiplier M.
	float GetMostDamageOfBullet(UClass* BulletClass, const FGunUpgrades& Upgrades, float M, const UClass* DamageType, bool& bOutUnbounded) const;
	// The per-frame drive of the firing behaviour, from the driving or a following machine.
	void DriveFiringBehavior();
	void UpdateBarrelAndBulletTypes();
	// The shot's presentation after the barrel fired.
	void PlayShotPresentation(const FVector& Muzzle, const FRotator& ShotRot);
};
