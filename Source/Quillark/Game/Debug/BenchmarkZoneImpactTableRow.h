#pragma once

#include "CoreMinimal.h"
#include "Engine/DataTable.h"
#include "BenchmarkZoneImpactTableRow.generated.h"

// One named cost of a benchmark zone, with its processor and graphics figures, for the results
// screen.
USTRUCT(BlueprintType)
struct QUILLARK_API FImpactTableRow : public FTableRowBase
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Benchmark")
	FText ImpactName;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Benchmark")
	int32 CPU = 0;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Benchmark")
	int32 GPU = 0;
};

// A zone of the benchmark and its costs; zones are numbered by their row's place in the table.
USTRUCT(BlueprintType)
struct QUILLARK_API FBenchmarkZoneImpactTableRow : public FTableRowBase
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Benchmark")
	int32 Zone = 0;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Benchmark")
	TArray<FImpactTableRow> Impacts;
};
