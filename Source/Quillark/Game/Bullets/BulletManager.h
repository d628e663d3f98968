#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "BulletManager.generated.h"

// The world's pool of bullets.
UCLASS()
class QUILLARK_API ABulletManager : public AActor
{
	GENERATED_BODY()

public:
	// The first actor of this class in the context object's world, or null.
	static ABulletManager* Get(const UObject* WorldContextObject);
};
