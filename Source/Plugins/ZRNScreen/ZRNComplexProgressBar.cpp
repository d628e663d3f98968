/*
 * Adds to the base bar a trail percent, the segments to draw and the trail's colour, which are set
 * separately. SetCurrentPercents moves the fill without touching the target, so the next
 * interpolation step carries on from there towards the old target.
 */
#include "ZRNComplexProgressBar.h"

void UZRNComplexProgressBar::GetCurrentPercents(float& OutFill, float& OutTrail) const
{
	OutFill = GetPercent();
	OutTrail = TrailPercent;
}

void UZRNComplexProgressBar::SetCurrentPercents(float Fill, float Trail)
{
	Percent = FMath::Clamp(Fill, 0.f, 1.f);
	TrailPercent = FMath::Clamp(Trail, 0.f, 1.f);
}

void UZRNComplexProgressBar::UpdateModificationColor(bool bForce)
{
	// A target of 0.4 under a trail of 0.7 is a loss; a target equal to the trail takes the gain
	// colour.
	const FLinearColor& Wanted = GetTargetPercent() < TrailPercent ? LossColor : GainColor;
	if (bForce || TrailColor != Wanted)
	{
		TrailColor = Wanted;
	}
}

void UZRNComplexProgressBar::SetSegments(float Fill, float Trail)
{
	Segments = FVector2D(FMath::Clamp(Fill, 0.f, 1.f), FMath::Clamp(Trail, 0.f, 1.f));
}

void UZRNComplexProgressBar::UpdateModificationSegments(float DeltaTime)
{
	AdvanceInterpolation(DeltaTime);
}

void UZRNComplexProgressBar::SetBackgroundColor(const FLinearColor& Color)
{
	BackgroundImage.TintColor = FSlateColor(Color);
}

float UZRNComplexProgressBar::GetBackgroundAlpha() const
{
	return BackgroundImage.TintColor.GetSpecifiedColor().A;
}

void UZRNComplexProgressBar::TickSelf(const FGeometry& AllottedGeometry, float DeltaTime)
{
	// Only while its delayed tick runs does the bar move its own fill.
	if (bDelayTickEnabled)
	{
		Super::TickSelf(AllottedGeometry, DeltaTime);
	}
}
