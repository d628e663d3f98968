/*
 * Copies, eases, blends and bounds InterpSpeed, the one value held at this level; an absent asset
 * leaves it unchanged.
 */
#include "EnvironmentBaseDataAsset.h"

void UEnvironmentBaseDataAsset::SetFrom(const UEnvironmentBaseDataAsset* Source, const UEnvironmentBaseDataAsset* Default)
{
	// InterpTo takes the default first and the target second, so Source goes second. The speed of
	// -1 makes Ease return it whole, and the zero time step plays no part.
	InterpTo(Default, Source, 0.f, -1.f);
}

void UEnvironmentBaseDataAsset::InterpTo(const UEnvironmentBaseDataAsset* /*Default*/, const UEnvironmentBaseDataAsset* Target, float DeltaTime, float Speed)
{
	if (Target != nullptr)
	{
		InterpSpeed = Ease(InterpSpeed, Target->InterpSpeed, DeltaTime, Speed);
	}
}

void UEnvironmentBaseDataAsset::LerpBetween(const UEnvironmentBaseDataAsset* A, const UEnvironmentBaseDataAsset* B, float Alpha)
{
	if (A != nullptr && B != nullptr)
	{
		InterpSpeed = FMath::Lerp(A->InterpSpeed, B->InterpSpeed, Alpha);
	}
}

void UEnvironmentBaseDataAsset::ClampTo(
    const UEnvironmentBaseDataAsset* /*Default*/, const UEnvironmentBaseDataAsset* Min, const UEnvironmentBaseDataAsset* Max)
{
	if (Min != nullptr && Max != nullptr)
	{
		InterpSpeed = FMath::Clamp(InterpSpeed, Min->InterpSpeed, Max->InterpSpeed);
	}
}

FString UEnvironmentBaseDataAsset::GetDebugString() const
{
	return FString::Printf(TEXT("InterpSpeed=%f"), InterpSpeed);
}

float UEnvironmentBaseDataAsset::Ease(float Current, float Target, float DeltaTime, float Speed)
{
	// FInterpTo covers DeltaTime * Speed of the remaining distance, at most all of it: from 0
	// towards 10 over 0.1 s at speed 5 gives 5.
	return Speed <= 0.f ? Target : FMath::FInterpTo(Current, Target, DeltaTime, Speed);
}
