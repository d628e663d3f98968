#pragma once

#include "CoreMinimal.h"

class FArchive;
class ULevelGenMap;
class ULevelGenRoomInfo;
class UStruct;

/**
 * The byte form of a finished map, shared by the layout cache and the co-op transfer:
 *
 *   offset 0  format      1 byte, always 2
 *   offset 1  raw size    4 bytes big-endian, payload bytes before compression (top bit clear)
 *   offset 5  packed size 4 bytes big-endian, compressed bytes that follow (top bit clear)
 *   offset 9  data        the payload as a zlib stream; bytes after it are ignored
 *
 * The payload is the map's object stream (UCorvainHelperLibrary::SerializeObject) in which every
 * placed room is a compact record: its description's path, RoomTrn (16 floats, row by row),
 * ParentRoom, GenerationTags (count, then each name's text) and DebugColor (bytes B, G, R, A).
 * The reader rebuilds every other room field from the description. Matrices and transforms,
 * which have no reflected members, are written whole (16 floats; rotation, translation, scale).
 *
 * Reading takes bytes from a host or a file: the raw size is capped, the inflated length must
 * equal it, counts are bounded by the bytes left, and a room path is loaded only as a room
 * description under "/Game/". A room that does not load keeps its record without derived
 * fields, the rest of the stream is still read, and the read reports false.
 */
struct QUILLARK_API FLevelGenMapBlob
{
	static constexpr uint8 Format = 2;
	static constexpr int32 HeaderSize = 9;
	// Largest payload a reader unpacks; a real map is well under a megabyte.
	static constexpr int32 MaxPayloadBytes = 64 * 1024 * 1024;

	// Appends nothing and returns false when the map is null or cannot be compressed.
	static bool Write(ULevelGenMap* Map, TArray<uint8>& OutBlob);

	// Fills Map, a new empty map; true only when the whole layout was read, every room loaded
	// and the layout holds together (CheckLayout).
	static bool Read(TArrayView<const uint8> Blob, ULevelGenMap* Map);

	// Whether every index of the map names what it should before anything indexes with it: each
	// room has its description and a parent of -1 or another room, each used door joins two
	// rooms of the map, each locator belongs to a room and refers to -1 or a room, and every
	// room's collision holds whole triangles. False with the first fault.
	static bool CheckLayout(const ULevelGenMap* Map, FString& OutReason);

	// What one read carries from room record to room record.
	struct FReadState
	{
		bool bAllRoomsLoaded = true;
		// Descriptions by exact path: a map places the same few rooms many times.
		TArray<TPair<FString, ULevelGenRoomInfo*>> LoadedRooms;
	};

	// The room-record hook of the map's object stream, for writers and readers of this format.
	// Reading (with a ReadState) clears bAllRoomsLoaded when a room description does not load.
	static bool SerializeRoomRecord(FArchive& Ar, void* Value, UStruct* Struct, const ULevelGenMap* Map, FReadState* ReadState);
};
