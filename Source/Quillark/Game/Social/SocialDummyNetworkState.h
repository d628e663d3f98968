#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialNetworkState.h"
#include "SocialDummyNetworkState.generated.h"

// A simulated community state for the offline back-end; nothing in the game makes one.
UCLASS()
class QUILLARK_API USocialDummyNetworkState : public USocialNetworkState
{
	GENERATED_BODY()
};
