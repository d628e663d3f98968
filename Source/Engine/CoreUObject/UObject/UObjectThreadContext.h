#pragma once

#include "CoreMinimal.h"

class FObjectInitializer;

// Per-thread state of object construction.
struct COREUOBJECT_API FUObjectThreadContext
{
	static FUObjectThreadContext& Get();

	TArray<FObjectInitializer*> InitializerStack;
};
