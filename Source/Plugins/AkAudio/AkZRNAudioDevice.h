#pragma once

#include "CoreMinimal.h"

namespace ZRNAudio
{
	// The in-house extension of the sound-engine device: it keeps the listener position the
	// game last gave it, for code that places sounds without a player of its own to hear them.
	// Game thread only.
	class AKAUDIO_API FAkZRNAudioDevice
	{
	public:
		void SetListenerPosition(const FVector& Position);
		void ClearListenerPosition();
		// False until a position was given (and after it was cleared).
		bool GetListenerPosition(FVector& OutPosition) const;

	private:
		FVector ListenerPosition = FVector::ZeroVector;
		bool bHasListenerPosition = false;
	};
}
