#include "ZRNMPDefs.h"

namespace
{
// Updates a second: the most an actor is considered for, and the least it falls back to while
// nothing about it changes.
constexpr float GNetUpdateFrequencies[] = { 10.f, 30.f, 60.f, 100.f };
constexpr float GMinNetUpdateFrequencies[] = { 2.f, 10.f, 30.f, 60.f };
constexpr int32 GNumPresets = UE_ARRAY_COUNT(GNetUpdateFrequencies);
static_assert(UE_ARRAY_COUNT(GMinNetUpdateFrequencies) == GNumPresets, "one minimum per preset");
}

float ZRNMPDefs_GetNetUpdateFrequency(int32 Preset)
{
	return GNetUpdateFrequencies[FMath::Clamp(Preset, 0, GNumPresets - 1)];
}

float ZRNMPDefs_GetMinNetUpdateFrequency(int32 Preset)
{
	return GMinNetUpdateFrequencies[FMath::Clamp(Preset, 0, GNumPresets - 1)];
}
