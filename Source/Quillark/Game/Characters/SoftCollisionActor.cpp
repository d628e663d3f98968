/*
 * Finds an object's native interface for direct calls, and answers the default push origin with
 * the location of the object's own soft-collision shape.
 */
#include "Game/Characters/SoftCollisionActor.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/Class.h"

const ISoftCollisionActor* ISoftCollisionActor::GetNativeEvents(const UObject* Object)
{
	UObject* Mutable = const_cast<UObject*>(Object);
	void* Native = Object != nullptr && Object->GetClass() != nullptr ? Object->GetClass()->GetNativeEventsInterfaceAddress(Mutable, USoftCollisionActor::StaticClass()) : nullptr;
	return static_cast<const ISoftCollisionActor*>(Native);
}

FVector ISoftCollisionActor::GetCustomSoftCollisionPushOrigin_Implementation(AActor* OtherActor) const
{
	// The interface's events run on the object that implements it; asking for the shape changes nothing.
	UObject* Self = const_cast<UObject*>(dynamic_cast<const UObject*>(this));
	// Asked through the reflected event, so a script override of the shape counts even when the
	// push origin is left native.
	UPrimitiveComponent* Primitive = Self != nullptr ? ISoftCollisionActor::Execute_GetSoftCollisionPrimitive(Self) : nullptr;
	return IsValid(Primitive) ? Primitive->GetComponentLocation() : FVector::ZeroVector;
}
