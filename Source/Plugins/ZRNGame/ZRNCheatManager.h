#pragma once

#include "CoreMinimal.h"
#include "GameFramework/CheatManager.h"
#include "ZRNCheatManager.generated.h"

// The in-house cheat manager base that the games' cheat managers derive from; it adds nothing to
// the engine's yet, but gives the games one place to hang shared debug commands.
UCLASS(Blueprintable)
class ZRNGAME_API UZRNCheatManager : public UCheatManager
{
	GENERATED_BODY()

public:
	UZRNCheatManager();
	explicit UZRNCheatManager(const FObjectInitializer& ObjectInitializer);
};
