/*
 * Lets code in this and other modules reach the variables whose single definitions sit in the
 * matching source file. Read the TAutoConsoleVariable objects through their getters, such as
 * GetValueOnGameThread; the biome loading limit is a bare float.
 */
#pragma once

#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"
#include "SKURegion.h"

/** The framework's console variables, registered while the module loads. */
namespace CorvainConsoleVariables
{
	/* Keep extern on these declarations: without it, each source file that includes the header
	   would define its own object and register the same console name again. */
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarArcadeAllowGlobalMilestone;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarArcadeDefaultScoreOverride;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarArcadeGlobalMilestoneRequestCount;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarArcadeTotalScoreOverride;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarTowerElevatorDebug;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarActorPlacementAdjusterEnable;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarFocusLostEnabled;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarBetaBuild;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarPSOLocalToBuildMachineCopyFreq;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarSKUOverride;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarFakeClientTraitProgress;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarCheckForCommandLineOverridesOnApplySettings;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarMotionBlurAllowed;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarMoveMonitorInEditorAllowed;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarVQEAutomationEnableInEditor;

	/** Milliseconds of asynchronous loading per frame during a biome transition. */
	extern QUILLARK_API float AsyncLoadingTimeLimitDuringBiomeTransition;
}
