#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/Radud/RadudLevelGenActor.h"
#include "DummyRadudLevelGenActor.generated.h"

// A generator placed only to be seen: at play time it is a plain actor that never generates,
// streams nothing, keeps no recorder and does not tick.
UCLASS()
class QUILLARK_API ADummyRadudLevelGenActor : public ARadudLevelGenActor
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() override;
	// The engine actor's own tick: no generator turns.
	virtual void Tick(float DeltaSeconds) override;
};
