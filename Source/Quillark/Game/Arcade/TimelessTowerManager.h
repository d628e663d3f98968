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

	// The tower's current phase, -1 before the first.
	int32 GetCurrentPhase() const { return CurrentPhase; }
	void SetCurrentPhase(int32 Phase) { CurrentPhase = Phase; }
	// The phase the gameplay statics report for this manager's world (-1 outside the tower).
	UFUNCTION(BlueprintPure, Category = "Tower")
	int32 GetPhase() const;

private:
	bool bInitialized = false;
	int32 CurrentPhase = -1;
};
