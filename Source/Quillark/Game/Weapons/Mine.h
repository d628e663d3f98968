#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"
#include "Mine.generated.h"

class AEffectContainer;
class UAkAudioEvent;
class UBoxComponent;
class UCorvainDamageType;
class UPrimitiveComponent;
class URadiusIndicatorComponent;
class USkeletalMeshComponent;
class USphereComponent;
struct FHitResult;

/*
 * A dropped explosive: a physics box that shows its explosion and trigger radii and explodes
 * when a target of its classes touches it or enters its detector, when its timer runs out or
 * when content calls DoExplode, dealing the grenades' radial damage once and destroying itself.
 * An empty class list disables the detector. The host decides, as for grenades.
 */
UCLASS(Blueprintable)
class QUILLARK_API AMine : public AActor
{
	GENERATED_BODY()

public:
	AMine();

	virtual void PostInitializeComponents() override;
	virtual void BeginPlay() override;

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Mine")
	void DoExplode();
	virtual void DoExplode_Implementation();

	UFUNCTION()
	void OnImpact(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, FVector NormalImpulse, const FHitResult& Hit);

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Mine")
	UBoxComponent* Collision = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Mine")
	USphereComponent* TargetDetector = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Mine")
	USkeletalMeshComponent* SkeletalMesh = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Mine")
	URadiusIndicatorComponent* ExplosionRadiusIndicator = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Mine")
	URadiusIndicatorComponent* TriggerRadiusIndicator = nullptr;

protected:
	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Mine")
	bool IsValidTargetForExplosion(AActor* TargetActor) const;
	virtual bool IsValidTargetForExplosion_Implementation(AActor* TargetActor) const;

	UFUNCTION(BlueprintNativeEvent, Category = "Mine")
	void OnTargetDetectorOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
		bool bFromSweep, const FHitResult& SweepResult);
	virtual void OnTargetDetectorOverlap_Implementation(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
		int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult);

	UPROPERTY(EditAnywhere, Category = "Mine")
	TSubclassOf<AEffectContainer> SpawnEffect;

	UPROPERTY(EditAnywhere, Category = "Mine")
	TSubclassOf<AEffectContainer> ExplosionEffect;

	UPROPERTY(EditAnywhere, Category = "Mine")
	TSubclassOf<AEffectContainer> BounceEffect;

	// For content; the native explosion does not use it.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Mine")
	FName ExplosionParticleName;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Mine")
	UAkAudioEvent* ExplodeSoundEvent = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Mine")
	UAkAudioEvent* DropSoundEvent = nullptr;

	// Must be set for the bounce effect to play.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Mine")
	UAkAudioEvent* BounceSoundEvent = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Mine")
	float Damage = 15.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Mine")
	TSubclassOf<UCorvainDamageType> DamageTypeClass;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Mine")
	uint8 DamageTarget = 23;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Mine")
	float ExplosionRadius = 500.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Mine")
	TArray<TSubclassOf<AActor>> ExplodeOnDetectClasses;

	// Seconds after begin play until the mine goes off by itself; 0 or less never.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Mine")
	float ExplosionTimer = 0.f;

	UPROPERTY(BlueprintReadOnly, Category = "Mine")
	float LastImpactSoundTime = -999999.f;

private:
	FTimerHandle ExplosionTimerHandle;
	bool bExploded = false;
};
