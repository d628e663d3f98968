#pragma once

#include "CoreMinimal.h"
#include "Game/Components/CollectibleBase.h"
#include "UObject/Object.h"
#include "ProficiencyTestTypes.generated.h"

class UProficiencyComponent;

// What a proficiency announced: the points deltas and the level changes (true: up).
UCLASS()
class UProficiencyTestRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void HeardPoints(UProficiencyComponent* Proficiency, int32 DeltaPoints) { Points.Add(DeltaPoints); }
	UFUNCTION()
	void HeardLevel(UProficiencyComponent* Proficiency, bool bIncreased) { Levels.Add(bIncreased); }

	TArray<int32> Points;
	TArray<bool> Levels;
};

// A pickup a player at the top of its proficiency gains nothing from.
UCLASS()
class AProficiencyTestPickup : public ACollectibleBase
{
	GENERATED_BODY()

public:
	AProficiencyTestPickup() { Tags.Add(TEXT("ProficiencyCollectable")); }
};
