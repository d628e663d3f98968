/*
 * Connects a level's sequence to the benchmark manager kept by the game instance. BeginPlay finds
 * the sequence actor by name, makes sure it has a player and gives both player and sequence to the
 * manager, which starts playback and sampling. The player's finished event then leads back here,
 * where the results are shown, logged, exported and the run closed, in that order. The manager
 * holds all figures; this actor keeps only its settings.
 */
#include "Game/Debug/BenchmarkLevelScript.h"

#include "CorvainGameInstance.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Debug/BenchmarkManager.h"
#include "LevelSequenceActor.h"
#include "LevelSequencePlayer.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"
#include "ZRNScreenWidget.h"

DEFINE_LOG_CATEGORY_STATIC(Benchmark, Log, All);

namespace
{
UBenchmarkManager* BenchmarkManagerOf(const UObject* Context)
{
	UCorvainGameInstance* Instance = UCorvainGameInstance::Get(Context);
	return Instance != nullptr ? Instance->GetBenchmarkManager() : nullptr;
}
}

void ABenchmarkLevelScript::BeginPlay()
{
	Super::BeginPlay();
	UBenchmarkManager* Manager = BenchmarkManagerOf(this);
	ALevelSequenceActor* SequenceActor = FindSequenceActor();
	if (Manager == nullptr || SequenceActor == nullptr)
	{
		UE_LOG(Benchmark, Warning, TEXT("the level has no benchmark manager or no sequence actor named %s"), *SequenceActorName.ToString());
		return;
	}
	if (SequenceActor->GetSequencePlayer() == nullptr)
	{
		SequenceActor->InitializePlayer();
	}
	ULevelSequencePlayer* Player = SequenceActor->GetSequencePlayer();
	if (Player == nullptr)
	{
		UE_LOG(Benchmark, Warning, TEXT("%s has no sequence to play"), *SequenceActor->GetName());
		return;
	}
	// The level's screen is only a fallback: a class already set on the manager wins.
	if (Manager->ResultsScreenClass.Get() == nullptr)
	{
		Manager->ResultsScreenClass = ResultsScreen;
	}
	// Bound before the manager is told, because OnBenchmarkLoaded starts the sequence.
	Player->OnFinished.AddUObject(this, &ABenchmarkLevelScript::HandleSequenceFinished);
	Manager->OnBenchmarkLoaded(Player, SequenceActor->GetSequence());
}

ALevelSequenceActor* ABenchmarkLevelScript::FindSequenceActor() const
{
	for (TActorIterator<ALevelSequenceActor> It(GetWorld()); It; ++It)
	{
		// Compares the object name, not the editor label; the first match wins.
		if (It->GetFName() == SequenceActorName)
		{
			return *It;
		}
	}
	return nullptr;
}

void ABenchmarkLevelScript::HandleSequenceFinished()
{
	UBenchmarkManager* Manager = BenchmarkManagerOf(this);
	// ShowResults clears this flag, so a second finished event does nothing.
	if (Manager == nullptr || !Manager->bIsInBenchmark)
	{
		return;
	}
	// Goes first because it takes the time that the report's file name carries.
	Manager->ShowResults();
	ReportResults();
	Manager->EndBenchmark();
	Manager->AnnounceBenchmarkEnd();
	if (FParse::Param(FCommandLine::Get(), TEXT("Benchmark")))
	{
		RequestEngineExit(TEXT("benchmark ended"));
	}
}

// What the results screen shows, as log lines: zones, samples, the averages and the score, then
// the report file.
void ABenchmarkLevelScript::ReportResults()
{
	// Not checked for null here: the caller has just done so.
	UBenchmarkManager* Manager = BenchmarkManagerOf(this);
	// The marks run from 0 to the sequence's end, so zones are one fewer; Max keeps an empty list
	// from giving -1.
	UE_LOG(Benchmark, Log, TEXT("%d zones, %d samples, average FPS %.1f, CPU %.1f %%, GPU %.1f %%"), FMath::Max(Manager->SequenceMarkedFrames.Num() - 1, 0),
		Manager->FPSData.Num(), Manager->GetAverage(Manager->FPSData), Manager->GetAverage(Manager->CPUData), Manager->GetAverage(Manager->GPUData));
	UE_LOG(Benchmark, Log, TEXT("score %.0f"), Manager->GetBenchmarkScore(0.0f));
	const FString Path = Manager->GetBenchmarkResultPath();
	if (Manager->ExportBenchmark(Path))
	{
		UE_LOG(Benchmark, Log, TEXT("results written to %s"), *Path);
	}
	else
	{
		UE_LOG(Benchmark, Warning, TEXT("the results could not be written to %s"), *Path);
	}
}
