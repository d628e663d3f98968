#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/GunFiringRotModifier.h"
#include "AdvancedSpread.generated.h"

class AGunBase;

// A spread that grows with each shot up to a cap and settles while the trigger rests, scaled by
// accuracy (lock-on or focus aim), the owner's speed, its aim profile and its proficiency. Shots
// leave in a random direction inside the cone of CurrentSpread degrees.
UCLASS(ClassGroup = (Weapons), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UAdvancedSpread : public UGunFiringRotModifier
{
	GENERATED_BODY()

public:
	UAdvancedSpread();

	virtual FVector2D GetCurrentSpread(bool bIsLockedOn) const override { return FVector2D(CurrentSpread, CurrentSpread); }
	virtual void ModifyShootingRot(FRotator& Rot) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spread")
	float MaxShotSpread = 2.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spread")
	float SpreadPerShot = 0.5f;

	// Degrees per second of linear recovery, used when ShotSpreadResetTime is not positive.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spread")
	float ShotRefreshSpeed = 1.f;

	// Time scale of proportional recovery, used when positive.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spread")
	float ShotSpreadResetTime = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spread")
	float BulletSpread = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spread")
	float AccurateSpreadMultiplier = 1.f;

	// Set by every shot; the next tick takes one growth step for all shots since the last.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spread")
	bool bReactToFire = false;

	// The factor at rest (X) and at full speed (Y).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spread")
	FVector2D MovementSpreadMultiplierRange = FVector2D(1.f, 1.f);

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Spread")
	float SpreadFromShooting = 0.f;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Spread")
	float CurrentSpread = 0.f;

protected:
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UFUNCTION()
	void OnShotFired(AGunBase* Gun);

private:
	// The owner's accuracy, movement and aim-profile factors; all 1 for an owner that is no player.
	void ReadOwnerFactors(float& OutAccuracy, float& OutMovement, float& OutAimProfile) const;
};
