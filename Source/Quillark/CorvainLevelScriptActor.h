#pragma once

#include "CoreMinimal.h"
#include "Engine/LevelScriptActor.h"
#include "CorvainLevelScriptActor.generated.h"

class ALevelGenRoomStreamingActor;

// The game's level script: a room level's script knows the room that streams it.
UCLASS(Blueprintable)
class QUILLARK_API ACorvainLevelScriptActor : public ALevelScriptActor
{
	GENERATED_BODY()

public:
	// Written by the room when one of its levels is shown.
	UPROPERTY(BlueprintReadOnly, Category = "LevelGen")
	ALevelGenRoomStreamingActor* LevelGenRoomStreamingActor = nullptr;
};
