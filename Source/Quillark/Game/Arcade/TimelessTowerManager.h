#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "TimelessTowerManager.generated.h"

// The tower mode's arcade manager; the game instance makes one when content names its class.
UCLASS(Blueprintable)
class QUILLARK_API UTimelessTowerManager : public UObject
{
	GENERATED_BODY()

public:
	virtual void Initialize();

	bool IsInitialized() const { return bInitialized; }

private:
	bool bInitialized = false;
};
