/*
 * Defines the console variables through which the player code can be tuned at run time, each with
 * its console name, its default, a help text and its flags. Code refers to the C++ object, while
 * config files and the console find a variable by its text name, so a renamed string silently
 * drops existing settings.
 */
#include "Game/Player/PlayerConsoleVariables.h"

namespace PlayerConsoleVariables
{
	// The flag lets the render thread read this one too, with changes reaching it in step with the
	// frames; the others have no such flag.
	TAutoConsoleVariable<bool> CVarToggleFirstPersonDLCSuit(
		TEXT("Corvain.ToggleFirstPersonDLCSuit"), true,
		TEXT("Toggles support for DLC suits in FirstPerson sequences.\n  0: off \n  1: on \n"), ECVF_RenderThreadSafe);

	TAutoConsoleVariable<int32> CVarAnimFlyingModeBehaviour(
		TEXT("Corvain.Player.AnimFlyingModeBehaviour"), 2,
		TEXT("How MOVE_Flying movement mode is treated. 0 = Falling, 1 = Grounded when in cinematic mode, 2 = always as grounded"), ECVF_Default);

	// A variable of its own beside CVarPingEnabled, despite the nearly equal help text: this one
	// starts off, the other on, and setting one does not change the other.
	TAutoConsoleVariable<bool> CVarPingBypass(
		TEXT("ZRN.PingBypass"), false, TEXT("1 or 0. Enable/disable ping system. Defaults to 0"), ECVF_Default);

	// In seconds, like the engine's delta time: 0.03 is a little less than one frame at 30 frames
	// per second.
	TAutoConsoleVariable<float> CVarCameraDeltaTimeThreshold(
		TEXT("Quillark.Player.CameraDeltaTimeThreshold"), 0.03f,
		TEXT("Threshold to use when checking for significant variations in delta time"), ECVF_Default);

	// The default of 1 hides the player, stops movement and switches the collision profile; only
	// -1 leaves the player untouched.
	TAutoConsoleVariable<int32> CVarDisabledWhileWaitingForLevelGen(
		TEXT("Quillark.Player.DisabledWhileWaitingForLevelGen"), 1,
		TEXT("How player is disable waiting for level generation to complete? -1 = no disabling, 0 = Movement Mode to MOVE_None and Visibility off, "
			 "1 = Same as 0 + disable collisions using collision profile, 2 = Same as 0 + disable collisions using ActorControllerComponent"),
		ECVF_Default);

	TAutoConsoleVariable<int32> CVarPingEnabled(
		TEXT("ZRN.PingEnabled"), 1, TEXT("1 or 0. Enable/disable ping system. Defaults to 1"), ECVF_Default);

	TAutoConsoleVariable<bool> CVarRefreshAllKZWCompsUsingPlayerMesh(
		TEXT("Quillark.Player.RefreshAllKZWCompsUsingPlayerMesh"), true,
		TEXT("1 or 0. Enable/disable. If true, ALL KZWParticleComponents using this player's mesh get deactivated / refreshed when mesh resource changes"),
		ECVF_Default);

	TAutoConsoleVariable<bool> CVarRegisterKzwSkeletalMeshForRemote(
		TEXT("Quillark.Player.RegisterKzwSkeletalMeshForRemote"), false,
		TEXT("Should Remote PlayerCharacters register their own KZW Skeletal Mesh resource?"), ECVF_Default);

	TAutoConsoleVariable<bool> CVarRegisterKzwSkeletalMeshForRemoteSameAsLocal(
		TEXT("Quillark.Player.RegisterKzwSkeletalMeshForRemoteSameAsLocal"), false,
		TEXT("Should Remote PlayerCharacters register their own KZW Skeletal Mesh resource but with same name as for local?"), ECVF_Default);

	TAutoConsoleVariable<int32> CVarRemotePlayerSuitType(
		TEXT("Quillark.Player.RemotePlayerSuitType"), 2,
		TEXT("0 = Default suit, 1 = Remote version of Default suit, 2 = Remote version of all suits (inc. DLC), 3 = Same as Local Suit"), ECVF_Default);

	TAutoConsoleVariable<bool> CVarUseRestartFallingFix(
		TEXT("Quillark.Player.UseRestartFallingFix"), true,
		TEXT("1 or 0. Enable/disable. If true, don't set default movement mode in Restart() if player is in cinematic with MOVE_Flying mode"), ECVF_Default);
}
