#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "ZRNPoolInterface.generated.h"

UINTERFACE(MinimalAPI)
class ZRNGAME_API UZRNPoolInterface : public UInterface
{
	GENERATED_BODY()
};

// An actor the pool hands out again: PoolBeginPlay stands in for construction and begin play
// when it is reused, PoolEndPlay for its destruction when it goes back.
class ZRNGAME_API IZRNPoolInterface
{
	GENERATED_BODY()

public:
	virtual void PoolBeginPlay() {}
	virtual void PoolEndPlay() {}
};
