#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class UPrimitiveComponent;

// The player character's custom depth: the stencil last applied (-1 before the first), why it is
// applied again, and the components it was applied to.
struct FPlayerCustomDepthState
{
	int32 AppliedStencil = -1;
	bool bDirty = false;
	bool bForce = false;
	TArray<TWeakObjectPtr<UPrimitiveComponent>> Components;
};
