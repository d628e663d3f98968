#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "MasterOverseer.generated.h"

// Keeps what the rooms of each biome remember; owned by the game state.
UCLASS(ClassGroup = (Corvain))
class QUILLARK_API UMasterOverseer : public UActorComponent
{
	GENERATED_BODY()

public:
	// Forgets what every biome's rooms remember.
	virtual void ResetAllBiomeData();

	int32 GetNumBiomeDataResets() const { return NumBiomeDataResets; }

private:
	int32 NumBiomeDataResets = 0;
};
