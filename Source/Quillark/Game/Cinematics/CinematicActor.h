#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "CinematicActor.generated.h"

// A cinematic placed in a level: what a player's cinematic manager runs.
UCLASS(Blueprintable)
class QUILLARK_API ACinematicActor : public AActor
{
	GENERATED_BODY()
};
