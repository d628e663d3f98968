#pragma once

#include "CoreMinimal.h"

// How the level generator's loading overlay is shown; the debug window edits it.
struct FLevelGenLoadingOverlaySettings
{
	// Keeps the overlay up even when nothing loads.
	bool bAlwaysShow = false;
	// Its top-left corner on screen, in pixels.
	FVector2D Position = FVector2D::ZeroVector;
	// Asks the overlay to move back to the screen's left side.
	bool bResetRequested = false;
};
