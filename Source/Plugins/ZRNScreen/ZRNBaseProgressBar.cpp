/*
 * Moves the shown Percent towards TargetPercent at a constant speed. SetPercent sets the target
 * and starts the wait when the fill was at rest; AdvanceInterpolation, run from the widget's tick,
 * first uses up DelayLeft and then moves the fill.
 */
#include "ZRNBaseProgressBar.h"

void UZRNBaseProgressBar::SetPercent(float InPercent, bool bImmediate)
{
	const float Clamped = FMath::Clamp(InPercent, 0.f, 1.f);
	if (bImmediate)
	{
		TargetPercent = Clamped;
		Percent = Clamped;
		DelayLeft = 0.f;
		return;
	}
	if (!FMath::IsNearlyEqual(Clamped, TargetPercent) || !FMath::IsNearlyEqual(Percent, TargetPercent))
	{
		// A change while the fill moves keeps it moving; a new one waits first.
		if (FMath::IsNearlyEqual(Percent, TargetPercent))
		{
			DelayLeft = ModificationInterpolationDelay;
		}
		TargetPercent = Clamped;
	}
}

void UZRNBaseProgressBar::SetModificationInterpolationDelay(float InDelay, bool bRestart)
{
	ModificationInterpolationDelay = FMath::Max(InDelay, 0.f);
	if (bRestart)
	{
		DelayLeft = ModificationInterpolationDelay;
	}
}

void UZRNBaseProgressBar::AdvanceInterpolation(float DeltaTime)
{
	if (FMath::IsNearlyEqual(Percent, TargetPercent))
	{
		Percent = TargetPercent;
		return;
	}
	if (DelayLeft > 0.f)
	{
		DelayLeft -= DeltaTime;
		if (DelayLeft > 0.f)
		{
			return;
		}
		// The part of the frame beyond the wait goes into movement: with 0.1 s left and a 0.25 s
		// frame, the fill moves for 0.15 s.
		DeltaTime = -DelayLeft;
		DelayLeft = 0.f;
	}
	const float Step = FMath::Max(ModificationInterpolationSpeed, 0.f) * DeltaTime;
	// Min and Max stop the fill at the target, so a long frame cannot overshoot it.
	Percent = Percent < TargetPercent ? FMath::Min(Percent + Step, TargetPercent) : FMath::Max(Percent - Step, TargetPercent);
}

void UZRNBaseProgressBar::TickSelf(const FGeometry& AllottedGeometry, float DeltaTime)
{
	Super::TickSelf(AllottedGeometry, DeltaTime);
	AdvanceInterpolation(DeltaTime);
}
