#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Volume.h"
#include "BlockingVolume.generated.h"

// Static level geometry as a box: blocks everything, as world-static collision.
UCLASS(Blueprintable)
class ENGINE_API ABlockingVolume : public AVolume
{
	GENERATED_BODY()

public:
	ABlockingVolume();
	explicit ABlockingVolume(const FObjectInitializer& ObjectInitializer);

private:
	void SetUpCollision();
};
