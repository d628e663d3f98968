#pragma once

#include "CoreMinimal.h"

// What became of a packet a connection sent, as far as the peer's acknowledgements tell. A packet
// the peer dropped as late (one sent after it came first) is Lost, as one that never came.
enum class ENetPacketFate : uint8
{
	// No packet of that number was sent (yet).
	Unsent,
	// Sent; the peer has not told of it yet.
	InFlight,
	Delivered,
	Lost,
	// Sent too long ago for its fate to be kept.
	Forgotten,
};
