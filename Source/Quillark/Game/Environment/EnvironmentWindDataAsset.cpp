/*
 * Eases, blends and clamps the wind values, the first two operations running all five through one
 * member table. Clamping splits them: the leading three go into plain bounds, while the two gust
 * speeds first get their limits picked from both bound assets, where a negative speed means unset.
 */
#include "EnvironmentWindDataAsset.h"

namespace
{
	// The order matters: the plainly clamped values must come first, as the clamp takes only a
	// count of entries and the gusts need their unset handling.
	float UEnvironmentWindDataAsset::*const WindValues[] = {&UEnvironmentWindDataAsset::Speed, &UEnvironmentWindDataAsset::Intensity,
	    &UEnvironmentWindDataAsset::Strength, &UEnvironmentWindDataAsset::MinGustWindSpeed, &UEnvironmentWindDataAsset::MaxGustWindSpeed};
	// The values clamped into plain bounds; the gusts follow their own rule.
	constexpr int32 NumPlainWindValues = 3;

	// The larger (bLarger) of the two values that are set (0 or more); -1 when neither is.
	float PickSetGust(float A, float B, bool bLarger)
	{
		if (A >= 0.f && B >= 0.f)
		{
			return bLarger ? FMath::Max(A, B) : FMath::Min(A, B);
		}
		// Here at most one is set: 200 and -1 give 200 whichever end is asked for.
		return A >= 0.f ? A : (B >= 0.f ? B : -1.f);
	}
}

void UEnvironmentWindDataAsset::InterpTo(const UEnvironmentBaseDataAsset* Default, const UEnvironmentBaseDataAsset* Target, float DeltaTime, float InSpeed)
{
	Super::InterpTo(Default, Target, DeltaTime, InSpeed);
	if (const UEnvironmentWindDataAsset* Wind = Cast<UEnvironmentWindDataAsset>(Target))
	{
		EaseValues(*this, *Wind, WindValues, DeltaTime, InSpeed);
	}
}

void UEnvironmentWindDataAsset::LerpBetween(const UEnvironmentBaseDataAsset* A, const UEnvironmentBaseDataAsset* B, float Alpha)
{
	const UEnvironmentWindDataAsset* WindA = Cast<UEnvironmentWindDataAsset>(A);
	const UEnvironmentWindDataAsset* WindB = Cast<UEnvironmentWindDataAsset>(B);
	if (WindA != nullptr && WindB != nullptr)
	{
		LerpValues(*this, *WindA, *WindB, WindValues, Alpha);
	}
}

void UEnvironmentWindDataAsset::ClampTo(
    const UEnvironmentBaseDataAsset* /*Default*/, const UEnvironmentBaseDataAsset* Min, const UEnvironmentBaseDataAsset* Max)
{
	const UEnvironmentWindDataAsset* WindMin = Cast<UEnvironmentWindDataAsset>(Min);
	const UEnvironmentWindDataAsset* WindMax = Cast<UEnvironmentWindDataAsset>(Max);
	if (WindMin == nullptr || WindMax == nullptr)
	{
		return;
	}
	ClampValues(*this, *WindMin, *WindMax, WindValues, NumPlainWindValues);
	ClampGusts(*WindMin, *WindMax);
}

void UEnvironmentWindDataAsset::ClampGusts(const UEnvironmentWindDataAsset& Min, const UEnvironmentWindDataAsset& Max)
{
	// The tighter limit wins: minimums of 200 and 300 give 300, maximums of 900 and 600 give 600.
	const float Lower = PickSetGust(Min.MinGustWindSpeed, Max.MinGustWindSpeed, true);
	const float Upper = PickSetGust(Min.MaxGustWindSpeed, Max.MaxGustWindSpeed, false);
	if (Lower >= 0.f && Upper >= 0.f)
	{
		// An unset gust of -1 lies below Lower and is raised to it: with limits 300 and 600, -1
		// becomes 300 and 800 becomes 600.
		MinGustWindSpeed = MinGustWindSpeed < Lower ? Lower : FMath::Min(MinGustWindSpeed, Upper);
		MaxGustWindSpeed = MaxGustWindSpeed < Lower ? Lower : FMath::Min(MaxGustWindSpeed, Upper);
	}
	else if (Lower >= 0.f)
	{
		MinGustWindSpeed = FMath::Max(MinGustWindSpeed, Lower);
	}
	else
	{
		MaxGustWindSpeed = MaxGustWindSpeed < MinGustWindSpeed ? MinGustWindSpeed : FMath::Min(MaxGustWindSpeed, Upper);
	}
}

FString UEnvironmentWindDataAsset::GetDebugString() const
{
	// The labels follow what each value means to the wind, not the member names: Speed prints as
	// OscFreqMult and Intensity as Speed.
	return FString::Printf(
	           TEXT("OscFreqMult=%f, Speed=%f, BlendWeight=%f, GustWindSpeed=(%f, %f) "), Speed, Intensity, Strength, MinGustWindSpeed, MaxGustWindSpeed) +
	    Super::GetDebugString();
}
