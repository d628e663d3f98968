/*
 * Shares one settings object, the class default, and reloads it on access when it was never loaded
 * or the engine ini name has changed.
 */
#include "PhysicsEngine/PhysicsSettings.h"

#include "Misc/ConfigCacheIni.h"

UPhysicsSettings* UPhysicsSettings::Get()
{
	UPhysicsSettings* Settings = GetMutableDefault<UPhysicsSettings>();
	// The class default may have been made before the engine ini was set up.
	if (!Settings->bLoaded || Settings->LoadedFromIni != GEngineIni)
	{
		Settings->LoadSurfaceConfig();
	}
	return Settings;
}

void UPhysicsSettings::LoadSurfaceConfig()
{
	// Values go back to their defaults first, so an entry absent from the new ini does not linger
	// from the earlier read.
	PhysicalSurfaces.Reset();
	bSuppressFaceRemapTable = false;
	LoadedFromIni = GEngineIni;
	bLoaded = true;
	if (!GEngineIni.IsEmpty())
	{
		LoadConfig();
	}
}

FName UPhysicsSettings::GetSurfaceName(EPhysicalSurface Surface) const
{
	const FPhysicalSurfaceName* Entry = PhysicalSurfaces.FindByPredicate([Surface](const FPhysicalSurfaceName& Each) { return Each.Type == Surface; });
	return Entry != nullptr ? Entry->Name : NAME_None;
}
