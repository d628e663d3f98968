#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "ExtraLifeObjectComponent.generated.h"

// Marks an actor whose presence an extra life bound to it requires (a checkpoint that must
// still stand when the character comes back).
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UExtraLifeObjectComponent : public UActorComponent
{
	GENERATED_BODY()
};
