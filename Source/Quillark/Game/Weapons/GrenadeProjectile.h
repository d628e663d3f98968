#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"
#include "GrenadeProjectile.generated.h"

class UAkAudioEvent;
class UCorvainDamageType;
class UPrimitiveComponent;
class UParticleSystemComponent;
class URadiusIndicatorComponent;
class USkeletalMeshComponent;
class USphereComponent;
struct FHitResult;

/*
 * A thrown explosive: a physics body that loses speed on every bounce and explodes on contact
 * with a target of its classes, on the impact after MaxBounces bounces, when its life span (the
 * fuse) runs out or when content calls DoExplode, dealing radial damage once and destroying
 * itself. The host decides: impacts and the fuse of a peer's copy do nothing, and the host's
 * destruction removes every copy.
 */
UCLASS(Blueprintable)
class QUILLARK_API AGrenadeProjectile : public AActor
{
	GENERATED_BODY()

public:
	AGrenadeProjectile();

	virtual void PostInitializeComponents() override;
	virtual void BeginPlay() override;
	virtual void LifeSpanExpired() override;

	UFUNCTION(BlueprintPure, Category = "Grenade")
	virtual float GetExplosionRadius() const;
	UFUNCTION(BlueprintPure, Category = "Grenade")
	virtual float GetLaunchForce() const { return LaunchForce; }
	UFUNCTION(BlueprintPure, Category = "Grenade")
	virtual float GetPreferredRange() const;
	UFUNCTION(BlueprintPure, Category = "Grenade")
	FVector GetHitNormal() const { return HitNormal; }

	UFUNCTION()
	void OnImpact(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, FVector NormalImpulse, const FHitResult& Hit);

	// The explosion's damage: the base, times a throwing player's multiplier for the weapon
	// that owns the explosive (when a player weapon owns it).
	static float GetExplosionDamage(const AActor* Explosive, float BaseDamage);
	// Radial damage around the explosive, from it and its instigator, as grenades and mines deal it.
	static void ApplyExplosionDamage(AActor* Explosive, float Damage, float Radius, TSubclassOf<UCorvainDamageType> DamageTypeClass, uint8 DamageTarget);

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Grenade")
	USphereComponent* Collision = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Grenade")
	USkeletalMeshComponent* SkeletalMesh = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Grenade")
	URadiusIndicatorComponent* RadiusIndicator = nullptr;

	// Drawn between the two trail sockets of the mesh while the grenade flies.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Grenade")
	UParticleSystemComponent* TrailParticle = nullptr;

protected:
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Grenade")
	void DoExplode();
	virtual void DoExplode_Implementation();

	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Grenade")
	bool IsValidTargetForContactExplosion(AActor* TargetActor) const;
	virtual bool IsValidTargetForContactExplosion_Implementation(AActor* TargetActor) const;

	UPROPERTY(EditAnywhere, Category = "Grenade")
	FName TrailFirstSocketName;

	UPROPERTY(EditAnywhere, Category = "Grenade")
	FName TrailSecondSocketName;

	UPROPERTY(EditAnywhere, Category = "Grenade")
	FName ExplosionParticleName;

	UPROPERTY(EditAnywhere, Category = "Grenade")
	UAkAudioEvent* ExplodeSoundEvent = nullptr;

	UPROPERTY(EditAnywhere, Category = "Grenade")
	UAkAudioEvent* ThrowSoundEvent = nullptr;

	UPROPERTY(EditAnywhere, Category = "Grenade")
	UAkAudioEvent* BounceSoundEvent = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Grenade")
	float LaunchForce = 5000.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Grenade")
	float Damage = 15.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Grenade")
	float ExplosionRadius = 500.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Grenade")
	TArray<TSubclassOf<AActor>> ExplodeOnImpactClasses;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Grenade")
	TSubclassOf<UCorvainDamageType> DamageTypeClass;

	// Player, enemy, environment and wall.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Grenade")
	uint8 DamageTarget = 23;

	// Factor of the speed at every impact.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Grenade")
	float Bounciness = 1.f;

	// Impacts that pass without an explosion.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Grenade")
	int32 MaxBounces = 1;

	UPROPERTY(BlueprintReadOnly, Category = "Grenade")
	int32 NumBounces = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Grenade")
	float LastImpactSoundTime = -999999.f;

	UPROPERTY()
	float ExplosionRadiusDelta = 0.f;

	UPROPERTY(BlueprintReadOnly, Category = "Grenade")
	FVector HitNormal = FVector::UpVector;

private:
	bool bExploded = false;
};
