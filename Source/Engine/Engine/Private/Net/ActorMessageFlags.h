#pragma once

#include "CoreMinimal.h"

// The bytes the server's actor messages carry besides ids: written by the server's channels, read
// by the client's driver.
namespace UE::Net
{
	// Why the server closed an actor's channel (the byte after the id of ActorClose).
	enum class EActorCloseReason : uint8
	{
		// The actor is gone, or no longer sent to this client: the client's copy goes too.
		Destroyed = 0,
		// The actor's streamed level is not shown on both sides: a client's own copy of an actor
		// its map file placed stays in its level, unbound.
		LevelHidden = 1,
	};

	// ActorOpen flags.
	namespace ActorOpenFlags
	{
		constexpr uint8 OpenNetOwner = 1;
		constexpr uint8 OpenLoadedWithMap = 2;
		constexpr uint8 OpenInStreamedLevel = 4;
	}
}
