#pragma once

#include "CoreMinimal.h"
#include "CorvainLevelScriptActor.h"
#include "Templates/SubclassOf.h"
#include "BenchmarkLevelScript.generated.h"

class ALevelSequenceActor;
class UZRNScreenWidget;

/**
 * The benchmark level's script until content scripts exist: once play begins it hands its
 * sequence to the benchmark manager (OnBenchmarkLoaded), and when the sequence has played it
 * shows the results, prints the run's figures and score ("Benchmark: ..."), writes the CSV report
 * and leaves the benchmark. A host started with -Benchmark quits then.
 */
UCLASS()
class QUILLARK_API ABenchmarkLevelScript : public ACorvainLevelScriptActor
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() override;

	// The level's sequence actor, by name.
	UPROPERTY(EditAnywhere, Category = "Benchmark")
	FName SequenceActorName = TEXT("BenchmarkSequence");

	// The results screen the manager shows when it has none of its own.
	UPROPERTY(EditAnywhere, Category = "Benchmark")
	TSubclassOf<UZRNScreenWidget> ResultsScreen;

private:
	ALevelSequenceActor* FindSequenceActor() const;
	void HandleSequenceFinished();
	void ReportResults();
};
