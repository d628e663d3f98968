/*
 * Defines just the constructors; the containment tests, true for every point, are inline in the
 * header.
 */
#include "Game/Audio/CorvainDummyRoomAudioVolume.h"

ACorvainDummyRoomAudioVolume::ACorvainDummyRoomAudioVolume() = default;

ACorvainDummyRoomAudioVolume::ACorvainDummyRoomAudioVolume(const FObjectInitializer& ObjectInitializer)
	: ACorvainRoomAudioVolume(ObjectInitializer)
{
}
