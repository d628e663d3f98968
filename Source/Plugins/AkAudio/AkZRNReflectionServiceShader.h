#pragma once

#include "CoreMinimal.h"

namespace ZRNAudio
{
	// The global parameters of the reflection service: whether it runs and where the listener
	// stands and faces.
	struct FReflectionGlobalData
	{
		bool bActive = false;
		FVector ListenerPosition = FVector::ZeroVector;
		FQuat ListenerRotation = FQuat::Identity;
	};

	// The in-house reflection service's shader: it keeps the global parameters the reflections
	// are computed with. The sound engine that computes them is not here; the setters only store.
	class AKAUDIO_API AkZRNReflectionServiceShader
	{
	public:
		void SetActive(bool bActive) { GlobalData.bActive = bActive; }
		void SetListenerPos(FVector Position) { GlobalData.ListenerPosition = Position; }
		void SetListenerRot(FQuat Rotation) { GlobalData.ListenerRotation = Rotation; }
		// A copy: the shader's own record changes on with the next set.
		FReflectionGlobalData GetGlobalData();

	private:
		FReflectionGlobalData GlobalData;
	};
}
