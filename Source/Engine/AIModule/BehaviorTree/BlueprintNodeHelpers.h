#pragma once

#include "CoreMinimal.h"

class UActorComponent;

// What Blueprint-based nodes ask of the content class they are made from.
namespace FBTNodeBPImplementationHelper
{
	constexpr int32 NoImplementation = 0;
	constexpr int32 Generic = 1 << 0;
	constexpr int32 AISpecific = 1 << 1;

	// Which of an event's two versions (the generic one, taking the owner actor, and the AI one,
	// taking the controller and its pawn) the object's class implements in content.
	AIMODULE_API int32 CheckEventImplementationVersion(FName GenericEventName, FName AIEventName, const UObject& Ob);
}

namespace BlueprintNodeHelpers
{
	// Cancels the latent actions the node started (delays and the like) in its owner's world.
	AIMODULE_API void AbortLatentActions(UActorComponent& OwnerOb, const UObject& Ob);
}
