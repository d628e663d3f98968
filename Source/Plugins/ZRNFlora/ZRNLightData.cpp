/*
 * Gives the directional, point and sky light blocks their starting values and their block
 * operations. As with the fog blocks, each method passes its block's member table to the shared
 * templates, so the three types differ only in their tables and in Reset. A new value has to be
 * added to its block's value table, name table and Reset alike.
 */
#include "ZRNLightData.h"

#include "ModifiableBlock.h"

namespace
{
	// Intensity occurs in all three blocks, but a member pointer belongs to one type, so each
	// block needs its own table.
	FModifiableValueFloat FZRNDirectionalLightData::*const DirectionalLightDataValues[] = {
	    &FZRNDirectionalLightData::Intensity, &FZRNDirectionalLightData::Temperature};
	const TCHAR* const DirectionalLightDataNames[] = {TEXT("Intensity"), TEXT("Temperature")};
	FModifiableValueFloat FZRNPointLightData::*const PointLightDataValues[] = {&FZRNPointLightData::Intensity, &FZRNPointLightData::AttenuationRadius};
	const TCHAR* const PointLightDataNames[] = {TEXT("Intensity"), TEXT("AttenuationRadius")};
	FModifiableValueFloat FZRNSkyLightData::*const SkyLightDataValues[] = {&FZRNSkyLightData::Intensity};
	const TCHAR* const SkyLightDataNames[] = {TEXT("Intensity")};
}

// Resetting with true makes a new block carry usable values while overriding nothing.
FZRNDirectionalLightData::FZRNDirectionalLightData()
{
	Reset(true);
}

// With Intensity 10, a Target overriding at 20, Speed 1 and DeltaTime 0.5, Intensity becomes 15.
// If Target leaves Temperature alone, that value heads for Default's.
void FZRNDirectionalLightData::InterpTo(const FZRNDirectionalLightData& Target, float DeltaTime, float Speed, const FZRNDirectionalLightData* Default)
{
	ZRNFlora::BlockInterpTo(*this, Target, DeltaTime, Speed, Default, DirectionalLightDataValues);
}

void FZRNDirectionalLightData::Lerp(const FZRNDirectionalLightData& A, const FZRNDirectionalLightData& B, float Alpha)
{
	ZRNFlora::BlockLerp(*this, A, B, Alpha, DirectionalLightDataValues);
}

void FZRNDirectionalLightData::Clamp(const FZRNDirectionalLightData* Default, const FZRNDirectionalLightData* Min, const FZRNDirectionalLightData* Max)
{
	ZRNFlora::BlockClamp(*this, Default, Min, Max, DirectionalLightDataValues);
}

bool FZRNDirectionalLightData::HasActiveModifiers() const
{
	return ZRNFlora::BlockHasActiveModifiers(*this, DirectionalLightDataValues);
}

// Values return in one step, with no easing; the flags are cleared only on request.
void FZRNDirectionalLightData::Reset(bool bResetOverrides)
{
	Intensity.Value = 10.f;
	Temperature.Value = 6500.f;
	if (bResetOverrides)
	{
		Intensity.bOverride = false;
		Temperature.bOverride = false;
	}
}

// A newly constructed block prints "Intensity=-, Temperature=-", because values that do not
// override are not shown.
FString FZRNDirectionalLightData::ToString() const
{
	return ZRNFlora::BlockToString(*this, DirectionalLightDataNames, DirectionalLightDataValues);
}

FZRNPointLightData::FZRNPointLightData()
{
	Reset(true);
}

void FZRNPointLightData::InterpTo(const FZRNPointLightData& Target, float DeltaTime, float Speed, const FZRNPointLightData* Default)
{
	ZRNFlora::BlockInterpTo(*this, Target, DeltaTime, Speed, Default, PointLightDataValues);
}

// Halfway between radii of 1000 and 2000 the result is 1500, whether or not either end overrides;
// the flags decide only the result's flag.
void FZRNPointLightData::Lerp(const FZRNPointLightData& A, const FZRNPointLightData& B, float Alpha)
{
	ZRNFlora::BlockLerp(*this, A, B, Alpha, PointLightDataValues);
}

// A Max overriding AttenuationRadius at 800 brings 1000 down to 800, while the same Max without
// its flag leaves 1000.
void FZRNPointLightData::Clamp(const FZRNPointLightData* Default, const FZRNPointLightData* Min, const FZRNPointLightData* Max)
{
	ZRNFlora::BlockClamp(*this, Default, Min, Max, PointLightDataValues);
}

bool FZRNPointLightData::HasActiveModifiers() const
{
	return ZRNFlora::BlockHasActiveModifiers(*this, PointLightDataValues);
}

// Intensity starts far above the directional light's 10, so the starting values cannot be shared
// between the blocks.
void FZRNPointLightData::Reset(bool bResetOverrides)
{
	Intensity.Value = 5000.f;
	AttenuationRadius.Value = 1000.f;
	if (bResetOverrides)
	{
		Intensity.bOverride = false;
		AttenuationRadius.bOverride = false;
	}
}

FString FZRNPointLightData::ToString() const
{
	return ZRNFlora::BlockToString(*this, PointLightDataNames, PointLightDataValues);
}

FZRNSkyLightData::FZRNSkyLightData()
{
	Reset(true);
}

// A Speed of 0 or less puts Intensity on its goal at once, whatever DeltaTime is.
void FZRNSkyLightData::InterpTo(const FZRNSkyLightData& Target, float DeltaTime, float Speed, const FZRNSkyLightData* Default)
{
	ZRNFlora::BlockInterpTo(*this, Target, DeltaTime, Speed, Default, SkyLightDataValues);
}

void FZRNSkyLightData::Lerp(const FZRNSkyLightData& A, const FZRNSkyLightData& B, float Alpha)
{
	ZRNFlora::BlockLerp(*this, A, B, Alpha, SkyLightDataValues);
}

void FZRNSkyLightData::Clamp(const FZRNSkyLightData* Default, const FZRNSkyLightData* Min, const FZRNSkyLightData* Max)
{
	ZRNFlora::BlockClamp(*this, Default, Min, Max, SkyLightDataValues);
}

// With a single value in the table this is simply Intensity's flag.
bool FZRNSkyLightData::HasActiveModifiers() const
{
	return ZRNFlora::BlockHasActiveModifiers(*this, SkyLightDataValues);
}

void FZRNSkyLightData::Reset(bool bResetOverrides)
{
	Intensity.Value = 1.f;
	if (bResetOverrides)
	{
		Intensity.bOverride = false;
	}
}

// One entry means no separator: an overriding 1 prints "Intensity=1.000000".
FString FZRNSkyLightData::ToString() const
{
	return ZRNFlora::BlockToString(*this, SkyLightDataNames, SkyLightDataValues);
}
