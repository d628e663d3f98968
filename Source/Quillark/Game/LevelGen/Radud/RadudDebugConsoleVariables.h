#pragma once

#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"

/**
 * The level-generation overlay's console variables, registered while the module loads. The
 * generator's debug window takes its options from its own check boxes, not from these.
 */
namespace RadudDebugConsoleVariables
{
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarOverlayFocusOnPlayer;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarOverlayListDetached;
	// 0 unsorted, 1 sorted in one column, 2 sorted into several columns.
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarOverlayListSorting;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarOverlayListSublevels;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarOverlayListUnloadedRooms;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarOverlayLoadedLevelsLoadTime;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarOverlayShowMap;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarOverlayVisible;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarOverlayVisibleLevelsLoadTime;
}
