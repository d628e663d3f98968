#include "Game/Debug/BenchmarkManager.h"

#include "Game/Debug/CorvainHardwareStats.h"

UBenchmarkManager::UBenchmarkManager()
{
	CorvainHardwareStats = CreateDefaultSubobject<UCorvainHardwareStats>(TEXT("CorvainHardwareStats"));
}
