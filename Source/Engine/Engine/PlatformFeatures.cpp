/*
 * Hands out one shared module and its save system, which is either the built-in one, created on
 * first request, or an override.
 */
#include "PlatformFeatures.h"

#include "GenericSaveGameSystem.h"

IPlatformFeaturesModule& IPlatformFeaturesModule::Get()
{
	static IPlatformFeaturesModule Module;
	return Module;
}

ISaveGameSystem* IPlatformFeaturesModule::GetSaveGameSystem()
{
	// The flag decides, not the pointer, so a null override is returned as null.
	if (bOverridden)
	{
		return Override;
	}
	static FGenericSaveGameSystem SaveGameSystem;
	return &SaveGameSystem;
}

void IPlatformFeaturesModule::SetSaveGameSystemOverride(ISaveGameSystem* SaveGameSystem)
{
	Override = SaveGameSystem;
	bOverridden = true;
}

void IPlatformFeaturesModule::ResetSaveGameSystemOverride()
{
	Override = nullptr;
	bOverridden = false;
}
