#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "ZRNActorComponent.h"
#include "DeathSystemComponent.generated.h"

class UDeathHandlerComponent;

DECLARE_MULTICAST_DELEGATE(FDeathSystemReviveSignature);

/*
 * Who answers a character's revive offer and death. Each broadcast of the owner's health turns
 * into one pass among death handlers (the killer's, those of registered actors, the owner's),
 * highest priority first, that ends at the first handler to take it. A taken revive cancels the
 * death. It also keeps the actors a revive or a fall currently holds (busy) and announces the
 * start and end of a revive, which the HUD follows.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UDeathSystemComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	// The death system of Actor, found by class; null without one.
	static UDeathSystemComponent* Get(const AActor* Actor);

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// HandlerActor's death handlers take part in every pass (added once; null or an actor being
	// destroyed is ignored).
	UFUNCTION(BlueprintCallable, Category = "Death")
	void RegisterActor(AActor* HandlerActor);
	UFUNCTION(BlueprintCallable, Category = "Death")
	void UnregisterActor(AActor* HandlerActor);

	// Adds Actor to the busy set or takes it out; an actor that is gone or being destroyed is
	// neither added nor removed.
	void SetActorBusy(AActor* Actor, bool bBusy);
	// False for a missing actor or one being destroyed, else whether it is busy.
	bool IsActorBusy(const AActor* Actor) const;

	void ReviveStarted() { OnReviveStarted.Broadcast(); }
	void ReviveCompleted() { OnReviveCompleted.Broadcast(); }

	// Fills OutHandlers (emptied first) with the handlers of a pass in the order they are asked.
	void CollectHandlers(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent, TArray<UDeathHandlerComponent*>& OutHandlers) const;

	FDeathSystemReviveSignature OnReviveStarted;
	FDeathSystemReviveSignature OnReviveCompleted;

	UPROPERTY(Transient)
	TArray<AActor*> HandlerActors;
	UPROPERTY(Transient)
	TArray<UDeathHandlerComponent*> HandlerComponents;
	// The last pass's handlers; a pass walks its own copy, so a death a handler causes mid-pass
	// does not change the list under it.
	UPROPERTY(Transient)
	TArray<UDeathHandlerComponent*> WorkHandlerComponents;
	UPROPERTY(Transient)
	TSet<UObject*> BusyActors;

private:
	UFUNCTION()
	virtual void HandleDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	UFUNCTION()
	virtual void HandleTryRevive(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);

	bool TakesPart(const UDeathHandlerComponent& Handler) const;
	void AddCandidates(const AActor& Actor, TArray<UDeathHandlerComponent*>& OutHandlers) const;
};
