#pragma once

#include "CoreMinimal.h"
#include "Game/Bullets/BeamSpawnParameters.h"
#include "Game/Weapons/GunBarrel.h"
#include "BeamBarrel.generated.h"

class AEffectContainerBase;
class UBeamInstance;

/*
 * Turns a modular gun into a beam weapon: instead of bullets the barrel holds one beam of the
 * beam manager for its whole life, on while the gun fires, following the muzzle and the aim,
 * growing by ExtendSpeed and thinning out by DisappearSpeed once firing stops. Each shot the
 * firing behaviour makes refreshes the beam's damage from the settings and the weapon's
 * upgrades; the inherited muzzle effect class loops at the muzzle while the beam fires.
 *
 * The growth each tick is (ExtendSpeed x dt) squared, not ExtendSpeed x dt: at 60 fps an
 * ExtendSpeed of 100 grows about 167 a second, and the beam instance grows by the same rule.
 */
UCLASS(ClassGroup = (Weapons), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBeamBarrel : public UGunBarrel
{
	GENERATED_BODY()

public:
	UBeamBarrel();

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	float GetMaxDistance() const { return MaxDistance; }

	UPROPERTY(Transient)
	AEffectContainerBase* MuzzleEffect = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Beam")
	UBeamInstance* Beam = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Beam")
	FBeamSpawnParameters BeamSettings;

	// Growth of the beam's length while it is active; 0 is no growth.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Beam")
	float ExtendSpeed = 0.f;

	// Rate at which the radius thins after firing stops; 0 switches the beam off at once.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Beam")
	float DisappearSpeed = 0.f;

protected:
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void FireBullets(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection, float DamageMultiplier, bool bIsLockedOn) override;
	virtual void SpawnBullet(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection, float DamageMultiplier, bool bIsLockedOn) override {}
	virtual void CreateMuzzleEffect(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection) override {}

	void UpdateMuzzle(const FVector& Location, const FRotator& Rotation);
	void StopMuzzle();

	// The length limit built up while the beam is active.
	UPROPERTY()
	float MaxDistance = 0.f;

private:
	// Off: thins the radius, or switches off at once without a disappear speed.
	void FadeOut(float DeltaTime);
};
