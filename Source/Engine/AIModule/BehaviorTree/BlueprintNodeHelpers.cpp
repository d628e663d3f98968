/*
 * Finds which event versions a node's class implements in content, and cancels the latent actions
 * tied to a node object.
 */
#include "BehaviorTree/BlueprintNodeHelpers.h"

#include "Components/ActorComponent.h"
#include "Engine/LatentActionManager.h"
#include "Engine/World.h"

int32 FBTNodeBPImplementationHelper::CheckEventImplementationVersion(FName GenericEventName, FName AIEventName, const UObject& Ob)
{
	const UClass* Class = Ob.GetClass();
	// The bits combine: a class implementing both versions gives 3, one implementing neither gives
	// 0.
	return (Class->FindScriptOverride(GenericEventName) != nullptr ? Generic : NoImplementation)
		| (Class->FindScriptOverride(AIEventName) != nullptr ? AISpecific : NoImplementation);
}

void BlueprintNodeHelpers::AbortLatentActions(UActorComponent& OwnerOb, const UObject& Ob)
{
	if (UWorld* World = OwnerOb.GetWorld())
	{
		World->GetLatentActionManager().RemoveActionsForObject(const_cast<UObject*>(&Ob));
	}
}
