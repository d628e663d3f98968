#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/GunComponent.h"
#include "Game/Weapons/SpringRecoilSettings.h"
#include "GunRecoilSpring.generated.h"

class AGunBase;
class APlayerCharacter;

// A spring recoil: each shot drives the view at its kick for a short time, while a first-order
// spring pulls it back towards a rest position that the player's own aim moves. Off unless its
// "active" tuning value is set.
UCLASS(ClassGroup = (Weapons), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UGunRecoilSpring : public UGunComponent
{
	GENERATED_BODY()

public:
	UGunRecoilSpring();
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UFUNCTION(BlueprintPure, Category = "Recoil")
	FVector2D GetRecoilMultiplier() const { return RecoilMultiplier; }

	UFUNCTION(BlueprintCallable, Category = "Recoil")
	void SetRecoilMultiplier(FVector2D Mult) { RecoilMultiplier = Mult; }

	UPROPERTY(EditDefaultsOnly, Category = "Recoil")
	FSpringRecoilSettings RecoilSettings;

protected:
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UFUNCTION()
	void OnShotFired(AGunBase* Gun);

private:
	void ClearRecoil();
	void CacheOwnerCharacter();
	void ApplyTweakableOverrides();
	// The step of this tick's drive and spring, before the player's correction.
	FVector2D ComputeStep(float DeltaTime, bool bShooting);

	TWeakObjectPtr<APlayerCharacter> OwnerCharacter;
	bool bRecoilActive = false;
	int32 ShotIndex = 0;
	FVector2D RecoilOffset = FVector2D::ZeroVector;
	FVector2D RecoilVelocity = FVector2D::ZeroVector;
	FVector2D RecoilMultiplier = FVector2D(1.f, 1.f);
	float RemainingRecoilTime = 0.f;
	FVector2D RestPosition = FVector2D::ZeroVector;
	FSpringRecoilSettings OriginalSettings;
	bool bOverridesApplied = false;
};
