#pragma once

#include "CoreMinimal.h"

class AActor;

// The in-house actor helpers.
struct ZRNGAME_API FActorUtil
{
	// Whether the actor is valid and not being destroyed.
	static bool IsLiveActor(const AActor* Actor);
	// Destroys a live actor that is not being destroyed already; false when nothing was destroyed.
	static bool DestroyActor(AActor* Actor);
};
