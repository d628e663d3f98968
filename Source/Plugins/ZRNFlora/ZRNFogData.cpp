/*
 * Gives the two fog blocks their starting values and their block operations. Each block has a
 * table of member pointers and a table of names, and its methods hand these to the shared
 * templates, which do the work value by value. Only Reset names the members directly, so a new
 * value needs an entry in both tables and lines in Reset.
 */
#include "ZRNFogData.h"

#include "ModifiableBlock.h"

namespace
{
	// The order here must match the names below, as ToString pairs the two by index.
	FModifiableValueFloat FZRNAtmosphericFogData::*const AtmosphericFogDataValues[] = {&FZRNAtmosphericFogData::SunMultiplier,
	    &FZRNAtmosphericFogData::FogMultiplier, &FZRNAtmosphericFogData::DensityMultiplier, &FZRNAtmosphericFogData::DensityHeightFalloff};
	const TCHAR* const AtmosphericFogDataNames[] = {TEXT("SunMultiplier"), TEXT("FogMultiplier"), TEXT("DensityMultiplier"), TEXT("DensityHeightFalloff")};
	FModifiableValueFloat FZRNExponentialHeightFogData::*const ExponentialHeightFogDataValues[] = {&FZRNExponentialHeightFogData::FogDensity,
	    &FZRNExponentialHeightFogData::FogHeightFalloff, &FZRNExponentialHeightFogData::FogMaxOpacity, &FZRNExponentialHeightFogData::StartDistance};
	const TCHAR* const ExponentialHeightFogDataNames[] = {TEXT("FogDensity"), TEXT("FogHeightFalloff"), TEXT("FogMaxOpacity"), TEXT("StartDistance")};
}

// Without this the values would start at the 0 of FModifiableValueFloat, which as a multiplier
// would cancel what it scales.
FZRNAtmosphericFogData::FZRNAtmosphericFogData()
{
	Reset(true);
}

// Values that Target does not override ease back to Default, or stay put when Default is null.
void FZRNAtmosphericFogData::InterpTo(const FZRNAtmosphericFogData& Target, float DeltaTime, float Speed, const FZRNAtmosphericFogData* Default)
{
	ZRNFlora::BlockInterpTo(*this, Target, DeltaTime, Speed, Default, AtmosphericFogDataValues);
}

void FZRNAtmosphericFogData::Lerp(const FZRNAtmosphericFogData& A, const FZRNAtmosphericFogData& B, float Alpha)
{
	ZRNFlora::BlockLerp(*this, A, B, Alpha, AtmosphericFogDataValues);
}

// Only bounds that override count, so a freshly constructed block used as Min or Max limits
// nothing.
void FZRNAtmosphericFogData::Clamp(const FZRNAtmosphericFogData* Default, const FZRNAtmosphericFogData* Min, const FZRNAtmosphericFogData* Max)
{
	ZRNFlora::BlockClamp(*this, Default, Min, Max, AtmosphericFogDataValues);
}

bool FZRNAtmosphericFogData::HasActiveModifiers() const
{
	return ZRNFlora::BlockHasActiveModifiers(*this, AtmosphericFogDataValues);
}

// With bResetOverrides false the flags survive: an overriding FogMultiplier of 3 becomes an
// overriding 1.
void FZRNAtmosphericFogData::Reset(bool bResetOverrides)
{
	SunMultiplier.Value = 1.f;
	FogMultiplier.Value = 1.f;
	DensityMultiplier.Value = 1.f;
	DensityHeightFalloff.Value = 0.2f;
	if (bResetOverrides)
	{
		SunMultiplier.bOverride = false;
		FogMultiplier.bOverride = false;
		DensityMultiplier.bOverride = false;
		DensityHeightFalloff.bOverride = false;
	}
}

// A block with only FogMultiplier overriding at 2 prints "SunMultiplier=-, FogMultiplier=2.000000,
// DensityMultiplier=-, DensityHeightFalloff=-".
FString FZRNAtmosphericFogData::ToString() const
{
	return ZRNFlora::BlockToString(*this, AtmosphericFogDataNames, AtmosphericFogDataValues);
}

FZRNExponentialHeightFogData::FZRNExponentialHeightFogData()
{
	Reset(true);
}

void FZRNExponentialHeightFogData::InterpTo(
    const FZRNExponentialHeightFogData& Target, float DeltaTime, float Speed, const FZRNExponentialHeightFogData* Default)
{
	ZRNFlora::BlockInterpTo(*this, Target, DeltaTime, Speed, Default, ExponentialHeightFogDataValues);
}

// A value overrides in the result as soon as either end does, even at Alpha 0 when only B
// overrides.
void FZRNExponentialHeightFogData::Lerp(const FZRNExponentialHeightFogData& A, const FZRNExponentialHeightFogData& B, float Alpha)
{
	ZRNFlora::BlockLerp(*this, A, B, Alpha, ExponentialHeightFogDataValues);
}

void FZRNExponentialHeightFogData::Clamp(
    const FZRNExponentialHeightFogData* Default, const FZRNExponentialHeightFogData* Min, const FZRNExponentialHeightFogData* Max)
{
	ZRNFlora::BlockClamp(*this, Default, Min, Max, ExponentialHeightFogDataValues);
}

// Looks at the flags alone: a changed FogDensity that does not override still counts as inactive.
bool FZRNExponentialHeightFogData::HasActiveModifiers() const
{
	return ZRNFlora::BlockHasActiveModifiers(*this, ExponentialHeightFogDataValues);
}

// These values also stand as the default of a newly constructed block, since the constructor calls
// this.
void FZRNExponentialHeightFogData::Reset(bool bResetOverrides)
{
	FogDensity.Value = 0.02f;
	FogHeightFalloff.Value = 0.2f;
	FogMaxOpacity.Value = 1.f;
	StartDistance.Value = 0.f;
	if (bResetOverrides)
	{
		FogDensity.bOverride = false;
		FogHeightFalloff.bOverride = false;
		FogMaxOpacity.bOverride = false;
		StartDistance.bOverride = false;
	}
}

FString FZRNExponentialHeightFogData::ToString() const
{
	return ZRNFlora::BlockToString(*this, ExponentialHeightFogDataNames, ExponentialHeightFogDataValues);
}
