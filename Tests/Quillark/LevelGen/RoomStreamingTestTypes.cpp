/*
 * Keeps room events as "index:event" text in arrival order, with all rooms sharing one list from
 * which Of picks a single room's share.
 */
#include "RoomStreamingTestTypes.h"

#include "Game/LevelGen/LevelGenRoomStreamingActor.h"

void URoomEventRecorder::Listen(ALevelGenRoomStreamingActor* Room)
{
	// Room must not be null, and listening to the same room twice would trip AddDynamic's check
	// for duplicate bindings.
	Room->OnRoomLoaded.AddDynamic(this, &URoomEventRecorder::Loaded);
	Room->OnRoomBeginShow.AddDynamic(this, &URoomEventRecorder::BeginShow);
	Room->OnRoomShown.AddDynamic(this, &URoomEventRecorder::Shown);
	Room->OnRoomBeginHide.AddDynamic(this, &URoomEventRecorder::BeginHide);
	Room->OnRoomHidden.AddDynamic(this, &URoomEventRecorder::Hidden);
	Room->OnRoomBeginUnload.AddDynamic(this, &URoomEventRecorder::BeginUnload);
	Room->OnRoomUnloaded.AddDynamic(this, &URoomEventRecorder::Unloaded);
	Room->OnRoomBeginShutdown.AddDynamic(this, &URoomEventRecorder::BeginShutdown);
	Room->OnRoomShutdown.AddDynamic(this, &URoomEventRecorder::ShutdownDone);
}

TArray<FString> URoomEventRecorder::Of(int32 RoomIndex) const
{
	// The colon keeps indices apart: room 1 looks for "1:" and so skips entries starting with
	// "12:".
	const FString Prefix = FString::Printf(TEXT("%d:"), RoomIndex);
	TArray<FString> Result;
	for (const FString& Event : Events)
	{
		if (Event.StartsWith(Prefix))
		{
			Result.Add(Event.RightChop(Prefix.Len()));
		}
	}
	return Result;
}

void URoomEventRecorder::Add(ALevelGenRoomStreamingActor* Room, const TCHAR* Event)
{
	// A null room is filed under -1. The entry goes in before During runs, so that callback
	// already finds it in Events.
	Events.Add(FString::Printf(TEXT("%d:%s"), Room != nullptr ? Room->RoomIndex : -1, Event));
	if (During)
	{
		During(Room, Event);
	}
}
