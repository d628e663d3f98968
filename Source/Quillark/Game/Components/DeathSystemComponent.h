#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "DeathSystemComponent.generated.h"

DECLARE_MULTICAST_DELEGATE(FDeathSystemReviveSignature);

/*
 * The death system of a character: the actors a fall or an extra-life revive currently holds
 * (busy: a second fall or a consumable waits for them) and the start and end of a revive of its
 * owner, which the HUD follows. A character's death itself still goes to its handlers by
 * priority (UDeathHandlerComponent::DispatchDeath).
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UDeathSystemComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// The death system of Actor, found by class; null without one.
	static UDeathSystemComponent* Get(const AActor* Actor);

	// A death about to happen goes first to the owner's handlers for a revive.
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// Adds Actor to the busy set (once) or takes it out; an actor that is gone or being
	// destroyed is neither added nor removed.
	void SetActorAffected(AActor* Actor, bool bAffected);
	// False for a missing actor or one being destroyed, else whether it is busy.
	bool IsActorBusy(const AActor* Actor) const;

	void NotifyReviveStarted() { OnReviveStarted.Broadcast(); }
	void NotifyReviveCompleted() { OnReviveCompleted.Broadcast(); }

	FDeathSystemReviveSignature OnReviveStarted;
	FDeathSystemReviveSignature OnReviveCompleted;

	UPROPERTY(Transient)
	TSet<UObject*> BusyActors;

private:
	UFUNCTION()
	void HandleTryRevive(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
};
