#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageDescriptor.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/StructOpsTypeTraits.h"
#include "UObject/WeakObjectPtr.h"
#include "CorvainDamageEvent.generated.h"

class AActor;
class AController;
class UActorComponent;
class UPrimitiveComponent;

/*
 * One concrete hit: a descriptor plus where it landed, who caused it and from which direction.
 *
 * Every constructed event takes the next id of one process-wide serial that runs 0 ..
 * 2147483647 and then starts again at 0, so an id is never negative; copies keep the id, which is
 * how all actors of one radial hit, and the hit that started an invulnerability, are recognised.
 * The serial is touched on the game thread only. Object references are weak (the two class
 * fields soft), so an event may outlive every actor it names; the class fields keep the dealer's
 * and instigator's classes known once the actors are gone or absent on a peer.
 */
USTRUCT(BlueprintType)
struct QUILLARK_API FCorvainDamageEvent
{
	GENERATED_BODY()

	FCorvainDamageEvent();
	// An event with id 0 that takes none: reflection makes its values this way (a call's
	// parameters are filled from the caller's event or the peer's bytes), so only events the game
	// constructs move the serial.
	explicit FCorvainDamageEvent(EForceInit);
	FCorvainDamageEvent(TSubclassOf<UCorvainDamageType> InDamageTypeClass, uint8 InDamageTarget, float InDamage, float InImpulse,
		const FVector& InImpactPoint, UPrimitiveComponent* InComponent, FName InBoneName);
	FCorvainDamageEvent(TSubclassOf<UCorvainDamageType> InDamageTypeClass, uint8 InDamageTarget, float InDamage, float InImpulse,
		const FVector& InImpactPoint, UPrimitiveComponent* InComponent, FName InBoneName,
		AActor* InDamageSource, AController* InDamageInstigator, AActor* InDamageInstigatorActor);

	// The id the next constructed event takes; tests set it to reach the wrap.
	static int32 PeekNextEventId();
	static void SetNextEventIdForTesting(int32 NextId);

	// A live actor's class; empty for null or an actor being destroyed.
	static TSoftClassPtr<AActor> ClassOfLiveActor(const AActor* Actor);

	UPROPERTY()
	int32 EventId = 0;

	// The weapon firing event (one shot) that produced the hit; 0 for other damage.
	UPROPERTY(BlueprintReadOnly, Category = "Damage")
	int32 FiringEventId = 0;

	UPROPERTY(BlueprintReadWrite, Category = "Damage")
	FCorvainDamageDescriptor Descriptor;

	// Where the hit landed; the centre of a radial hit.
	UPROPERTY(BlueprintReadWrite, Category = "Damage")
	FVector ImpactPoint = FVector::ZeroVector;

	UPROPERTY(BlueprintReadWrite, Category = "Damage")
	TWeakObjectPtr<UPrimitiveComponent> Component;

	UPROPERTY(BlueprintReadWrite, Category = "Damage")
	FName BoneName;

	UPROPERTY(BlueprintReadWrite, Category = "Damage")
	TWeakObjectPtr<AActor> DamageSource;

	UPROPERTY()
	TSoftClassPtr<AActor> DamageSourceClass;

	UPROPERTY(BlueprintReadWrite, Category = "Damage")
	TWeakObjectPtr<UActorComponent> DamageSourceComponent;

	UPROPERTY(BlueprintReadWrite, Category = "Damage")
	TWeakObjectPtr<AController> DamageInstigator;

	// The pawn responsible, else the dealer itself.
	UPROPERTY(BlueprintReadWrite, Category = "Damage")
	TWeakObjectPtr<AActor> DamageInstigatorActor;

	UPROPERTY()
	TSoftClassPtr<AActor> DamageInstigatorActorClass;

	// Unit direction from the dealer towards the victim.
	UPROPERTY(BlueprintReadWrite, Category = "Damage")
	FVector DamageDirection = FVector::ZeroVector;

	// The hit-location multiplier the receiver applied.
	UPROPERTY(BlueprintReadWrite, Category = "Damage")
	float LocalDamageMultiplier = 1.f;

	// Health the hit removed, filled in by the receiver.
	UPROPERTY(BlueprintReadOnly, Category = "Damage")
	float HealthLost = 0.f;

	// A client produced the event and sent it to the server.
	UPROPERTY()
	bool bFromClient = false;
};

template <>
struct TStructOpsTypeTraits<FCorvainDamageEvent> : public TStructOpsTypeTraitsBase2<FCorvainDamageEvent>
{
	enum
	{
		WithNoInitConstructor = true,
	};
};
