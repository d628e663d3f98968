#include "Game/Debug/CorvainPerformanceOverlay.h"

void UCorvainPerformanceOverlay::Initialize()
{
	bInitialized = true;
}

void UCorvainPerformanceOverlay::Shutdown()
{
	bInitialized = false;
}
