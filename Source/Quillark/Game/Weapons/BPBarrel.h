#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/GunBarrel.h"
#include "BPBarrel.generated.h"

// A barrel whose bullets content lays out in its FireBullets event, usually through CreateBullet.
// While its gun fires it also asks the gun for one shot every tick, on top of what the firing
// behaviour asks, and tells content when a streak of firing ticks begins.
UCLASS(Blueprintable, ClassGroup = (Weapons), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBPBarrel : public UGunBarrel
{
	GENERATED_BODY()

public:
	UBPBarrel();

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

protected:
	// Hands the shot to content, with the frame time of the last firing tick; before the first
	// firing tick content gets no shot at all.
	virtual void FireBullets(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection, float DamageMultiplier, bool bIsLockedOn) override;

	// One bullet, with the arguments unchanged.
	UFUNCTION(BlueprintCallable, Category = "Barrel")
	void CreateBullet(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection, float DamageMultiplier, bool bIsLockedOn);

	// Content lays out the bullets of one shot.
	UFUNCTION(BlueprintImplementableEvent, Category = "Barrel")
	void FireBullets(float DeltaTime, const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection, float DamageMultiplier, bool bIsLockedOn);

	// A streak of firing ticks begins.
	UFUNCTION(BlueprintImplementableEvent, Category = "Barrel")
	void FireStarting();

private:
	bool bFireStarted = false;
	// Not reset when firing stops: a shot from the firing behaviour after a streak still reaches
	// content with the streak's last frame time.
	float LastFiringDeltaTime = 0.f;
};
