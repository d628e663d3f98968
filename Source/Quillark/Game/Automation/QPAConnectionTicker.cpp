#include "Game/Automation/QPAConnectionTicker.h"

#include "Game/Automation/QPAConnectionManager.h"

void QPAConnectionTicker::Tick(float DeltaTime)
{
	Manager->Tick(DeltaTime);
}
