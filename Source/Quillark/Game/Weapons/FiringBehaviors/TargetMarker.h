#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "Game/Weapons/FiringBehaviors/GunFiringBehavior.h"
#include "TargetMarker.generated.h"

class ACorvainHUD;
class UAkAudioEvent;
class ULockOnTargetComponent;
class UForceWorldDirection;
class UOnScreenThingPointer;

// Marks targets, then fires a volley of homing shots at them. While the player seeks (trigger
// held, or the lock-on input routed to the gun) each new main lock-on target costs one bullet and
// gets a sound and a pointer on the HUD; when seeking ends the marked targets are fired at one by
// one, each shot launched steeply upwards in a random direction and homing on its target.
UCLASS(ClassGroup = (Weapons), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UTargetMarker : public UGunFiringBehavior
{
	GENERATED_BODY()

public:
	virtual void StartFiring() override;
	virtual void StopFiring() override;
	virtual bool IsCurrentlyFiring() const override;
	virtual bool IsReloadingPrevented() const override { return IsSeekingTargets() || !PendingFireTargets.IsEmpty(); }
	virtual float GetAverageFireRate() const override { return 1.f; }
	// One volley shot per interval.
	virtual float GetPeakFireRate() const override { return AtMostAShotAFrame(FireRate > 0.f ? GetFireRateModifier() * FireRate : MostFramesPerSecond); }
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// Queues the marked targets for the volley; whether any was marked.
	UFUNCTION(BlueprintCallable, Category = "Firing")
	bool FireAtTargets();
	UFUNCTION(BlueprintPure, Category = "Firing")
	bool IsSeekingTargets() const { return SeekingTargetsRequests > 0; }
	UFUNCTION(BlueprintCallable, Category = "Firing")
	void RequestStartSeekingTargets();
	UFUNCTION(BlueprintCallable, Category = "Firing")
	void RequestStopSeekingTargets();

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing")
	float FireRate = 4.5f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing")
	TSubclassOf<UOnScreenThingPointer> OnScreenThingPointerClass;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing")
	UAkAudioEvent* OnMarkSoundEvent = nullptr;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	TArray<ULockOnTargetComponent*> LockedTargets;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	TArray<ULockOnTargetComponent*> PendingFireTargets;

	UPROPERTY(Transient)
	TMap<ULockOnTargetComponent*, UOnScreenThingPointer*> HUDThingPointers;

	UPROPERTY(Transient)
	float PendingFireDelay = -1.f;

	UPROPERTY(Transient)
	int32 SeekingTargetsRequests = 0;

	UPROPERTY(Transient)
	UForceWorldDirection* DirectionEnforcer = nullptr;

	UPROPERTY(Transient)
	bool bFiringHeld = false;

	UPROPERTY(Transient)
	ACorvainHUD* HudReference = nullptr;

protected:
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	void RemoveHUDTarget(ULockOnTargetComponent* Target, bool bForce);
	ACorvainHUD* TryAccessHUD();

private:
	void FireNextQueuedTarget();
	void MarkMainLockOnTarget();
	void RefreshMarkedTargets();
	float GetVolleyInterval() const { return 1.f / (GetFireRateModifier() * FireRate); }
};
