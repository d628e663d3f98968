#pragma once

#include "CoreMinimal.h"

class FNetPacketReader;
class FNetPacketWriter;
class UObject;

// Turns object references into something the peer can resolve, and back.
class ENGINE_API INetObjectResolver
{
public:
	virtual ~INetObjectResolver() = default;
	virtual void WriteObjectRef(FNetPacketWriter& Writer, UObject* Object) = 0;
	// bOutUnmapped: the reference names a network object this side does not know (yet).
	virtual UObject* ReadObjectRef(FNetPacketReader& Reader, bool& bOutUnmapped) = 0;
};
