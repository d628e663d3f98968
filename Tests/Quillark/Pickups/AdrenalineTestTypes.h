#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "AdrenalineTestTypes.generated.h"

// What an adrenaline component announced: level changes as (old, new), progressions, resets and
// the level of each reward announcement.
UCLASS()
class UAdrenalineTestRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void HeardLevel(int32 OldLevel, int32 NewLevel) { Levels.Add(FIntPoint(OldLevel, NewLevel)); }
	UFUNCTION()
	void HeardProgression(int32 NewEnemiesKilledCount) { Progressions.Add(NewEnemiesKilledCount); }
	UFUNCTION()
	void HeardReset() { ++Resets; }
	UFUNCTION()
	void HeardReward(int32 NewLevel, FName MetaModName, FName ChildMetaModName) { RewardLevels.Add(NewLevel); }

	TArray<FIntPoint> Levels;
	TArray<int32> Progressions;
	int32 Resets = 0;
	TArray<int32> RewardLevels;
};
