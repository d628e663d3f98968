#include "Game/Automation/QPAConnectionTicker.h"

#include "Game/Automation/QPAConnectionManager.h"
#include "HAL/PlatformTime.h"

QPAConnectionTicker::QPAConnectionTicker(QPAConnectionManager* InManager)
	: Manager(InManager)
	, LastTickSeconds(FPlatformTime::Seconds())
{
}

void QPAConnectionTicker::Tick(float /*DeltaTime*/)
{
	const double Now = FPlatformTime::Seconds();
	const double Elapsed = FMath::Max(Now - LastTickSeconds, 0.0);
	LastTickSeconds = Now;
	Manager->Tick(static_cast<float>(Elapsed));
}
