#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "HoudiniGeneratorActor.generated.h"

// Level geometry the tools' generator made (cliffs, walls round a room). Content places it with
// its static collision; the game tells it apart from hand-placed geometry by its class alone.
UCLASS(Blueprintable)
class CORVAINTOOLS_API AHoudiniGeneratorActor : public AActor
{
	GENERATED_BODY()

public:
	AHoudiniGeneratorActor();
};
