/*
 * Implements easing, clamping, blending and printing for a single value and its override flag.
 */
#include "ModifiableValueFloat.h"

void FModifiableValueFloat::SelfInterpTo(const FModifiableValueFloat& Target, float DeltaTime, float Speed, const FModifiableValueFloat* Default)
{
	const float Goal = Target.bOverride ? Target.Value : (Default != nullptr ? Default->Value : Value);
	// With Value 1, Goal 3, Speed 2 and DeltaTime 0.1 the step is 2 * 0.2, giving 1.4.
	Value = Speed <= 0.f ? Goal : FMath::FInterpTo(Value, Goal, DeltaTime, Speed);
	// The flag switches at once, while Value may still be on its way.
	bOverride = Target.bOverride;
}

void FModifiableValueFloat::SelfClamp(const FModifiableValueFloat* /*Default*/, const FModifiableValueFloat* Min, const FModifiableValueFloat* Max)
{
	if (Min != nullptr && Min->bOverride)
	{
		Value = FMath::Max(Value, Min->Value);
	}
	// The upper bound is applied last and so wins over a conflicting lower one: 4 with Min 5 and
	// Max 3 ends at 3.
	if (Max != nullptr && Max->bOverride)
	{
		Value = FMath::Min(Value, Max->Value);
	}
}

void FModifiableValueFloat::SelfLerp(const FModifiableValueFloat& A, const FModifiableValueFloat& B, float Alpha)
{
	// Alpha is not limited: 2 to 4 at 1.5 gives 5.
	Value = A.Value + (B.Value - A.Value) * Alpha;
	bOverride = A.bOverride || B.bOverride;
}

FString FModifiableValueFloat::ToString() const
{
	return bOverride ? FString::Printf(TEXT("%f"), Value) : FString(TEXT("-"));
}
