#pragma once

#include "CoreMinimal.h"

class AActor;

// When each actor was last rendered, in its world's seconds. Nothing renders on this platform:
// the presentation stand-ins and tests set the time, and game code asks it as it would ask
// AActor::WasRecentlyRendered. An actor never set counts as never rendered.
namespace ActorRenderTime
{
	ENGINE_API void SetLastRenderTime(const AActor* Actor, double Seconds);
	// The last time set for Actor, or a very old time when none.
	ENGINE_API double GetLastRenderTime(const AActor* Actor);
	// Rendered within Tolerance seconds of its world's current time.
	ENGINE_API bool WasRecentlyRendered(const AActor* Actor, float Tolerance = 0.2f);
}
