#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "BenchmarkManager.generated.h"

class UCorvainHardwareStats;

// Runs the benchmark scene; a default subobject of the game instance.
UCLASS()
class QUILLARK_API UBenchmarkManager : public UObject
{
	GENERATED_BODY()

public:
	UBenchmarkManager();

	UCorvainHardwareStats* GetHardwareStats() const { return CorvainHardwareStats; }

	UPROPERTY(BlueprintReadOnly)
	bool bIsInBenchmarkScene = false;

	UPROPERTY(BlueprintReadWrite)
	bool bWantsToReturnToBootGraphicSettings = false;

private:
	UPROPERTY()
	UCorvainHardwareStats* CorvainHardwareStats = nullptr;
};
