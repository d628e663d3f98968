#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "GameplayCueManager.generated.h"

// Loads and plays gameplay cues. This layer plays none; a project's subclass still chooses
// whether the cue libraries would load asynchronously at start.
UCLASS()
class GAMEPLAYABILITIES_API UGameplayCueManager : public UObject
{
	GENERATED_BODY()

public:
	virtual bool ShouldAsyncLoadObjectLibrariesAtStart() const { return true; }
};
