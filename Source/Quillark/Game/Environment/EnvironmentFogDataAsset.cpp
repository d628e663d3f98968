/*
 * Moves a fog asset's two blocks towards a target over time, blends it between two others, or
 * holds it inside bounds. Easing covers both blocks, while blending, clamping and the debug text
 * use the height fog alone. Asset arguments arrive as the base type, so they are cast before their
 * fog is read.
 */
#include "EnvironmentFogDataAsset.h"

void UEnvironmentFogDataAsset::InterpTo(const UEnvironmentBaseDataAsset* Default, const UEnvironmentBaseDataAsset* Target, float DeltaTime, float Speed)
{
	Super::InterpTo(Default, Target, DeltaTime, Speed);
	const UEnvironmentFogDataAsset* Fog = Cast<UEnvironmentFogDataAsset>(Target);
	if (Fog == nullptr)
	{
		return;
	}
	// The default is optional: without a fog asset there, the blocks get a null default and still
	// ease.
	const UEnvironmentFogDataAsset* DefaultFog = Cast<UEnvironmentFogDataAsset>(Default);
	AtmosphericFog.InterpTo(Fog->AtmosphericFog, DeltaTime, Speed, DefaultFog != nullptr ? &DefaultFog->AtmosphericFog : nullptr);
	ExponentialHeightFog.InterpTo(Fog->ExponentialHeightFog, DeltaTime, Speed, DefaultFog != nullptr ? &DefaultFog->ExponentialHeightFog : nullptr);
}

void UEnvironmentFogDataAsset::LerpBetween(const UEnvironmentBaseDataAsset* A, const UEnvironmentBaseDataAsset* B, float Alpha)
{
	const UEnvironmentFogDataAsset* FogA = Cast<UEnvironmentFogDataAsset>(A);
	const UEnvironmentFogDataAsset* FogB = Cast<UEnvironmentFogDataAsset>(B);
	if (FogA != nullptr && FogB != nullptr)
	{
		ExponentialHeightFog.Lerp(FogA->ExponentialHeightFog, FogB->ExponentialHeightFog, Alpha);
	}
}

void UEnvironmentFogDataAsset::ClampTo(const UEnvironmentBaseDataAsset* Default, const UEnvironmentBaseDataAsset* Min, const UEnvironmentBaseDataAsset* Max)
{
	// A missing asset or one of another kind becomes null, so each of the three is passed on
	// independently.
	const auto Block = [](const UEnvironmentBaseDataAsset* Asset)
	{
		const UEnvironmentFogDataAsset* Fog = Cast<UEnvironmentFogDataAsset>(Asset);
		return Fog != nullptr ? &Fog->ExponentialHeightFog : nullptr;
	};
	ExponentialHeightFog.Clamp(Block(Default), Block(Min), Block(Max));
}

FString UEnvironmentFogDataAsset::GetDebugString() const
{
	return ExponentialHeightFog.ToString();
}
