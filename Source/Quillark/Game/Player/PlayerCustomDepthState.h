#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class UPrimitiveComponent;

// The player character's custom depth: the stencil last applied (-1 before the first) and why it
// is applied again (its components are the character's CustomDepthComponents).
struct FPlayerCustomDepthState
{
	int32 AppliedStencil = -1;
	bool bDirty = false;
	bool bForce = false;
};
