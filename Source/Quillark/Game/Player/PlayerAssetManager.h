#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "PlayerAssetManager.generated.h"

// Loads the player's assets (suits) ahead of need; owned by the game instance.
UCLASS(Blueprintable)
class QUILLARK_API UPlayerAssetManager : public UObject
{
	GENERATED_BODY()

public:
	virtual void Initialize();
	virtual void OnStart();
	virtual void Tick();

	bool IsInitialized() const { return bInitialized; }

private:
	bool bInitialized = false;
};
