#pragma once

#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"

// The player character's console variables, registered when the module loads and removed when it
// unloads. Readers take the value at the moment of use.
namespace PlayerConsoleVariables
{
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarToggleFirstPersonDLCSuit;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarAnimFlyingModeBehaviour;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarPingBypass;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarCameraDeltaTimeThreshold;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarDisabledWhileWaitingForLevelGen;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarPingEnabled;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarRefreshAllKZWCompsUsingPlayerMesh;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarRegisterKzwSkeletalMeshForRemote;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarRegisterKzwSkeletalMeshForRemoteSameAsLocal;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarRemotePlayerSuitType;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarUseRestartFallingFix;
}
