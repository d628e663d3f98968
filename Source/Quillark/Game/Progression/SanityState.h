#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "SanityState.generated.h"

// One level of a player's sanity with what it changes while the player is in it.
UCLASS(Blueprintable)
class QUILLARK_API ASanityState : public AActor
{
	GENERATED_BODY()
};
