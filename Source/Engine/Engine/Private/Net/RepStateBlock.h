#pragma once

#include "CoreMinimal.h"

class FNetPacketReader;
class FNetPacketWriter;

// The serialised value of one replicated property element.
struct FRepPropertyBytes
{
	uint16 RepIndex = 0;
	TArray<uint8> Bytes;
};

// The changes of one object of an actor channel: the actor itself (SubId 0) or a subobject.
// An opening subobject names its class and its name under the actor.
struct FRepObjectState
{
	uint16 SubId = 0;
	bool bOpen = false;
	FString ClassPath;
	FString Name;
	TArray<FRepPropertyBytes> Properties;
};

/*
 * The replicated state of an actor channel as it travels in opens and updates:
 * packed object count; per object its SubId, an open flag (with class path and name), a packed
 * property count and, per property, its rep index, a packed length and the value bytes.
 */
namespace UE::Net
{
	inline constexpr int32 MaxStateObjects = 4096;

	ENGINE_API void WriteStateBlock(FNetPacketWriter& Writer, const TArray<FRepObjectState>& Objects);
	// Parses the block without interpreting values; false when it is malformed.
	ENGINE_API bool ReadStateBlock(FNetPacketReader& Reader, TArray<FRepObjectState>& OutObjects);
}
