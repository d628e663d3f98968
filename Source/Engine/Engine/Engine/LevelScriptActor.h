#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "LevelScriptActor.generated.h"

// A level's script: a map places at most one, and its level answers it (ULevel::GetLevelScriptActor).
UCLASS(Blueprintable)
class ENGINE_API ALevelScriptActor : public AActor
{
	GENERATED_BODY()

public:
	// Runs the script's Blueprint event or callable function of that name that takes no
	// parameters; false when it has none.
	UFUNCTION(BlueprintCallable, Category = "Level")
	virtual bool RemoteEvent(FName EventName);
};
