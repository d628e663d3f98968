#pragma once

#include "CoreMinimal.h"
#include "CorvainPlayerGameplayStateHandle.h"
#include "Game/Abilities/CorvainGameplayEffectHandle.h"
#include "GameplayTagContainer.h"
#include "Templates/SubclassOf.h"
#include "ZRNActor.h"
#include "HazardBase.generated.h"

class ABasePlayerCharacter;
class AEffectContainer;
class IDespawnableActorSerializer;
class UDespawnableActorComponent;
class UGameplayEffect;
class USceneComponent;
class USphereComponent;
class UZRNCameraPreset;
struct FCorvainDamageEvent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnHazardDisabledChanged, bool, bNewDisabledState);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnHazardActivateChanged, bool, bNewActiveState);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnGameplayEffectAdded, UObject*, AddedTo, const TArray<TSubclassOf<UGameplayEffect>>&, EffectsAdded);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnEffectsRemovedFromPlayer, ABasePlayerCharacter*, PlayerCharacter);

/**
 * An environmental hazard: switched on and off, or disabled entirely, on the server only; every
 * peer follows through the two replicated flags. A disabled hazard is inactive and refuses to be
 * switched on, and to put effects on players, until it is enabled again. What it does to a
 * player is the gameplay effects (and camera preset) it pushes on the players its subclasses
 * find, which it keeps account of on the server to take them off again; it goes with its owner,
 * after its own timer or back to the pool.
 */
UCLASS()
class QUILLARK_API AHazardBase : public AZRNActor
{
	GENERATED_BODY()

public:
	AHazardBase();

	// Server only; nothing while disabled or when it is already so.
	UFUNCTION(BlueprintCallable, Category = "Hazard")
	virtual void SetHazardActive(bool bActive);
	UFUNCTION(BlueprintPure, Category = "Hazard")
	bool IsHazardActive() const { return bHazardActive; }
	UFUNCTION(BlueprintPure, Category = "Hazard")
	bool IsHazardDisabled() const { return bHazardDisabled; }
	// Server only. Disabling switches the hazard off first; enabling does not switch it on.
	UFUNCTION(BlueprintCallable, BlueprintAuthorityOnly, Category = "Hazard")
	void DisableHazardEntirely(bool bDisable);
	// Whether the actor's ability system holds any of PlayerProtectedIfHasTags.
	UFUNCTION(BlueprintPure, Category = "Hazard")
	bool IsActorProtectedFromThisHazard(const AActor* Actor) const;

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void PoolBeginPlay() override;
	virtual void PoolEndPlay() override;

	UPROPERTY(BlueprintAssignable, Category = "Hazard")
	FOnHazardDisabledChanged OnHazardDisabledStateChanged;

protected:
	// Server: the always-effects once a player, then (unless protected) the effects with the
	// camera preset, the player's visual effect and OnEffectsAdded. False for what is no live
	// player with an ability system, or on a disabled hazard.
	UFUNCTION()
	bool ApplyGameplayEffectsToActor(AActor* Actor);
	// Server: takes off all this hazard put on the player (its whole gameplay state, camera
	// preset included).
	UFUNCTION()
	void RemoveGameplayEffectsFromActor(AActor* Actor);
	// Server: takes off all this hazard put on anyone, disabled or not.
	UFUNCTION()
	void PopAllGameplayEffectsAddedByThisHazard();
	UFUNCTION()
	bool DoesPlayerHaveGameplayEffectsAddedByThisHazard(AActor* PlayerCharacter) const;

	UFUNCTION()
	void OnDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	UFUNCTION()
	void OnOwnerDestroyed(AActor* DestroyedActor);
	UFUNCTION()
	void OnTimerDeath();

	// The switch's reaction, on the server at once and on clients when the flag arrives.
	UFUNCTION()
	virtual void OnRep_bHazardActive();
	UFUNCTION()
	void OnRep_HazardDisabled();

