// The tree generator's steps, run a budget a frame: near random, far and the finish.
#include "Game/Biomes/TreeGenerator.h"

#include "Game/Biomes/TreeGeneratorComponent.h"
#include "Game/Biomes/TreeGeneratorLog.h"
#include "HAL/PlatformTime.h"
#include "Misc/ScopeLock.h"

namespace TreeGeneratorStepRules
{
	constexpr double SliceSeconds = 0.002;
	constexpr int32 MaxFailures = 200;
	// 2 pi less one degree.
	constexpr float ClusterAngleRange = 6.2657318f;

	// Min + a draw over Max - Min + 1 whole values; Min alone when that width is not positive.
	int32 DrawCount(const FRandomStream& Stream, int32 Min, int32 Max)
	{
		const int32 Width = Max - Min + 1;
		const int32 Extra = Width > 0 ? FMath::FloorToInt(Stream.FRand() * (float)Width) : 0;
		return Min + Extra;
	}
}


double ATreeGenerator::Now() const
{
	return Clock ? Clock() : FPlatformTime::Seconds();
}

void ATreeGenerator::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	FScopeLock ScopeLock(&Lock);
	if (Step == ETreeGenerationStep::Complete || Step == ETreeGenerationStep::Idle)
	{
		return;
	}
	++FramesSinceStart;
	const double StartTime = Now();
	int32 Steps = 0;
	while (Step != ETreeGenerationStep::Complete)
	{
		RunStep();
		if (Step == ETreeGenerationStep::FinishPass || Step == ETreeGenerationStep::Complete)
		{
			break;
		}
		++Steps;
		const double Elapsed = Now() - StartTime;
		// Stop before a step of average length would pass the slice.
		if (Elapsed + Elapsed / Steps >= TreeGeneratorStepRules::SliceSeconds)
		{
			break;
		}
	}
}

void ATreeGenerator::RunStep()
{
	switch (Step)
	{
	case ETreeGenerationStep::NearPass:
		PlaceNearRowTree();
		break;
	case ETreeGenerationStep::NearRandomBegin:
		BeginNearRandom();
		break;
	case ETreeGenerationStep::NearRandomPass:
		RunNearRandom();
		break;
	case ETreeGenerationStep::FarBegin:
		BeginFar();
		break;
	case ETreeGenerationStep::FarPass:
		RunFar();
		break;
	case ETreeGenerationStep::FinishPass:
		RunFinish();
		break;
	default:
		break;
	}
}

void ATreeGenerator::BeginNearRandom()
{
	NearRandomStartCount = PlacedTrees.Num();
	NearRandomTarget = TreeGeneratorStepRules::DrawCount(Stream, MinNearRandomTreeCount, MaxNearRandomTreeCount);
	if (NearRandomTarget < 1 || NearRandomList.IsEmpty())
	{
		Step = ETreeGenerationStep::FarBegin;
		return;
	}
	Failures = 0;
	Step = ETreeGenerationStep::NearRandomPass;
}

void ATreeGenerator::RunNearRandom()
{
	const uint8 Result = PlaceNearRandomTree();
	Failures = Result == 0 ? 0 : Failures + (Result == 1 ? 1 : 0);
	if (Result != 2 && PlacedTrees.Num() - NearRandomStartCount < NearRandomTarget && Failures < TreeGeneratorStepRules::MaxFailures)
	{
		return;
	}
	Step = bSwapGenerationOrder ? ETreeGenerationStep::NearPass : ETreeGenerationStep::FarBegin;
}

void ATreeGenerator::BeginFar()
{
	FarStartCount = PlacedTrees.Num();
	FarTarget = TreeGeneratorStepRules::DrawCount(Stream, MinFarElementCount, MaxFarElementCount);
	if (FarTarget < 1 || FarList.IsEmpty())
	{
		BeginFinish();
		return;
	}
	Step = ETreeGenerationStep::FarPass;
	ClusterCount = 0;
	ClusterRadius = 0.f;
	ClusterCentre = FVector::ZeroVector;
	ClusterTreesLeft = 0;
	Failures = 0;
	ClusterAngle = Stream.FRand() * TreeGeneratorStepRules::ClusterAngleRange;
}

void ATreeGenerator::RunFar()
{
	const uint8 Result = PlaceFarClusterTree();
	Failures = Result == 0 ? 0 : Failures + (Result == 1 ? 1 : 0);
	if (Result != 2 && PlacedTrees.Num() - FarStartCount < FarTarget && Failures < TreeGeneratorStepRules::MaxFailures)
	{
		return;
	}
	BeginFinish();
}

void ATreeGenerator::BeginFinish()
{
	Step = ETreeGenerationStep::FinishPass;
	for (UTreeGeneratorComponent* Component : GeneratorComponents)
	{
		if (IsValid(Component))
		{
			Component->StartGeneration();
		}
	}
}

void ATreeGenerator::RunFinish()
{
	if (!bComponentsFinished)
	{
		bComponentsFinished = true;
		for (UTreeGeneratorComponent* Component : GeneratorComponents)
		{
			// Every component is asked each time, so they advance together.
			if (IsValid(Component) && !Component->UpdateGeneration())
			{
				bComponentsFinished = false;
			}
		}
		if (!bComponentsFinished)
		{
			return;
		}
	}
	CreateTreeInstances();
	if (LastCreatedIndex != PlacedTrees.Num() - 1)
	{
		return;
	}
	Step = ETreeGenerationStep::Complete;
	FramesToComplete = FramesSinceStart;
	SetActorTickEnabled(false);
	for (UTreeGeneratorComponent* Component : GeneratorComponents)
	{
		if (IsValid(Component))
		{
			Component->FinishGeneration();
		}
	}
	UE_LOG(TreeGenerator, Log, TEXT("complete, %d trees (near %d, near-random %d, far %d) in %d frames"), PlacedTrees.Num(),
		PlacedByPass[(int32)ETreeGeneratorPass::Near], PlacedByPass[(int32)ETreeGeneratorPass::NearRandom], PlacedByPass[(int32)ETreeGeneratorPass::Far],
		FramesToComplete);
	TreeGeneratorFinished.Broadcast();
}

void ATreeGenerator::FinishNearRows()
{
	Step = bSwapGenerationOrder ? ETreeGenerationStep::FarBegin : ETreeGenerationStep::NearRandomBegin;
}
