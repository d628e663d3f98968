#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "DeathHandlerComponent.generated.h"

/*
 * One way a character's death can be handled. A character may carry several; its death goes to
 * them by falling HandlerPriority (equal priorities in component order) until one takes it, so a
 * handler that turns the death into something else (the co-op downing) is asked before the one
 * that ends the run.
 */
UCLASS(Abstract, ClassGroup = (Corvain))
class QUILLARK_API UDeathHandlerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// True when this handler took the death; the handlers after it are not asked.
	virtual bool HandleDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent) { return false; }

	// True when this handler brings the character back instead (an extra life); the death
	// then does not happen.
	virtual bool HandleRevive(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent) { return false; }

	// Offers the death to Owner's handlers in turn; true when one took it.
	static bool DispatchDeath(AActor* Owner, AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	// Before a death: asks Owner's handlers in turn for a revive; at the first, DamagedActor's
	// health is told the revive is handled, and true.
	static bool DispatchRevive(AActor* Owner, AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Death")
	int32 HandlerPriority = 0;
};
