#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "Game/Weapons/FiringBehaviors/GunFiringBehavior.h"
#include "PatternFire.generated.h"

class UBulletPatternType;
class UBulletType;

// One element of a fire pattern: the wait before it and the bullet classes it gives the gun.
USTRUCT(BlueprintType)
struct QUILLARK_API FPatternFireElement
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing")
	float DelayBefore = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing")
	TSubclassOf<UBulletType> Bullet;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing")
	TSubclassOf<UBulletPatternType> BulletPattern;
};

// Walks a list of elements while the trigger is held, each firing one shot with its own bullet
// classes after its own delay; the list repeats.
UCLASS(ClassGroup = (Weapons), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPatternFire : public UGunFiringBehavior
{
	GENERATED_BODY()

public:
	virtual void StartFiring() override;
	virtual void StopFiring() override { bIsFiring = false; }
	virtual bool IsCurrentlyFiring() const override { return IsFiringAndNotReloading(bIsFiring); }
	virtual float GetAverageFireRate() const override;
	// The shortest element delay (the delays do not follow the fire-rate modifier).
	virtual float GetPeakFireRate() const override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	bool bIsFiring = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing")
	bool bResetPatternOnStart = true;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	float Delay = 0.f;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	int32 PatternIndex = 0;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing")
	TArray<FPatternFireElement> Patterns;
};
