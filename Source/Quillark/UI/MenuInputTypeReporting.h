#pragma once

#include "CoreMinimal.h"

class UObject;
struct FKey;
struct FPointerEvent;

/*
 * The one body behind the menus' key and mouse handlers that tell the save game's input-type
 * tracking which device the player uses, so every menu follows the player's device alike.
 */
struct QUILLARK_API FMenuInputTypeReporting
{
	// Records whether Key is a gamepad key; without a save game nothing is recorded.
	static void ReportKey(UObject* WorldContextObject, const FKey& Key);

	// A pointer movement beyond 0.0001 in either axis records the pointer's key when the save
	// game's mouse tracking is armed, else only arms it (the first movement after a gamepad is
	// often the cursor being recentred, not the player). True when it recorded.
	static bool ReportMouseMove(UObject* WorldContextObject, const FPointerEvent& MouseEvent);
};
