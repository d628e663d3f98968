// Spline queries on closed loops of uneven points: location and right vector at a distance
// along 64 points, and the location closest to a point off 32 points, both in world space.
#include "AllocationCounter.h"
#include "CoreMinimal.h"
#include "Components/SplineComponent.h"
#include "Math/RandomStream.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	USplineComponent* MakeLoop(int32 NumPoints)
	{
		USplineComponent* Spline = NewObject<USplineComponent>();
		Spline->AddToRoot();
		FRandomStream Random(NumPoints);
		TArray<FVector> Points;
		for (int32 Index = 0; Index < NumPoints; ++Index)
		{
			const float Angle = 2.f * PI * Index / NumPoints;
			const float Radius = 1000.f + Random.FRandRange(-200.f, 200.f);
			Points.Add(FVector(FMath::Cos(Angle) * Radius, FMath::Sin(Angle) * Radius, Random.FRandRange(-50.f, 50.f)));
		}
		Spline->SetClosedLoop(true, false);
		Spline->SetSplinePoints(Points, ESplineCoordinateSpace::Local);
		return Spline;
	}

	// Argument 0: the location at a distance; 1: the right vector there.
	void BM_SplineDistanceQuery(benchmark::State& State)
	{
		const bool bRightVector = State.range(0) == 1;
		static USplineComponent* const Spline = MakeLoop(64);
		const float Length = Spline->GetSplineLength();
		// Steps of the golden ratio visit the loop evenly without a pattern the cache could learn.
		const float Step = Length * 0.618034f;
		float Distance = 0.f;
		FVector Sum = FVector::ZeroVector;
		AllocationCounter::Start();
		for (auto _ : State)
		{
			Distance += Step;
			Distance -= Distance > Length ? Length : 0.f;
			Sum += bRightVector ? Spline->GetRightVectorAtDistanceAlongSpline(Distance, ESplineCoordinateSpace::World)
								: Spline->GetLocationAtDistanceAlongSpline(Distance, ESplineCoordinateSpace::World);
			benchmark::DoNotOptimize(Sum);
		}
		State.counters["allocations"] = (double)AllocationCounter::Stop();
	}
	BENCHMARK(BM_SplineDistanceQuery)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

	void BM_SplineClosestLocation(benchmark::State& State)
	{
		static USplineComponent* const Spline = MakeLoop(32);
		FRandomStream Random(5);
		TArray<FVector> Targets;
		for (int32 Index = 0; Index < 256; ++Index)
		{
			Targets.Add(FVector(Random.FRandRange(-2000.f, 2000.f), Random.FRandRange(-2000.f, 2000.f), Random.FRandRange(-200.f, 200.f)));
		}
		int32 Next = 0;
		FVector Sum = FVector::ZeroVector;
		AllocationCounter::Start();
		for (auto _ : State)
		{
			Sum += Spline->FindLocationClosestToWorldLocation(Targets[Next], ESplineCoordinateSpace::World);
			Next = (Next + 1) & 255;
			benchmark::DoNotOptimize(Sum);
		}
		State.counters["allocations"] = (double)AllocationCounter::Stop();
	}
	BENCHMARK(BM_SplineClosestLocation)->Unit(benchmark::kNanosecond);
}
