#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/GunComponent.h"
#include "GunRecoilPhysical.generated.h"

class AGunBase;
class APlayerCharacter;

// A physical recoil: each shot gives the view a kick velocity that a growing resistance turns
// into a return, giving back at most MaxRecoveryDistance of the climb. Off unless its "active"
// tuning value is set.
UCLASS(ClassGroup = (Weapons), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UGunRecoilPhysical : public UGunComponent
{
	GENERATED_BODY()

public:
	UGunRecoilPhysical();
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UPROPERTY(EditDefaultsOnly, Category = "Recoil")
	bool bUseRecoilPattern = false;

	UPROPERTY(EditDefaultsOnly, Category = "Recoil")
	TArray<FVector2D> RecoilPattern;

	UPROPERTY(EditDefaultsOnly, Category = "Recoil")
	float FixedVerticalRecoil = 8.f;

	UPROPERTY(EditDefaultsOnly, Category = "Recoil")
	FVector2D FixedHorizontalRecoilRange = FVector2D(-2.f, 2.f);

	UPROPERTY(EditDefaultsOnly, Category = "Recoil")
	FVector2D ResistanceStrengthAcceleration = FVector2D(1.f, 400.f);

	UPROPERTY(EditDefaultsOnly, Category = "Recoil")
	FVector2D ResistanceStrengthAccelerationNoShoot = FVector2D(1.f, 400.f);

	UPROPERTY(EditDefaultsOnly, Category = "Recoil")
	float MaxRecoveryDistance = 15.f;

	UPROPERTY(EditDefaultsOnly, Category = "Recoil")
	FVector2D FocusAimMultiplier = FVector2D(1.f, 1.f);

	UPROPERTY(EditDefaultsOnly, Category = "Recoil")
	FVector2D AltFireMultiplier = FVector2D(1.f, 4.f);

protected:
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UFUNCTION()
	void OnShotFired(AGunBase* Gun);

private:
	void ClearRecoil();
	void CacheOwnerCharacter();
	void ApplyTweakableOverrides();
	FVector2D DrawKick() const;
	// The player's vertical aim input moves the line recovery stops at.
	void ApplyPlayerCorrection(float StepY);
	void Decelerate(float DeltaTime, bool bShooting);

	TWeakObjectPtr<APlayerCharacter> OwnerCharacter;
	bool bGunFiring = false;
	bool bGunReloading = false;
	bool bRecoilActive = false;
	int32 ShotIndex = 0;
	FVector2D AppliedRecoil = FVector2D::ZeroVector;
	FVector2D RecoilVelocity = FVector2D::ZeroVector;
	FVector2D Resistance = FVector2D::ZeroVector;
	bool bShotThisFrame = false;
	float RecoveryLimit = 0.f;
};
