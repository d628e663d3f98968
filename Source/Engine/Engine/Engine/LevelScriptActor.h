#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "LevelScriptActor.generated.h"

// A level's script: a map places at most one, and its level answers it (ULevel::GetLevelScriptActor).
UCLASS(Blueprintable)
class ENGINE_API ALevelScriptActor : public AActor
{
	GENERATED_BODY()
};
