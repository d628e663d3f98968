/*
 * Flips the module's global-illumination flag, logs the new state and registers the module as
 * ZrnLighting.
 */
#include "ZrnLightingModule.h"

#include "Modules/ModuleManager.h"

bool FZrnLightingModule::ToggleTGGI()
{
	bTGGIEnabled = !bTGGIEnabled;
	UE_LOG(LogTemp, Log, TEXT("ZrnLighting: global illumination %s"), bTGGIEnabled ? TEXT("on") : TEXT("off"));
	return bTGGIEnabled;
}

IMPLEMENT_MODULE(FZrnLightingModule, ZrnLighting)
