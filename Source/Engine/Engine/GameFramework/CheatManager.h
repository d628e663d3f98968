#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "CheatManager.generated.h"

class APlayerController;

/**
 * The debug commands of one local player controller, made by APlayerController::AddCheats with
 * the controller as outer. A controller has one only where cheats are allowed (the game mode's
 * AllowCheats: a standalone game) or where it was forced; a shipping network client has none.
 */
UCLASS(Blueprintable)
class ENGINE_API UCheatManager : public UObject
{
	GENERATED_BODY()

public:
	UCheatManager();
	explicit UCheatManager(const FObjectInitializer& ObjectInitializer);

	// Runs once, right after the controller made it.
	virtual void InitCheatManager() {}

	APlayerController* GetPlayerController() const;
};
