#include "Game/Characters/SoftCollisionActor.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"

FVector ISoftCollisionActor::GetCustomSoftCollisionPushOrigin_Implementation(AActor* OtherActor) const
{
	// The interface's events run on the object that implements it; asking for the shape changes nothing.
	UObject* Self = const_cast<UObject*>(dynamic_cast<const UObject*>(this));
	UPrimitiveComponent* Primitive = Self != nullptr ? ISoftCollisionActor::Execute_GetSoftCollisionPrimitive(Self) : nullptr;
	return IsValid(Primitive) ? Primitive->GetComponentLocation() : FVector::ZeroVector;
}
