#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "LevelSequenceActor.generated.h"

// The actor that plays a level sequence in the world. Actors a sequence drives are attached to it
// while the sequence runs, which is how gameplay tells that an actor is part of a cinematic. There
// is no sequence player here: the actor only stands in the world.
UCLASS()
class LEVELSEQUENCE_API ALevelSequenceActor : public AActor
{
	GENERATED_BODY()

public:
	ALevelSequenceActor();
};
