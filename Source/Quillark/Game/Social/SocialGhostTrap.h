#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "SocialGhostTrap.generated.h"

// What looting a ghost's body may spring instead of loot; the ghost preloads the one it drew.
UCLASS(Blueprintable)
class QUILLARK_API ASocialGhostTrap : public AActor
{
	GENERATED_BODY()
};
