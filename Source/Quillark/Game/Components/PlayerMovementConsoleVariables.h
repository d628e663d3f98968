#pragma once

#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"

// The player movement's console variables, registered at load and read at use on the game thread.
namespace PlayerMovementConsoleVariables
{
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarUpdateOverlapsWhenStationary;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarSlideAlongWallFix;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarClientParallelUpdateAnimation;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarClientLongScopedMovement;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarSkipClientControllerUpdateRotation;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarSingleNetworkedCharacterUpdatePerFrame;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarAutonomousPoseTickFix;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarNetworkMovementModeDisabler;
}
