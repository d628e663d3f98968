#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/GunBase.h"
#include "EnemyWeapon.generated.h"

class UActorControllerComponent;
class UTimeDilationComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FEnemyWeaponFiringSignature);

/*
 * The gun an enemy carries. It does not shoot by itself: content reacts to StartFiring and
 * StopFiring (typically by running weapon command scripts). What it settles is the network
 * contract: the authority decides when the weapon fires and with which seed, both replicate, and
 * every machine derives the same local firing state and seed from them, so all copies fire the
 * same bullets. Requests off the authority are ignored, except the _Local ones.
 */
UCLASS(Blueprintable)
class QUILLARK_API AEnemyWeapon : public AGunBase
{
	GENERATED_BODY()

public:
	AEnemyWeapon();

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void BeginPlay() override;

	virtual void RequestStartFiring() override;
	virtual void RequestStopFiring() override;
	virtual void SetupBulletSpawnData(FBulletSpawnData& SpawnData) const override;
	virtual bool IsCurrentlyFiring_Implementation() const override { return bLocalIsFiring; }

	// Authority only: one start/stop pulse of the firing events on every machine, with a new seed.
	UFUNCTION(BlueprintCallable, Category = "EnemyWeapon")
	void RequestSingleShot();

	UFUNCTION(NetMulticast, Reliable)
	void MulticastSingleShot(int32 InSeed);
	virtual void MulticastSingleShot_Implementation(int32 InSeed);

	// This machine only.
	UFUNCTION(BlueprintCallable, Category = "EnemyWeapon")
	void RequestStartFiring_Local(int32 InSeed);
	UFUNCTION(BlueprintCallable, Category = "EnemyWeapon")
	void RequestStopFiring_Local();

	UFUNCTION(BlueprintPure, Category = "EnemyWeapon")
	int32 GetRandomSeed() const { return RndSeed; }
	// Steps the working seed (× 196314165 + 907633515, wrapping) and returns it.
	UFUNCTION(BlueprintCallable, Category = "EnemyWeapon")
	int32 MutateRandomSeed();

	UFUNCTION()
	void OnRep_bIsFiring();

	// Content's last word on every bullet description.
	UFUNCTION(BlueprintImplementableEvent, Category = "EnemyWeapon")
	void SetupBulletSpawnData_Override(FBulletSpawnData& SpawnData) const;

	UPROPERTY(BlueprintAssignable, Category = "EnemyWeapon")
	FEnemyWeaponFiringSignature OnStartFiring;

	UPROPERTY(BlueprintAssignable, Category = "EnemyWeapon")
	FEnemyWeaponFiringSignature OnStopFiring;

	// The working seed of the current firing, copied from FiringSeed when firing starts here.
	UPROPERTY(BlueprintReadOnly, Category = "EnemyWeapon")
	int32 RndSeed = 0;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "EnemyWeapon")
	UTimeDilationComponent* TimeDilationComponent = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "EnemyWeapon")
	UActorControllerComponent* ActorControllerComponent = nullptr;

	// Firing as the authority decided it.
	UPROPERTY(ReplicatedUsing = OnRep_bIsFiring, BlueprintReadOnly, Category = "EnemyWeapon")
	bool bIsFiring = false;

	UPROPERTY(Replicated, BlueprintReadOnly, Category = "EnemyWeapon")
	int32 FiringSeed = 0;

	bool Has_SetupBulletSpawnData_Override = false;

	// The firing state this machine acted on.
	bool bLocalIsFiring = false;

protected:
	// Brings the local firing state to bIsFiring: starts with the seed, or stops.
	void UpdateLocalFireState();
};
