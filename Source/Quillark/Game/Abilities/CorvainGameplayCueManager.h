#pragma once

#include "CoreMinimal.h"
#include "GameplayCueManager.h"
#include "CorvainGameplayCueManager.generated.h"

// The game's cue manager: the cue libraries load when first needed, not at start-up.
UCLASS()
class QUILLARK_API UCorvainGameplayCueManager : public UGameplayCueManager
{
	GENERATED_BODY()

public:
	virtual bool ShouldAsyncLoadObjectLibrariesAtStart() const override { return false; }
};
