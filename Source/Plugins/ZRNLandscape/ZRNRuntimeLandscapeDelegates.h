#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateCombinations.h"

class AZRNRuntimeLandscape;

// The landscape's process-wide events; game thread.
struct ZRNLANDSCAPE_API FZRNRuntimeLandscapeDelegates
{
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnLandscapeStart, AZRNRuntimeLandscape*);
	// A runtime landscape began play.
	static FOnLandscapeStart OnLandscapeStart;
};
