/*
 * Moves a value towards a target over time along a chosen easing curve. SetBlend records the
 * start, target and duration, and each Update turns elapsed time into a 0..1 progress that
 * AlphaToBlendOption reshapes. Completion is judged by the value having reached the target, not by
 * time.
 */
#include "AlphaBlend.h"

namespace
{
	float EaseInOut(float Alpha, float Exponent)
	{
		// Two mirrored halves that meet at 0.5: with exponent 2, 0.25 gives 0.125 and 0.75 gives
		// 0.875.
		return Alpha < 0.5f ? 0.5f * FMath::Pow(2.f * Alpha, Exponent) : 1.f - 0.5f * FMath::Pow(2.f * (1.f - Alpha), Exponent);
	}

	float CircularIn(float Alpha)
	{
		return 1.f - FMath::Sqrt(FMath::Max(1.f - Alpha * Alpha, 0.f));
	}

	float CircularOut(float Alpha)
	{
		const float FromEnd = Alpha - 1.f;
		return FMath::Sqrt(FMath::Max(1.f - FromEnd * FromEnd, 0.f));
	}

	float ExpIn(float Alpha)
	{
		// The power is still about 0.001 at 0, so the start is pinned to exactly 0; ExpOut pins
		// its end likewise.
		return Alpha <= 0.f ? 0.f : FMath::Pow(2.f, 10.f * (Alpha - 1.f));
	}

	float ExpOut(float Alpha)
	{
		return Alpha >= 1.f ? 1.f : 1.f - FMath::Pow(2.f, -10.f * Alpha);
	}
}

float FAlphaBlend::AlphaToBlendOption(float Alpha, EAlphaBlendOption Option)
{
	const float A = FMath::Clamp(Alpha, 0.f, 1.f);
	switch (Option)
	{
	case EAlphaBlendOption::Cubic:
	case EAlphaBlendOption::HermiteCubic:
		return A * A * (3.f - 2.f * A);
	case EAlphaBlendOption::Sinusoidal:
		return FMath::Clamp((FMath::Sin(A * PI - HALF_PI) + 1.f) * 0.5f, 0.f, 1.f);
	case EAlphaBlendOption::QuadraticInOut:
		return EaseInOut(A, 2.f);
	case EAlphaBlendOption::CubicInOut:
		return EaseInOut(A, 3.f);
	case EAlphaBlendOption::QuarticInOut:
		return EaseInOut(A, 4.f);
	case EAlphaBlendOption::QuinticInOut:
		return EaseInOut(A, 5.f);
	case EAlphaBlendOption::CircularIn:
		return CircularIn(A);
	case EAlphaBlendOption::CircularOut:
		return CircularOut(A);
	case EAlphaBlendOption::CircularInOut:
		// Each half runs a full curve at half height: 0.3 gives 0.5 x 0.2 = 0.1, and 0.7 gives 0.5
		// + 0.5 x 0.8 = 0.9.
		return A < 0.5f ? 0.5f * CircularIn(2.f * A) : 0.5f + 0.5f * CircularOut(2.f * A - 1.f);
	case EAlphaBlendOption::ExpIn:
		return ExpIn(A);
	case EAlphaBlendOption::ExpOut:
		return ExpOut(A);
	case EAlphaBlendOption::ExpInOut:
		return A < 0.5f ? 0.5f * ExpIn(2.f * A) : 0.5f + 0.5f * ExpOut(2.f * A - 1.f);
	case EAlphaBlendOption::Linear:
	case EAlphaBlendOption::Custom:
	default:
		return A;
	}
}

void FAlphaBlend::SetBlend(float Desired, const FAlphaBlendArgs& Args)
{
	// Starting from the current value lets a blend be redirected midway without a jump.
	BeginValue = BlendedValue;
	DesiredValue = Desired;
	Option = Args.BlendOption;
	Elapsed = 0.f;
	BlendTime = FMath::IsFinite(Args.BlendTime) ? FMath::Max(Args.BlendTime, 0.f) : 0.f;
	if (BlendTime <= 0.f)
	{
		BlendedValue = DesiredValue;
	}
}

void FAlphaBlend::SetValue(float Value)
{
	BeginValue = Value;
	DesiredValue = Value;
	BlendedValue = Value;
	BlendTime = 0.f;
	Elapsed = 0.f;
}

void FAlphaBlend::Update(float DeltaSeconds)
{
	if (IsComplete() || !FMath::IsFinite(DeltaSeconds))
	{
		return;
	}
	Elapsed += FMath::Max(DeltaSeconds, 0.f);
	if (BlendTime <= 0.f || Elapsed >= BlendTime)
	{
		BlendedValue = DesiredValue;
		return;
	}
	BlendedValue = BeginValue + (DesiredValue - BeginValue) * AlphaToBlendOption(Elapsed / BlendTime, Option);
}
