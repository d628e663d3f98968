#pragma once

#include "CoreMinimal.h"

/**
 * The layout decisions of the run's picture, apart from its drawing so that they can be checked
 * alone: how a room's label fits inside its outline, which pickups share one mark, and whether a
 * player's path went anywhere. Sizes are the picture's pixels, locations the world's units.
 */
namespace RunMapLayout
{
	// A label's font size and whether the room's name fits beside its index; a size of 0 means
	// not even the index fits.
	struct FLabelFit
	{
		double FontSize = 0.0;
		bool bWithName = false;
	};

	// The largest font up to MaxFontSize at which the index, with the name on a second line,
	// fits inside a Width x Height box with a margin; without the name when the name would need a
	// font below MinFontSize; the index alone shrinks no further than MinFontSize either.
	QUILLARK_API FLabelFit FitRoomLabel(const FString& Index, const FString& Name, double Width, double Height, double MaxFontSize = 9.0,
		double MinFontSize = 4.0);

	// Pickups collected at one place: the first one's location and how many share it.
	struct FPickupMark
	{
		FVector Location = FVector::ZeroVector;
		int32 Count = 0;
	};

	// Each location joins the first mark within Radius of it (on the ground plane), or starts a
	// new mark; marks keep the order of their first location.
	QUILLARK_API TArray<FPickupMark> GroupPickups(const TArray<FVector>& Locations, double Radius);

	// Whether every point of the path lies within Tolerance of its first (on the ground plane):
	// such a path draws no line to see.
	QUILLARK_API bool StoodStill(const TArray<FVector>& Path, double Tolerance);
}