	void SpawnHazardWorldVisualEffects();
	void DestroyHazardWorldVisualEffects();
	// A trigger sphere's unscaled radius and relative place in a snapshot, put back on respawn.
	static void SerializeTrigger(IDespawnableActorSerializer& Serializer, USphereComponent& Trigger);

	UPROPERTY(VisibleAnywhere, Category = "Hazard", meta = (EditConst))
	UDespawnableActorComponent* DespawnableActor = nullptr;

	UPROPERTY(EditDefaultsOnly, Category = "Hazard")
	FGameplayTagContainer PlayerProtectedIfHasTags;

	UPROPERTY(EditAnywhere, Category = "Hazard", meta = (ExposeOnSpawn = "true"))
	TArray<TSubclassOf<UGameplayEffect>> GameplayEffectsToApply;

	// Pushed once on every affected player, protected or not.
	UPROPERTY(EditAnywhere, Category = "Hazard")
	TArray<TSubclassOf<UGameplayEffect>> GameplayEffectsToApplyAlways;

	UPROPERTY(Transient)
	TMap<ABasePlayerCharacter*, UObject*> VisualEffectsApplied;

	UPROPERTY(EditAnywhere, Category = "Hazard", meta = (ExposeOnSpawn = "true"))
	TSubclassOf<AEffectContainer> VisualEffectsToApplyToAffectedPlayers;

	UPROPERTY(EditAnywhere, Category = "Hazard", meta = (ExposeOnSpawn = "true"))
	TSubclassOf<AEffectContainer> HazardWorldVisualEffects;

	UPROPERTY(Transient)
	UObject* WorldVisualEffect = nullptr;

	UPROPERTY(EditAnywhere, Category = "Hazard", meta = (ExposeOnSpawn = "true"))
	UZRNCameraPreset* CameraPresetToApply = nullptr;

	// One entry a push of GameplayEffectsToApply on a player.
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Hazard")
	TArray<FCorvainPlayerGameplayStateHandle> AddedEffects;

	UPROPERTY(EditDefaultsOnly, Category = "Hazard")
	bool bDestroyWithOwner = true;

	// Above 0: seconds after begin play at which the hazard destroys itself.
	UPROPERTY(EditAnywhere, Category = "Hazard", meta = (ExposeOnSpawn = "true"))
	float AutoDestroyTimer = 0.f;

	UPROPERTY(VisibleAnywhere, Category = "Hazard", meta = (EditConst))
	USceneComponent* DefaultRootComponent = nullptr;

	UPROPERTY(EditDefaultsOnly, ReplicatedUsing = OnRep_bHazardActive, Category = "Hazard")
	bool bHazardActive = true;

	UPROPERTY(ReplicatedUsing = OnRep_HazardDisabled)
	bool bHazardDisabled = false;

	UPROPERTY(EditDefaultsOnly, Category = "Hazard")
	bool bRemoveVFXOnDeactivation = true;

	UPROPERTY(EditDefaultsOnly, Category = "Hazard")
	bool bRemoveGameplayEffectsOnDeactivation = true;

	UPROPERTY(BlueprintAssignable, Category = "Hazard")
	FOnGameplayEffectAdded OnEffectsAdded;

	UPROPERTY(BlueprintAssignable, Category = "Hazard")
	FOnEffectsRemovedFromPlayer OnEffectsRemovedFromPlayer;

	UPROPERTY(BlueprintAssignable, Category = "Hazard")
	FOnHazardActivateChanged OnActivateStateChanged;

	// The always-effects' handle of each player they were pushed on.
	TMap<TWeakObjectPtr<AActor>, FCorvainGameplayEffectHandle> AlwaysEffectsApplied;

private:
	void SetDisabled(bool bDisable);
	// Back to the pool when the hazard is pooled and there is one, else destroyed.
	void DestroySelf();
	// Everything this hazard put on the player comes off, whatever the hazard's state.
	void TakeOffPlayer(ABasePlayerCharacter* Player);
	void EndPlayerVisualEffect(ABasePlayerCharacter* Player);
};
