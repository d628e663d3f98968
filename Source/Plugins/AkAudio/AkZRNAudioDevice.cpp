#include "AkZRNAudioDevice.h"

namespace ZRNAudio
{
	void FAkZRNAudioDevice::SetListenerPosition(const FVector& Position)
	{
		ListenerPosition = Position;
		bHasListenerPosition = true;
	}

	void FAkZRNAudioDevice::ClearListenerPosition()
	{
		bHasListenerPosition = false;
	}

	bool FAkZRNAudioDevice::GetListenerPosition(FVector& OutPosition) const
	{
		if (!bHasListenerPosition)
		{
			return false;
		}
		OutPosition = ListenerPosition;
		return true;
	}
}
