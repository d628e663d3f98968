#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "GunBase.generated.h"

class ACorvainCharacter;
class AGunBase;
class USceneComponent;
struct FBeamSpawnParameters;
struct FBulletDamage;
struct FBulletSpawnData;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FGunShotFiredSignature, AGunBase*, Gun);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FGunReloadStartedSignature, float, ReloadTime);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FGunReloadDoneSignature);

/*
 * Base of every weapon: the player's guns and melee weapons and the enemies' guns. It fixes how
 * owners, AI, input and the HUD drive a weapon (start and stop firing, reloading, the clip
 * read-outs), fills the gun's share of every bullet it hands to the bullet system, tracks the
 * owning character and tells listeners about shots and reloads. The base never fires: its
 * firing and reloading events are empty defaults that subclasses fill.
 *
 * A shot: the subclass takes a firing event id (AssignFiringEventId), builds the bullets'
 * descriptions through SetupBulletSpawnData, which copies the id into them, hands them to the
 * bullet system and then calls NotifyBulletFired. The id ties all bullets of one shot together.
 */
UCLASS(Abstract, Blueprintable)
class QUILLARK_API AGunBase : public AActor
{
	GENERATED_BODY()

public:
	AGunBase();
	explicit AGunBase(const FObjectInitializer& ObjectInitializer);

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void BeginPlay() override;
	// Follows the owner: binds to its destruction and, on the authority, caches it as the owning
	// character (or clears the cache for an owner that is no character). Clearing the owner keeps
	// the cached character.
	virtual void SetOwner(AActor* NewOwner) override;

	// ---- Virtual operations, in slot order

	UFUNCTION(BlueprintCallable, Category = "Gun")
	virtual void RequestStartFiring();
	UFUNCTION(BlueprintCallable, Category = "Gun")
	virtual void RequestStopFiring();

	// The gun's share of a bullet's description: source, instigators, homing target, firing
	// event id, and each damage entry refreshed from its damage type's defaults.
	virtual void SetupBulletSpawnData(FBulletSpawnData& SpawnData) const;
	// Refreshes the damage entries of a beam's description only.
	virtual void SetupBeamSpawnData(FBeamSpawnParameters& BeamParams) const;

protected:
	UFUNCTION(BlueprintCallable, Category = "Gun")
	virtual void NotifyBulletFired();

public:
	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Gun")
	void NotifyNewStreamOfBullets(const FTransform& Transform, const FBulletSpawnData& SpawnData) const;
	virtual void NotifyNewStreamOfBullets_Implementation(const FTransform& Transform, const FBulletSpawnData& SpawnData) const {}

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Gun")
	bool CheckIfReadyToFire();
	virtual bool CheckIfReadyToFire_Implementation() { return true; }

protected:
	UFUNCTION(BlueprintNativeEvent, Category = "Gun")
	void StartFiring();
	virtual void StartFiring_Implementation() {}

	UFUNCTION(BlueprintNativeEvent, Category = "Gun")
	void StopFiring();
	virtual void StopFiring_Implementation() {}

public:
	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Gun")
	bool IsCurrentlyFiring() const;
	virtual bool IsCurrentlyFiring_Implementation() const { return false; }

	// The root component's world location; zero without one.
	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Gun")
	FVector GetBulletOutLocation() const;
	virtual FVector GetBulletOutLocation_Implementation() const;

	// The root component's world rotation; zero without one.
	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Gun")
	FRotator GetAimDir() const;
	virtual FRotator GetAimDir_Implementation() const;

	// EDamageTarget bits of what the gun's bullets may hurt; every kind by default.
	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Gun")
	uint8 GetDamageTarget() const;
	virtual uint8 GetDamageTarget_Implementation() const { return 255; }

	UFUNCTION(BlueprintCallable, Category = "Gun")
	virtual void RequestStartReloading(bool bImmediate, float Percentage);
	UFUNCTION(BlueprintCallable, Category = "Gun")
	virtual void NotifyReloadStarted(float ReloadTime);
	UFUNCTION(BlueprintCallable, Category = "Gun")
	virtual void NotifyReloadDone();

protected:
	UFUNCTION(BlueprintNativeEvent, Category = "Gun")
	void StartReloading(bool bImmediate, float Percentage);
	virtual void StartReloading_Implementation(bool bImmediate, float Percentage) {}

public:
	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Gun")
	bool IsCurrentlyReloading() const;
	virtual bool IsCurrentlyReloading_Implementation() const { return false; }

	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Gun")
	float GetClipDisplayNumber() const;
	virtual float GetClipDisplayNumber_Implementation() const { return 1.f; }

	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Gun")
	float GetClipDisplayPercentage() const;
	virtual float GetClipDisplayPercentage_Implementation() const { return 1.f; }

	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Gun")
	float GetReloadTimeRemaining() const;
	virtual float GetReloadTimeRemaining_Implementation() const { return 0.f; }

	// ---- Plain operations

	// Takes the next process-wide firing event id into FiringEventId.
	void AssignFiringEventId();
	// Steps the process-wide counter: 1, 2, ..., 2147483647, 1, ...; 0 never names a shot.
	static int32 TakeNextFiringEventId();
	// Refreshes each damage entry from its damage type's defaults, as every bullet a gun fires is.
	static void RefreshDamageEntries(TArray<FBulletDamage>& Entries);

	UFUNCTION(BlueprintPure, Category = "Gun")
	int32 GetFiringEventId() const { return FiringEventId; }

	UFUNCTION(BlueprintCallable, Category = "Gun")
	void SetHomingTarget(USceneComponent* Target) { HomingTarget = Target; }
	UFUNCTION(BlueprintPure, Category = "Gun")
	USceneComponent* GetHomingTarget() const { return HomingTarget; }

	// The colour the gun's next bullet would have, subclass rules included.
	UFUNCTION(BlueprintPure, Category = "Gun")
	FLinearColor GetBulletColor() const;

	UFUNCTION()
	void OnOwnerDestroyed(AActor* DestroyedActor);

	ACorvainCharacter* GetCachedOwnerCharacter() const { return CachedOwnerCharacter; }

	// ---- Reflected state

	// The character that owns the gun; written on the authority by SetOwner.
	UPROPERTY(Replicated, VisibleAnywhere, BlueprintReadOnly, Category = "Gun")
	ACorvainCharacter* CachedOwnerCharacter = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Gun")
	USceneComponent* DefaultSceneRoot = nullptr;

	UPROPERTY(BlueprintAssignable, BlueprintCallable, Category = "Gun")
	FGunShotFiredSignature OnShotFired;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Gun")
	bool bIsAdrenalineWeapon = false;

	// The target the gun's bullets track.
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Gun")
	USceneComponent* HomingTarget = nullptr;

	// The firing event id of the current shot; 0 until the first.
	UPROPERTY(BlueprintReadOnly, Category = "Gun")
	int32 FiringEventId = 0;

	UPROPERTY(BlueprintAssignable, Category = "Gun")
	FGunReloadStartedSignature OnReloadStarted;

	UPROPERTY(BlueprintAssignable, Category = "Gun")
	FGunReloadDoneSignature OnReloadDone;

	// Shared by every gun of the process; stepped once a shot on the game thread.
	static int32 GlobalFiringEventId;
};
