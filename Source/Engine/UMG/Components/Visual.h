#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Visual.generated.h"

// The base of widgets and of the slots that place them.
UCLASS(Abstract)
class UMG_API UVisual : public UObject
{
	GENERATED_BODY()

public:
	// Drops the Slate widgets this object made (they are made again when next needed).
	virtual void ReleaseSlateResources(bool bReleaseChildren) {}
};
