#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "SocialNetworkState.generated.h"

// A community state of the online services; nothing in the game makes one.
UCLASS(Abstract)
class QUILLARK_API USocialNetworkState : public UObject
{
	GENERATED_BODY()
};
