/*
 * Defines the integer console variables declared in the header, each built from its console name,
 * starting value and help text. They are namespace-scope objects, so their constructors register
 * them during static initialisation, before any function here could be called. The quoted name is
 * the key that the console and config files look up, so changing one detaches settings stored
 * under the old name.
 */
#include "Game/LevelGen/Radud/RadudDebugConsoleVariables.h"

namespace RadudDebugConsoleVariables
{
	TAutoConsoleVariable<int32> CVarOverlayFocusOnPlayer(
		TEXT("ZRN.LevelGenOverlayFocusOnPlayer"), 0, TEXT("Toggles whether the level overlay should focus on the player or not"), ECVF_Default);
	TAutoConsoleVariable<int32> CVarOverlayListDetached(
		TEXT("ZRN.LevelGenOverlayListDetached"), 0, TEXT("Whether the list of rooms is detached from the main pane or not."), ECVF_Default);
	// Nothing here limits the value to 0, 1 or 2, so code that reads it can meet whatever number
	// was typed.
	TAutoConsoleVariable<int32> CVarOverlayListSorting(TEXT("ZRN.LevelGenOverlayListSorting"), 2,
		TEXT("0 for unsorted; 1 for sorted in a single column; 2 for sorted into multiple columns."), ECVF_Default);
	TAutoConsoleVariable<int32> CVarOverlayListSublevels(
		TEXT("ZRN.LevelGenOverlayListSublevels"), 1, TEXT("Also include sublevels in the room list."), ECVF_Default);
	TAutoConsoleVariable<int32> CVarOverlayListUnloadedRooms(
		TEXT("ZRN.LevelGenOverlayListUnloadedRooms"), 1, TEXT("Also include unloaded rooms in the room list."), ECVF_Default);
	TAutoConsoleVariable<int32> CVarOverlayLoadedLevelsLoadTime(
		TEXT("ZRN.LevelGenOverlayLoadedLevelsLoadTime"), 1, TEXT("Loaded levels will display their load time."), ECVF_Default);
	TAutoConsoleVariable<int32> CVarOverlayShowMap(
		TEXT("ZRN.LevelGenOverlayShowMap"), 1, TEXT("Is the map visible on the overlay? You decide."), ECVF_Default);
	TAutoConsoleVariable<int32> CVarOverlayVisible(
		TEXT("ZRN.LevelGenOverlayVisible"), 0, TEXT("Put the little loading map up in your screen."), ECVF_Default);
	TAutoConsoleVariable<int32> CVarOverlayVisibleLevelsLoadTime(
		TEXT("ZRN.LevelGenOverlayVisibleLevelsLoadTime"), 1, TEXT("Visible levels will display their load time."), ECVF_Default);
}
