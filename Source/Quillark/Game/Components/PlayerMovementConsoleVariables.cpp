/*
 * Defines the console variables that the header declares as extern. Each object registers its
 * name, default and help text with the console manager as it is constructed, during static
 * initialisation. The booleans all start on, so setting one to 0 gives up the behaviour it
 * switches, while the one integer chooses among three levels.
 */
#include "Game/Components/PlayerMovementConsoleVariables.h"

namespace PlayerMovementConsoleVariables
{
	TAutoConsoleVariable<bool> CVarUpdateOverlapsWhenStationary(TEXT("Corvain.Player.UpdateOverlapsWhenStationary"), true, TEXT(""));
	// Read by the ground contact code in two places. When on, MoveAlongFloor runs the player's own
	// floor move; when off, it hands over to the parent class. The nudge in TwoWallAdjust needs
	// this off and its own tweakable on, so with the default here it does not happen.
	TAutoConsoleVariable<bool> CVarSlideAlongWallFix(TEXT("Corvain.Player.SlideAlongWallFix"), true,
		TEXT("Enable 'SlideAlongWallFix' fix which helps player to not get stuck against overhanging walls on slopes"));
	TAutoConsoleVariable<bool> CVarClientParallelUpdateAnimation(TEXT("MP.Opt.ClientParallelUpdateAnimation"), true,
		TEXT("Enable to have client ParallelUpdateAnimation to actually be done parallel and not in game thread. This is achieved by passing false for bNeedsValidRootMotion"));
	TAutoConsoleVariable<bool> CVarClientLongScopedMovement(TEXT("MP.Opt.ClientLongScopedMovement"), true,
		TEXT("Enable to have all the movement happening for the client on the server in the same scoped movement, deferring overlap updates to the end of the scope."));
	TAutoConsoleVariable<bool> CVarSkipClientControllerUpdateRotation(TEXT("MP.Opt.SkipClientControllerUpdateRotation"), true,
		TEXT("Enable to skip calling UpdateRotation on the client's PlayerController"));
	TAutoConsoleVariable<bool> CVarSingleNetworkedCharacterUpdatePerFrame(TEXT("MP.Opt.SingleNetworkedCharacterUpdatePerFrame"), true,
		TEXT("Enable an optimisation to ditch a second recieved character movement update, this occurs when client and host are running at slightly different frame rates."));
	TAutoConsoleVariable<bool> CVarAutonomousPoseTickFix(TEXT("Corvain.Player.AutonomousPoseTickFix"), true,
		TEXT("Only tick pose in MoveAutonomous() if its exclusively responsible for ticking the pose. Prevents multiple competing pose updates which causes issues."));
	TAutoConsoleVariable<int32> CVarNetworkMovementModeDisabler(TEXT("Corvain.Player.NetworkMovementModeDisabler"), 1,
		TEXT("0 = No disabling, default behaviour. 1 = Disable MOVE_Falling -> Walking to make sure Landed() calls get sent. 2 = Disable all except MOVE_None to x to make local simulations the authority"));
}
