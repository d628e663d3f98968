/*
 * Builds damage events and numbers them from one counter private to these functions. The longest
 * constructor delegates to the shorter one and that to the default one, so a full construction
 * draws a single id; the EForceInit constructor draws none and leaves the counter alone.
 */
#include "Game/Damage/CorvainDamageEvent.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Controller.h"
#include "Game/Damage/CorvainDamageType.h"

namespace
{
	int32 GCorvainDamageEventSerial = 0;

	int32 TakeNextDamageEventId()
	{
		// The value before the step is handed out: at 2147483647 this event gets 2147483647 and
		// the next one 0. The sum is done unsigned because signed overflow is undefined.
		const int32 Id = GCorvainDamageEventSerial;
		// Bit 31 cleared: after 2147483647 the serial starts again at 0, never negative.
		GCorvainDamageEventSerial = static_cast<int32>((static_cast<uint32>(Id) + 1u) & 0x7FFFFFFFu);
		return Id;
	}
}

FCorvainDamageDescriptor::FCorvainDamageDescriptor()
	: DamageTypeClass(UCorvainDamageType::StaticClass())
{
}

FCorvainDamageEvent::FCorvainDamageEvent()
	: EventId(TakeNextDamageEventId())
{
}

FCorvainDamageEvent::FCorvainDamageEvent(EForceInit)
{
}

// DamageDirection and FiringEventId keep their zero defaults here; a caller that knows them sets
// them afterwards.
FCorvainDamageEvent::FCorvainDamageEvent(TSubclassOf<UCorvainDamageType> InDamageTypeClass, uint8 InDamageTarget, float InDamage,
	float InImpulse, const FVector& InImpactPoint, UPrimitiveComponent* InComponent, FName InBoneName)
	: FCorvainDamageEvent()
{
	Descriptor.DamageTypeClass = InDamageTypeClass;
	Descriptor.DamageTarget = InDamageTarget;
	Descriptor.Damage = InDamage;
	Descriptor.Impulse = InImpulse;
	ImpactPoint = InImpactPoint;
	Component = InComponent;
	BoneName = InBoneName;
}

FCorvainDamageEvent::FCorvainDamageEvent(TSubclassOf<UCorvainDamageType> InDamageTypeClass, uint8 InDamageTarget, float InDamage,
	float InImpulse, const FVector& InImpactPoint, UPrimitiveComponent* InComponent, FName InBoneName,
	AActor* InDamageSource, AController* InDamageInstigator, AActor* InDamageInstigatorActor)
	: FCorvainDamageEvent(InDamageTypeClass, InDamageTarget, InDamage, InImpulse, InImpactPoint, InComponent, InBoneName)
{
	DamageSource = InDamageSource;
	DamageInstigator = InDamageInstigator;
	DamageInstigatorActor = InDamageInstigatorActor;
	// Taken now because the weak references stop resolving once the actors are gone.
	DamageSourceClass = ClassOfLiveActor(InDamageSource);
	DamageInstigatorActorClass = ClassOfLiveActor(InDamageInstigatorActor);
}

int32 FCorvainDamageEvent::PeekNextEventId()
{
	return GCorvainDamageEventSerial;
}

void FCorvainDamageEvent::SetNextEventIdForTesting(int32 NextId)
{
	// The mask keeps the serial from going negative: -1 becomes 2147483647.
	GCorvainDamageEventSerial = NextId & 0x7FFFFFFF;
}

TSoftClassPtr<AActor> FCorvainDamageEvent::ClassOfLiveActor(const AActor* Actor)
{
	if (!IsValid(Actor) || Actor->IsActorBeingDestroyed())
	{
		return TSoftClassPtr<AActor>();
	}
	return TSoftClassPtr<AActor>(Actor->GetClass());
}
