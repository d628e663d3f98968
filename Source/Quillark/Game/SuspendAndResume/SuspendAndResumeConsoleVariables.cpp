/*
 * Defines the cheat-flagged console variables that tune when resume points are made and how a
 * resume places the player. As namespace-scope objects they register during static initialization,
 * before game code asks for them. The creation code takes its combat range, safe-location distance
 * and save parity from here, and the resume teleport takes its streaming size, all through Read.
 */
#include "Game/SuspendAndResume/SuspendAndResumeConsoleVariables.h"

namespace SuspendAndResumeConsoleVariables
{
	TAutoConsoleVariable<bool> CVarAutoResume(
		TEXT("SuspendAndResume.AutoResume"), true, TEXT("Should we automatically resume the game if save data exists?"), ECVF_Cheat);
	// The bits add up: 5 would mean room changes and suspend without background, while the default
	// 1 is room changes alone.
	TAutoConsoleVariable<int32> CVarInitialAutoSaveMode(TEXT("SuspendAndResume.InitialAutoSaveMode"), 1,
		TEXT("Set the initial auto save mode bit mask to be used when launching the game. 0 = None, 1 = OnPlayerRoomChanged, 2 = OnWentToBackground, 4 = OnWentToSuspend, 7 = All"),
		ECVF_Cheat);
	TAutoConsoleVariable<bool> CVarAllowRevalidate(TEXT("SuspendAndResume.AllowRevalidate"), true,
		TEXT("Can crash protection suspend point be re-enabled after coming back to the game?"), ECVF_Cheat);
	TAutoConsoleVariable<float> CVarCombatRange(TEXT("SuspendAndResume.CombatRange"), 10000.0f,
		TEXT("Enemies this many UE units away are not considered for combat checks."), ECVF_Cheat);
	TAutoConsoleVariable<bool> CVarInvalidateOnBackground(TEXT("SuspendAndResume.InvalidateOnBackground"), true,
		TEXT("Is crash protection invalidated if we open control center or other QV overlay?"), ECVF_Cheat);
	TAutoConsoleVariable<bool> CVarInvalidateOnDeactivate(TEXT("SuspendAndResume.InvalidateOnDeactivate"), true,
		TEXT("Is crash protection invalidated if we deactivate the game (e.g. long press QV button)?"), ECVF_Cheat);
	// AddCharacterReasons compares squares, so 500 becomes a limit of 250000 squared units.
	TAutoConsoleVariable<float> CVarMaxSafeLocationDistance(TEXT("SuspendAndResume.MaxSafeLocationDistance"), 500.0f,
		TEXT("The maximum distance of the player from the current safe location to still allow suspending."), ECVF_Cheat);
	TAutoConsoleVariable<float> CVarResumeWaitDelay(TEXT("SuspendAndResume.ResumeWaitDelay"), 1.0f,
		TEXT("The amount of extra time to wait for before fading out from the black screen when resuming"), ECVF_Cheat);
	// When false, ShouldCreateResumePointDuringSaving answers false, and ShouldPostponeSaving then
	// never holds a save back.
	TAutoConsoleVariable<bool> CVarSaveParity(TEXT("SuspendAndResume.SaveParity"), true,
		TEXT("Should Persistent save and Suspend & Resume data saving have parity?"), ECVF_Cheat);
	TAutoConsoleVariable<float> CVarTeleportStreamingVolumeSize(TEXT("SuspendAndResume.TeleportStreamingVolumeSize"), 5000.0f,
		TEXT("The streaming area that we require to be loaded before we teleport player in to the target room."), ECVF_Cheat);
}
