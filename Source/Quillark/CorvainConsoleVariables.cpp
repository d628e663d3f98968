/*
 * Holds the definitions and default values behind the extern declarations of the matching header.
 * The TAutoConsoleVariable objects own their value and register their name when constructed. The
 * biome loading limit is instead a plain float that a reference object binds to its console name.
 * That reference object and the closing TZRNTweakable are static, so other source files cannot
 * name them.
 */
#include "CorvainConsoleVariables.h"

#include "ZRNTweakable.h"

namespace CorvainConsoleVariables
{
	// ECVF_Cheat keeps console users from changing the value in builds that disable cheat
	// variables, so there the default stands.
	TAutoConsoleVariable<bool> CVarArcadeAllowGlobalMilestone(
		TEXT("Corvain.ArcadeAllowGlobalMilestone"), false, TEXT(""), ECVF_Cheat);

	TAutoConsoleVariable<int32> CVarArcadeDefaultScoreOverride(
		TEXT("Corvain.ArcadeDefaultScoreOverride"), -1, TEXT(""), ECVF_Cheat);

	TAutoConsoleVariable<int32> CVarArcadeGlobalMilestoneRequestCount(
		TEXT("Corvain.ArcadeGlobalMilestoneRequestCount"), 20, TEXT(""), ECVF_Cheat);

	TAutoConsoleVariable<int32> CVarArcadeTotalScoreOverride(
		TEXT("Corvain.ArcadeTotalScoreOverride"), -1, TEXT(""), ECVF_Cheat);

	TAutoConsoleVariable<bool> CVarTowerElevatorDebug(
		TEXT("Corvain.Tower.ElevatorDebug"), false,
		TEXT("Shows debug info related to the activation of TT elevators."), ECVF_Default);

	TAutoConsoleVariable<int32> CVarActorPlacementAdjusterEnable(
		TEXT("ActorPlacementAdjuster.Enable"), 0,
		TEXT("Enable ActorPlacementAdjuster component in game at the place of PreventFallingOffWorld component."), ECVF_Default);

	// The console writes straight into this float, so code can read it without a console lookup.
	float AsyncLoadingTimeLimitDuringBiomeTransition = 5.0f;

	// Must live as long as the module: its destructor unregisters the name. It takes the float by
	// reference, and the float's current value, 5 ms, becomes the default.
	static FAutoConsoleVariableRef CVarAsyncLoadingTimeLimitDuringBiomeTransition(
		TEXT("zrn.AsyncLoadingTimeLimitDuringBiomeTransition"), AsyncLoadingTimeLimitDuringBiomeTransition,
		TEXT("Maximum amount of time to spend doing asynchronous loading during biome transition. Measured in ms per frame."), ECVF_Default);

	TAutoConsoleVariable<bool> CVarFocusLostEnabled(
		TEXT("Corvain.FocusLostEnabled"), true, TEXT("Shows a pause screen when focus is lost"), ECVF_Default);

	TAutoConsoleVariable<int32> CVarBetaBuild(
		TEXT("Corvain.BetaBuild"), 0, TEXT("Corvain Beta Build override: 0=Normal, 1=Beta"), ECVF_Default);

	// ECVF_ReadOnly stops changes typed into the console while the game runs; another value has to
	// come from a config file or from code.
	TAutoConsoleVariable<int32> CVarPSOLocalToBuildMachineCopyFreq(
		TEXT("Dev.PSOLocalToBuildMachineCopyFreq"), 5,
		TEXT("The time between PSO copies from local machine to build machine. Measured in minutes."), ECVF_ReadOnly);

	TAutoConsoleVariable<int32> CVarSKUOverride(
		TEXT("Corvain.SKUOverride"), 0, TEXT("Console defined SKU parameter: O=EU, 1=US, 2=JP, 3=AS"), ECVF_Scalability);

	TAutoConsoleVariable<bool> CVarFakeClientTraitProgress(
		TEXT("Corvain.SaveGame.FakeClientTraitProgress"), false,
		TEXT("Fakes client's trait progress to be less than host's, in order to test sync/differences in editor."), ECVF_Cheat);

	TAutoConsoleVariable<bool> CVarCheckForCommandLineOverridesOnApplySettings(
		TEXT("Corvain.SaveGame.CheckForCommandLineOverridesOnApplySettings"), false,
		TEXT("Whether running command-line overrides (e.g.m -fullscreen) should be considered on ApplySettings."), ECVF_Default);

	TAutoConsoleVariable<bool> CVarMotionBlurAllowed(
		TEXT("Corvain.SaveGame.MotionBlurAllowed"), false,
		TEXT("By default, Motion Blur is not allowed and forced off regardless of SaveGame's saved value"), ECVF_Default);

	TAutoConsoleVariable<bool> CVarMoveMonitorInEditorAllowed(
		TEXT("Corvain.SaveGame.MoveMonitorInEditorAllowed"), true,
		TEXT("By default, DisplaySettings won't move monitors in Editor"), ECVF_Default);

	TAutoConsoleVariable<int32> CVarVQEAutomationEnableInEditor(
		TEXT("VQEAutomation.EnableInEditor"), 0, TEXT("Injects the AVQEAutomationActor also in editor game worlds."), ECVF_Default);

	// Framework tuning read by the streaming actors' level-of-detail code.
	static TZRNTweakable<bool> LevelGenStreamingActorLodPopFix(
		TEXT("corvain_levelgenstreamingactor_lod_pop_fix"), true, true, -1000.0f, 1000.0f);
}
