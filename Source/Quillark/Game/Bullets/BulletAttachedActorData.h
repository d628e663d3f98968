#pragma once

#include "CoreMinimal.h"
#include "BulletAttachedActorData.generated.h"

// The motion of one actor that bullets follow, between its last two refreshes.
USTRUCT()
struct QUILLARK_API FBulletAttachedActorData
{
	GENERATED_BODY()

	UPROPERTY(Transient)
	FTransform PreviousTransform = FTransform::Identity;

	UPROPERTY(Transient)
	FTransform CurrentTransform = FTransform::Identity;

	// Some bullet asked for the actor since the last refresh.
	UPROPERTY(Transient)
	bool bUsed = false;
};
