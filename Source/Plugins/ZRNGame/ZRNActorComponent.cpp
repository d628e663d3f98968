/*
 * Answers the authority question from the owning actor, looked up on each call.
 */
#include "ZRNActorComponent.h"

#include "GameFramework/Actor.h"

bool UZRNActorComponent::ComponentHasAuthority() const
{
	const AActor* Owner = GetOwner();
	return Owner == nullptr || Owner->HasAuthority();
}
