/*
 * Eases, blends, clamps and fills the four rain values through one table of member pointers. The
 * table fixes which floats take part, and the shared value helpers are handed it along with the
 * cast assets. A target, blend source or bound that is not a rain asset leaves the values alone.
 */
#include "EnvironmentRainDataAsset.h"

namespace
{
	// A new rain value needs an entry here to be eased, blended, clamped and reached by SetAll;
	// the debug text names its values separately.
	float UEnvironmentRainDataAsset::*const RainValues[] = {&UEnvironmentRainDataAsset::DrynessWetness, &UEnvironmentRainDataAsset::RainParticleIntensity,
	    &UEnvironmentRainDataAsset::RainPostProcessIntensity, &UEnvironmentRainDataAsset::LightningIntensity};
}

void UEnvironmentRainDataAsset::InterpTo(const UEnvironmentBaseDataAsset* Default, const UEnvironmentBaseDataAsset* Target, float DeltaTime, float Speed)
{
	Super::InterpTo(Default, Target, DeltaTime, Speed);
	if (const UEnvironmentRainDataAsset* Rain = Cast<UEnvironmentRainDataAsset>(Target))
	{
		EaseValues(*this, *Rain, RainValues, DeltaTime, Speed);
	}
}

void UEnvironmentRainDataAsset::LerpBetween(const UEnvironmentBaseDataAsset* A, const UEnvironmentBaseDataAsset* B, float Alpha)
{
	const UEnvironmentRainDataAsset* RainA = Cast<UEnvironmentRainDataAsset>(A);
	const UEnvironmentRainDataAsset* RainB = Cast<UEnvironmentRainDataAsset>(B);
	if (RainA != nullptr && RainB != nullptr)
	{
		LerpValues(*this, *RainA, *RainB, RainValues, Alpha);
	}
}

void UEnvironmentRainDataAsset::ClampTo(
    const UEnvironmentBaseDataAsset* /*Default*/, const UEnvironmentBaseDataAsset* Min, const UEnvironmentBaseDataAsset* Max)
{
	const UEnvironmentRainDataAsset* RainMin = Cast<UEnvironmentRainDataAsset>(Min);
	const UEnvironmentRainDataAsset* RainMax = Cast<UEnvironmentRainDataAsset>(Max);
	// Both bounds are needed: with a minimum alone, nothing is clamped.
	if (RainMin != nullptr && RainMax != nullptr)
	{
		ClampValues(*this, *RainMin, *RainMax, RainValues);
	}
}

FString UEnvironmentRainDataAsset::GetDebugString() const
{
	return FString::Printf(TEXT("DW=%f, RPI=%f, RPPI=%f, LI=%f "), DrynessWetness, RainParticleIntensity, RainPostProcessIntensity, LightningIntensity) +
	    Super::GetDebugString();
}

void UEnvironmentRainDataAsset::SetAll(float Value)
{
	for (float UEnvironmentRainDataAsset::*Member : RainValues)
	{
		// Written as given, without easing or clamping.
		this->*Member = Value;
	}
}
