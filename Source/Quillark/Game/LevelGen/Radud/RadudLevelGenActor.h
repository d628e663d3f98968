#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "RadudLevelGenActor.generated.h"

// The game's level generator actor.
UCLASS()
class QUILLARK_API ARadudLevelGenActor : public ALevelGenBaseActor
{
	GENERATED_BODY()
};
