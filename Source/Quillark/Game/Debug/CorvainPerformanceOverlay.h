#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "CorvainPerformanceOverlay.generated.h"

// The on-screen performance figures; owned by the game instance.
UCLASS()
class QUILLARK_API UCorvainPerformanceOverlay : public UObject
{
	GENERATED_BODY()

public:
	void Initialize();
	void Shutdown();

	bool IsInitialized() const { return bInitialized; }

private:
	bool bInitialized = false;
};
