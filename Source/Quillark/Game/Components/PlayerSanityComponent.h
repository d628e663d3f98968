#pragma once

#include "CoreMinimal.h"
#include "ZRNActorComponent.h"
#include "Game/Components/CorvainPersistentDataInterface.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorTypes.h"
#include "Game/Progression/SanityState.h"
#include "UObject/SoftObjectPtr.h"
#include "PlayerSanityComponent.generated.h"

class ALootBox;
class UHealthComponent;
class UMetaModifierConnectionComponent;
class UPlayerSanityComponent;
struct FCorvainDamageEvent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FSanityChangedSignature, float, DeltaSanity, float, SanityPercent, bool, bSanityStateChanged,
	const ASanityState*, NewSanityState);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSanityEventSignature, UPlayerSanityComponent*, SanityComp);

// How sanity changes while a hazard of one class holds the player.
USTRUCT(BlueprintType)
struct QUILLARK_API FImmobilizedSanityDelta
{
	GENERATED_BODY()

	// Seconds between two applications; 0 or less applies none.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sanity")
	float Frequency = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sanity")
	FMinMaxFloat SanityDelta;
};

/*
 * A player's sanity meter, from 0 to a maximum that connected meta-modifiers raise or lower;
 * they also scale losses and gains apart. Each peer keeps its own value from what reaches it:
 * nothing here replicates. Every change is announced by OnSanityChanged with the fraction after
 * it; reaching 0 from above or the maximum from below is a limit, which starts a negative or a
 * positive state on the sanity-state actor.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPlayerSanityComponent : public UZRNActorComponent, public ICorvainPersistentDataInterface
{
	GENERATED_BODY()

public:
	UPlayerSanityComponent();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	// One float: the current value; a load clamps and refreshes it, and refuses a value that is
	// no number or a short block.
	virtual void SerializePersistentData(FArchive& Ar) override;

	ASanityState* GetSanityState() const { return CurrentSanityState; }

	UFUNCTION(BlueprintPure, Category = "Sanity")
	float GetSanity() const { return CurrentSanityValue; }
	UFUNCTION(BlueprintPure, Category = "Sanity")
	float GetMaxSanity() const { return MaximumSanityValue; }
	UFUNCTION(BlueprintPure, Category = "Sanity")
	float GetInitialMaxSanity() const { return InitialMaximumSanityValue; }
	UFUNCTION(BlueprintPure, Category = "Sanity")
	float GetModifiedMaxSanity() const { return ModifiedMaximumSanityValue; }
	UFUNCTION(BlueprintPure, Category = "Sanity")
	float GetModifiedInitialMaxSanity() const { return InitialMaximumSanityValue + SumMaximumDeltas(); }
	// Delta scaled by the connected modifiers: losses and gains each by 1 plus the sum of their
	// factors minus 1, never below 0; unscaled for an owner that is no player character.
	UFUNCTION(BlueprintPure, Category = "Sanity")
	float GetModifiedSanityDelta(float Delta) const;
	// Sanity over the modified maximum within 0 .. 1; 0 while the maximum is not above 0.
	UFUNCTION(BlueprintPure, Category = "Sanity")
	float GetSanityPercent() const;
	UFUNCTION(BlueprintPure, Category = "Sanity")
	bool IsFullSanity() const { return CurrentSanityValue >= ModifiedMaximumSanityValue; }
	UFUNCTION(BlueprintPure, Category = "Sanity")
	bool IsResetSanityActive() const { return bResetSanityActive; }

	// Adds the scaled delta, clamped to 0 and the modified maximum, and announces the change;
	// an unchanged value away from the limits announces nothing. A running reset refuses losses.
	UFUNCTION(BlueprintCallable, Category = "Sanity")
	void ModifySanity(float Delta);
	// The base maximum moves by Amount, never below 0.
	UFUNCTION(BlueprintCallable, Category = "Sanity")
	void ModifyMaxSanity(float Amount);
	UFUNCTION(BlueprintCallable, Category = "Sanity")
	void SetMaxSanity(float Value);
	// Immediate: to 0 at once, reported as a plain change. Otherwise on the next tick, as a loss.
	UFUNCTION(BlueprintCallable, Category = "Sanity")
	void ResetSanity(bool bImmediate);

	UPROPERTY(BlueprintAssignable, Category = "Sanity")
	FSanityChangedSignature OnSanityChanged;
	// Broadcast when the owner is revived.
	UPROPERTY(BlueprintAssignable, Category = "Sanity")
	FSanityEventSignature OnSanityReset;
	UPROPERTY(BlueprintAssignable, Category = "Sanity")
	FSanityEventSignature OnSanityMaxChanged;

	UPROPERTY(EditDefaultsOnly, Category = "Sanity")
	TSubclassOf<ASanityState> SanityStateClass;
	// Reaching 0 starts a reset.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity")
	bool bAutoResetSanity = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sanity")
	float ResetSpeed = 2.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity")
	float InitialMaximumSanityValue = 100.f;
	// The value at begin play; a negative one means the maximum.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity")
	float InitialSanityValue = -1.f;
	// Falling out of the world.
	UPROPERTY(EditDefaultsOnly, Category = "Sanity")
	FMinMaxFloat FallFromWorldSanityDelta = {-30.f, -30.f};
	// The ranges below are read by other systems' content, not here.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity")
	FMinMaxFloat XRayOperationSuccessSanityDelta = {20.f, 20.f};
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity")
	FMinMaxFloat XRayOperationFailureSanityDelta = {-20.f, -20.f};
	UPROPERTY(EditDefaultsOnly, Category = "Sanity")
	FMinMaxFloat MainWeaponFullyUpgradedSanityDelta = {10.f, 10.f};
	UPROPERTY(EditDefaultsOnly, Category = "Sanity")
	FMinMaxFloat SubWeaponFullyUpgradedSanityDelta = {3.f, 3.f};
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity")
	FMinMaxFloat DestructiblePlantTouchSanityDelta = {-1.f, -1.f};
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity")
	FMinMaxFloat DestructiblePlantDestroySanityDelta = {1.f, 1.f};
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity")
	FMinMaxFloat RoomClearSanityDelta = {10.f, 10.f};
	// Per hazard class, its own class only (no parents).
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity")
	TMap<TSoftClassPtr<UObject>, FImmobilizedSanityDelta> ImmobilizedSanityDelta;
	// Damage an enemy dealt (as source or instigating actor).
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity")
	FMinMaxFloat ReceivedEnemyDamageSanityDelta = {-35.f, -35.f};
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Sanity")
	FMinMaxFloat ReceivedDamageSanityDelta = {-35.f, -35.f};

	// Kept for content that still names them; nothing reads them.
	UPROPERTY(Deprecated)
	FMinMaxFloat HealingSanityDeltaPerPoint = {1.f, 1.f};
	UPROPERTY(Deprecated)
	FMinMaxFloat SmallCurseCureSanityDelta = {10.f, 10.f};
	UPROPERTY(Deprecated)
	FMinMaxFloat LargeCurseCureSanityDelta = {30.f, 30.f};
	UPROPERTY(Deprecated)
	FMinMaxFloat EnemyKillSanityDelta = {0.f, 0.f};
	UPROPERTY(Deprecated)
	FMinMaxFloat EliteEnemyKillSanityDelta = {0.f, 0.f};
	UPROPERTY(Deprecated)
	FMinMaxFloat BossEnemyKillSanityDelta = {30.f, 30.f};
	UPROPERTY(Deprecated)
	FMinMaxFloat CriticalHitSanityDelta = {5.f, 5.f};
	UPROPERTY(Deprecated)
	int32 KillComboUpThreshold = 5;
	UPROPERTY(Deprecated)
	FMinMaxFloat KillComboUpSanityDelta = {20.f, 20.f};
	UPROPERTY(Deprecated)
	TMap<int32, FMinMaxFloat> CriticalHitComboSanityDelta;
	UPROPERTY(Deprecated)
	FMinMaxFloat CriticalDodgeEnemyKillSanityDelta = {10.f, 10.f};
	UPROPERTY(Deprecated)
	TMap<TSoftClassPtr<ALootBox>, FMinMaxFloat> LootBoxOpenSanityDelta;
	UPROPERTY(Deprecated)
	int32 CurrentSanityStateIndex = 0;
	UPROPERTY(Deprecated)
	UObject* SanityValueAudio = nullptr;
	UPROPERTY(Deprecated)
	int32 SanityStateIndexMin = -5;
	UPROPERTY(Deprecated)
	int32 SanityStateIndexMax = 5;

	UPROPERTY(VisibleInstanceOnly, Category = "Sanity")
	ASanityState* CurrentSanityState = nullptr;
	// The base maximum, before the modifiers' SanityValueMaxDelta.
	UPROPERTY(VisibleInstanceOnly, Category = "Sanity")
	float MaximumSanityValue = 100.f;
	UPROPERTY(VisibleInstanceOnly, Category = "Sanity")
	float CurrentSanityValue = 0.f;
	UPROPERTY(Transient)
	UObject* CurrentImmobilizingHazard = nullptr;
	UPROPERTY(Transient, Instanced)
	UMetaModifierConnectionComponent* MetaModConnectionComp = nullptr;

private:
	UFUNCTION()
	void OwnerDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	UFUNCTION()
	void OwnerImmobilizedStateChanged(UObject* Enemy, bool bCaught);
	UFUNCTION()
	void OwnerRevived(UHealthComponent* HealthComp);
	UFUNCTION()
	void MetaModifiersChanged(UMetaModifierConnectionComponent* ConnectionComp);

	void SpawnSanityState();
	void BindOwnerEvents();
	// The connected modifiers' SanityValueMaxDelta; 0 without a live connection.
	float SumMaximumDeltas() const;
	// The modified maximum from the base and the modifiers' deltas; the value clamped to it
	// without an announcement.
	void RefreshModifiedMaximum();
	void ReportChange(float Delta, bool bLimitReached);
	// The immobilized tick's step; false when nothing holds the player.
	bool TickImmobilized(float DeltaTime);

	bool bResetSanityActive = false;
	float ImmobilizedTime = 0.f;
	float ModifiedMaximumSanityValue = -1.f;
};
