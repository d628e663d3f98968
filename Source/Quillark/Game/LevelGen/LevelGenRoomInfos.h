#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "LevelGenRoomInfos.generated.h"

class ULevelGenRoomInfo;

// Names compared without regard to case, as room names are throughout the generator.
struct FLevelGenRoomNameKeyFuncs : TDefaultMapKeyFuncs<FString, ULevelGenRoomInfo*, false>
{
	static bool Matches(const FString& A, const FString& B) { return A.Equals(B, ESearchCase::IgnoreCase); }
	static uint32 GetKeyHash(const FString& Key) { return GetTypeHash(Key.ToLower()); }
};

// The room descriptions of a biome, looked up by room name.
UCLASS(BlueprintType)
class QUILLARK_API ULevelGenRoomInfos : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintReadOnly, Category = "LevelGen")
	TArray<ULevelGenRoomInfo*> Infos;

	// Keyed without regard to case; every entry is also in Infos, which keeps it alive.
	TMap<FString, ULevelGenRoomInfo*, FDefaultSetAllocator, FLevelGenRoomNameKeyFuncs> NameToRoom;

	// Appends the room and enters it under its name.
	void AddRoom(ULevelGenRoomInfo* Room);

	// The room of that name, compared without regard to case; null when the catalogue lacks it.
	ULevelGenRoomInfo* FindRoom(const FString& RoomName) const;

	// Orders Infos by room name without regard to case.
	void Sort();

	// The room each distinct name resolves to (names compared without regard to case), in
	// ascending name order: room selections are sets of these slots. AddRoom keeps it current.
	const TArray<ULevelGenRoomInfo*>& GetNamedRooms() const { return NamedRooms; }
	// The slot of the room the name resolves to; INDEX_NONE when it resolves to none.
	int32 FindNamedRoomSlot(const FString& RoomName) const;

private:
	TArray<ULevelGenRoomInfo*> NamedRooms;
};
