#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "DamageTargetListenerComponent.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FTargetDamagedDelegate, AActor*, Actor, const FCorvainDamageEvent&, DamageEvent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FTargetKilledDelegate, AActor*, Actor, const FCorvainDamageEvent&, DamageEvent);

// Sits on a damage dealer: the damaged actor's health component tells it, on these delegates,
// about its hits and kills. It keeps no state of its own.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UDamageTargetListenerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// A hit of the owner was applied and replicated; fires on every machine.
	UPROPERTY(BlueprintAssignable, Category = "Damage")
	FTargetDamagedDelegate OnTargetDamaged;

	// A client predicted the health loss of a hit of the owner.
	UPROPERTY(BlueprintAssignable, Category = "Damage")
	FTargetDamagedDelegate OnTargetDamagedClientSim;

	// A hit of the owner killed its target; fires on every machine.
	UPROPERTY(BlueprintAssignable, Category = "Damage")
	FTargetKilledDelegate OnTargetKilled;
};
