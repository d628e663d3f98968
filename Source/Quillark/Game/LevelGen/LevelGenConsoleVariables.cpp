/*
 * Gives the generator's settings their console names and starting values. Code reads these objects
 * directly, so a changed default takes effect without any console input.
 */
#include "Game/LevelGen/LevelGenConsoleVariables.h"

namespace LevelGenConsoleVariables
{
	// While this is on, the cache ignores challenge mode, flags and templates when it chooses a
	// folder.
	TAutoConsoleVariable<bool> CVarForceIdenticalLevelGen(
		TEXT("ZRN.ForceIdenticalLevelGen"), false, TEXT("Forcing Identical Level Gen per Biome."), ECVF_Default);
	// When this is off, a missing layout fails the load and the save's flags stay untouched.
	TAutoConsoleVariable<bool> CVarLevelGenFlagFallback(TEXT("ZRN.LevelGenFlagFallback"), true,
		TEXT("If there are no biome layouts for the current persistent flag combination, reset flags to safe values."), ECVF_Default);
	TAutoConsoleVariable<FString> CVarOfflineLevelGenFilter(TEXT("ZRN.OfflineLevelGenFilter"), FString(),
		TEXT("Filters what data the generation is run on from the available data tables. Use Biome+Biome or Biome+RowName"), ECVF_Default);
	TAutoConsoleVariable<int32> CVarOfflineLevelGenNumMaps(
		TEXT("ZRN.OfflineLevelGenNumMaps"), 0, TEXT("Overrides the number of maps generated for every pattern"), ECVF_Default);
	TAutoConsoleVariable<int32> CVarLevelGenChonkIdentifier(
		TEXT("ZRN.LevelGen_ChonkIdentifier"), 0, TEXT("Help track down them chonky chonky levels"), ECVF_Default);
}
