#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/WaveGen/GridVolume.h"
#include "WaveGenSample.generated.h"

// A designer's example grid of blocks: every window of the wave-function-collapse level's
// pattern size inside it becomes a pattern of that weight, with the mirror images and turns asked.
UCLASS()
class QUILLARK_API AWaveGenSample : public AGridVolume
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "WaveGen")
	bool IsEnabled = true;

	// The weight of each of the sample's pattern windows.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "WaveGen")
	float Weight = 1.f;

	// Divides Weight by the number of cells.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "WaveGen")
	bool WeightNormalizeBySize = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "WaveGen")
	bool AugmentWithXMirrorings = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "WaveGen")
	bool AugmentWithYMirrorings = false;

	// Adds the 90, 180 and 270 degree turns about Z.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "WaveGen")
	bool AugmentWithZRotations = true;

	// Weight, divided by each grid dimension in turn when normalised by size.
	float getPatternWeight() const;

	virtual void OnConstruction(const FTransform& Transform) override;
};
