#pragma once

#include "CoreMinimal.h"
#include "Game/Arcade/CorvainArcadePlayMode.h"
#include "ArcadeTestPlayMode.generated.h"

class UArcadeReporter;

/*
 * An arcade play mode for checking the framework in any biome: every biome counts, the end of
 * the mode calculates the final score and submits it, and a reporter logs the run's scoring
 * ("Arcade: ..." lines).
 */
UCLASS(Blueprintable)
class QUILLARK_API UArcadeTestPlayMode : public UCorvainArcadePlayMode
{
	GENERATED_BODY()

public:
	virtual void BeginPlayMode() override;
	virtual void EndPlayMode() override;
	virtual bool IsSuitableBiome(EBiome Biome) const override { return true; }

private:
	UPROPERTY(Transient)
	UArcadeReporter* Reporter = nullptr;
};
