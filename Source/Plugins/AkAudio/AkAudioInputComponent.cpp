/*
 * Posts the associated event through the base class and, once that yields a nonzero id, asks the
 * virtual GetChannelConfig for a format and keeps both.
 */
#include "AkAudioInputComponent.h"

UAkAudioInputComponent::UAkAudioInputComponent() = default;

UAkAudioInputComponent::UAkAudioInputComponent(const FObjectInitializer& ObjectInitializer)
	: UAkComponent(ObjectInitializer)
{
}

int32 UAkAudioInputComponent::PostAssociatedAudioInputEvent()
{
	const int32 PlayingId = PostAssociatedAkEvent();
	if (PlayingId == 0)
	{
		return 0;
	}
	AkAudioFormat Format;
	GetChannelConfig(Format);
	PostedAudioFormat = Format;
	CurrentlyPlayingIDs.Add(static_cast<uint32>(PlayingId));
	return PlayingId;
}
