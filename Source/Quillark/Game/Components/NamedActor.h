#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "NamedActor.generated.h"

UINTERFACE(MinimalAPI)
class QUILLARK_API UNamedActor : public UInterface
{
	GENERATED_BODY()
};

// An actor with a name to show the player.
class QUILLARK_API INamedActor
{
	GENERATED_BODY()

public:
	virtual FText GetDisplayName() const = 0;
};
