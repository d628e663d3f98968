// The intercept solver: BM_InterceptSolver solves 64 precomputed cases (targets at rest, crossing,
// coming in and moving away, the shot faster or slower) per iteration. Budget: 50 ns a call.
#include "CoreMinimal.h"
#include "Game/Enemies/EnemyFunctionLibrary.h"
#include "Math/RandomStream.h"

#include <benchmark/benchmark.h>

static void BM_InterceptSolver(benchmark::State& State)
{
	struct FCase
	{
		FVector Target;
		FVector Velocity;
	};
	TArray<FCase> Cases;
	FRandomStream Random(3);
	for (int32 Index = 0; Index < 64; ++Index)
	{
		Cases.Add({FVector(Random.FRandRange(-3000.f, 3000.f), Random.FRandRange(-3000.f, 3000.f), Random.FRandRange(0.f, 300.f)),
			FVector(Random.FRandRange(-900.f, 900.f), Random.FRandRange(-900.f, 900.f), 0.f)});
	}
	const FVector Shooter(0.f, 0.f, 100.f);
	FVector Sum = FVector::ZeroVector;
	for (auto _ : State)
	{
		for (const FCase& Case : Cases)
		{
			FVector Meeting;
			Sum += UEnemyFunctionLibrary::GetPredictiveProjectileDirection(Case.Target, Case.Velocity, Shooter, 700.f, Meeting);
		}
	}
	benchmark::DoNotOptimize(Sum);
	State.SetItemsProcessed(State.iterations() * Cases.Num());
}
BENCHMARK(BM_InterceptSolver)->Unit(benchmark::kNanosecond);
