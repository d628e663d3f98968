#pragma once

#include "CoreMinimal.h"
#include "Components/SphereComponent.h"
#include "QuorvaneSphereComponent.generated.h"

// The sphere of a body of the arcade mini-game: what its movement component moves around.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UQuorvaneSphereComponent : public USphereComponent
{
	GENERATED_BODY()
};
