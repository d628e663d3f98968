// The wave generator's sample and its pattern weights.
#include "Game/LevelGen/WaveGen/WaveGenSample.h"

float AWaveGenSample::getPatternWeight() const
{
	float Result = Weight;
	if (WeightNormalizeBySize)
	{
		// Weight 2 on a 4 x 2 x 1 grid gives 2 / 4 / 2 / 1 = 0.25, so a bigger sample does not
		// outweigh a smaller one by size alone.
		Result /= (float)GridDimensions.X;
		Result /= (float)GridDimensions.Y;
		Result /= (float)GridDimensions.Z;
	}
	return Result;
}

void AWaveGenSample::OnConstruction(const FTransform& Transform)
{
	setCornerMarkerMaterial(CornerMatSample, IsEnabled);
	Super::OnConstruction(Transform);
}
