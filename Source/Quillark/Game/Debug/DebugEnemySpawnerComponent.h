#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "DebugEnemySpawnerComponent.generated.h"

// Debug tool that spawns enemies or collectibles on request; game modes only reserve its slots.
UCLASS(ClassGroup = (Corvain))
class QUILLARK_API UDebugEnemySpawnerComponent : public UActorComponent
{
	GENERATED_BODY()
};
