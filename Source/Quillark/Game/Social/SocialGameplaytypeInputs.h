#pragma once

#include "CoreMinimal.h"
#include "Game/Audio/AudioTypes.h"

// What the gameplay-type tracker reads of the audio manager (and photo mode) at one poll.
struct FSocialGameplaytypeInputs
{
	// The player-low-health state the audio manager last received.
	bool bLow = false;
	EAudioGameplayType Gameplay = EAudioGameplayType::None;
	// The current room type's name.
	FString Room;
	// Empty until content first sets a threat level.
	FString Threat;
	EAudioCameraPerspective Perspective = EAudioCameraPerspective::None;
	bool bPhoto = false;
};
