#include "Game/Debug/RunMapLayout.h"

namespace
{
	// A sans-serif glyph's mean width and a line's height, as fractions of the font size: wide
	// enough that a measured label stays inside its box in any common renderer.
	constexpr double GlyphWidth = 0.62;
	constexpr double LineHeight = 1.2;
	// Kept clear between the label and the outline, on each side.
	constexpr double LabelMargin = 2.0;

	double FontToFit(int32 Characters, int32 Lines, double Width, double Height)
	{
		const double ByWidth = (Width - 2.0 * LabelMargin) / (GlyphWidth * FMath::Max(1, Characters));
		const double ByHeight = (Height - 2.0 * LabelMargin) / (LineHeight * Lines);
		return FMath::Min(ByWidth, ByHeight);
	}
}

RunMapLayout::FLabelFit RunMapLayout::FitRoomLabel(const FString& Index, const FString& Name, double Width, double Height, double MaxFontSize,
	double MinFontSize)
{
	FLabelFit Fit;
	const double WithName = FontToFit(FMath::Max(Index.Len(), Name.Len()), 2, Width, Height);
	if (!Name.IsEmpty() && WithName >= MinFontSize)
	{
		Fit.FontSize = FMath::Min(MaxFontSize, WithName);
		Fit.bWithName = true;
		return Fit;
	}
	const double Alone = FontToFit(Index.Len(), 1, Width, Height);
	Fit.FontSize = Alone >= MinFontSize ? FMath::Min(MaxFontSize, Alone) : 0.0;
	return Fit;
}

TArray<RunMapLayout::FPickupMark> RunMapLayout::GroupPickups(const TArray<FVector>& Locations, double Radius)
{
	TArray<FPickupMark> Marks;
	const double RadiusSquared = Radius * Radius;
	for (const FVector& Location : Locations)
	{
		FPickupMark* Mark = Marks.FindByPredicate([&](const FPickupMark& Entry) { return FVector::DistSquared2D(Entry.Location, Location) <= RadiusSquared; });
		if (Mark == nullptr)
		{
			Mark = &Marks.AddDefaulted_GetRef();
			Mark->Location = Location;
		}
		++Mark->Count;
	}
	return Marks;
}

bool RunMapLayout::StoodStill(const TArray<FVector>& Path, double Tolerance)
{
	const double ToleranceSquared = Tolerance * Tolerance;
	return Path.IsEmpty() || Path.FindByPredicate([&](const FVector& Point) { return FVector::DistSquared2D(Point, Path[0]) > ToleranceSquared; }) == nullptr;
}
