/*
 * Copies, eases and clamps a single storm intensity, found in each asset argument by one helper
 * that yields null for a missing or different kind of asset.
 */
#include "EnvironmentSkyDataAsset.h"

namespace
{
	const FModifiableValueFloat* FindStormIntensity(const UEnvironmentBaseDataAsset* Asset)
	{
		const UEnvironmentSkyDataAsset* Sky = Cast<UEnvironmentSkyDataAsset>(Asset);
		// The pointer reaches into the asset itself, so it is good only while that asset lives.
		return Sky != nullptr ? &Sky->StormIntensity : nullptr;
	}
}

void UEnvironmentSkyDataAsset::SetFrom(const UEnvironmentBaseDataAsset* Source, const UEnvironmentBaseDataAsset* Default)
{
	Super::SetFrom(Source, Default);
	if (const FModifiableValueFloat* Storm = FindStormIntensity(Source))
	{
		StormIntensity = *Storm;
	}
}

void UEnvironmentSkyDataAsset::InterpTo(const UEnvironmentBaseDataAsset* Default, const UEnvironmentBaseDataAsset* Target, float DeltaTime, float Speed)
{
	Super::InterpTo(Default, Target, DeltaTime, Speed);
	// Without a sky target the current storm intensity holds; a missing default alone does not
	// stop the easing.
	if (const FModifiableValueFloat* Storm = FindStormIntensity(Target))
	{
		StormIntensity.SelfInterpTo(*Storm, DeltaTime, Speed, FindStormIntensity(Default));
	}
}

void UEnvironmentSkyDataAsset::ClampTo(const UEnvironmentBaseDataAsset* Default, const UEnvironmentBaseDataAsset* Min, const UEnvironmentBaseDataAsset* Max)
{
	StormIntensity.SelfClamp(FindStormIntensity(Default), FindStormIntensity(Min), FindStormIntensity(Max));
}
