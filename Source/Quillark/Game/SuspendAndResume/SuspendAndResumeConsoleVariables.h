#pragma once

#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"

// The resume points' console variables, registered while the module loads. "AutoResume" and
// "ResumeWaitDelay" have no reader: they exist so the console and configuration can set them.
namespace SuspendAndResumeConsoleVariables
{
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarAutoResume;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarInitialAutoSaveMode;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarAllowRevalidate;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarCombatRange;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarInvalidateOnBackground;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarInvalidateOnDeactivate;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarMaxSafeLocationDistance;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarResumeWaitDelay;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarSaveParity;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarTeleportStreamingVolumeSize;

	// The game-thread value, or the render-thread one off the game thread.
	template <typename T>
	T Read(const TAutoConsoleVariable<T>& Variable)
	{
		return IsInGameThread() ? Variable.GetValueOnGameThread() : Variable.GetValueOnRenderThread();
	}
}
