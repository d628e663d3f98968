#include "DamageBenchmarkTypes.h"

#include "Components/SplineComponent.h"

void ADamageBenchRingSpline::Draw(float OutlineRadius)
{
	Radius = 40.f;
	NumSlices = 100;
	TArray<FVector> Points;
	for (int32 I = 0; I < 8; ++I)
	{
		Points.Add(OutlineRadius * FVector(FMath::Cos(I * PI / 4.f), FMath::Sin(I * PI / 4.f), 0.f));
	}
	Spline->SetClosedLoop(true, false);
	Spline->SetSplinePoints(Points, ESplineCoordinateSpace::World);
	BuildInternalData();
}
