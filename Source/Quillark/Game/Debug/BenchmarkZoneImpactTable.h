#pragma once

#include "CoreMinimal.h"
#include "Engine/DataTable.h"
#include "Game/Debug/BenchmarkZoneImpactTableRow.h"
#include "BenchmarkZoneImpactTable.generated.h"

// The zone-impact table; Table names its row type.
UCLASS(BlueprintType)
class QUILLARK_API UBenchmarkZoneImpactTable : public UDataTable
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Benchmark")
	FBenchmarkZoneImpactTableRow Table;
};
