#pragma once

#include "CoreMinimal.h"

// Where the social manager's fade around a client's travel into the host's world stands.
enum class ENetTravelFadeState : int32
{
	// Nothing to do.
	Idle = 0,
	// The screen is black: the engine may travel.
	WaitingForTravel = 1,
	// Arrived: content asks for the fade-in (or 5 s pass).
	WaitingForPlayer = 2,
	FadingIn = 3,
	FadingOut = 4,
};

QUILLARK_API const TCHAR* LexToString(ENetTravelFadeState State);
