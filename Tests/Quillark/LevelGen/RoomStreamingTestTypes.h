#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/LevelGenRoomSublevelSelector.h"
#include "UObject/Object.h"
#include "RoomStreamingTestTypes.generated.h"

class ALevelGenRoomStreamingActor;

// Writes every room event it hears as "<room>:<event>", in order.
UCLASS()
class URoomEventRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Listen(ALevelGenRoomStreamingActor* Room);
	// The events of one room, without the room prefix.
	TArray<FString> Of(int32 RoomIndex) const;

	TArray<FString> Events;
	// Runs inside each event, after it is written: what other code does while rooms stream.
	TFunction<void(ALevelGenRoomStreamingActor*, const TCHAR*)> During;

	UFUNCTION()
	void Loaded(ALevelGenRoomStreamingActor* ThisRoom) { Add(ThisRoom, TEXT("Loaded")); }
	UFUNCTION()
	void BeginShow(ALevelGenRoomStreamingActor* ThisRoom) { Add(ThisRoom, TEXT("BeginShow")); }
	UFUNCTION()
	void Shown(ALevelGenRoomStreamingActor* ThisRoom) { Add(ThisRoom, TEXT("Shown")); }
	UFUNCTION()
	void BeginHide(ALevelGenRoomStreamingActor* ThisRoom) { Add(ThisRoom, TEXT("BeginHide")); }
	UFUNCTION()
	void Hidden(ALevelGenRoomStreamingActor* ThisRoom) { Add(ThisRoom, TEXT("Hidden")); }
	UFUNCTION()
	void BeginUnload(ALevelGenRoomStreamingActor* ThisRoom) { Add(ThisRoom, TEXT("BeginUnload")); }
	UFUNCTION()
	void Unloaded(ALevelGenRoomStreamingActor* ThisRoom) { Add(ThisRoom, TEXT("Unloaded")); }
	UFUNCTION()
	void BeginShutdown(ALevelGenRoomStreamingActor* ThisRoom) { Add(ThisRoom, TEXT("BeginShutdown")); }
	UFUNCTION()
	void ShutdownDone(ALevelGenRoomStreamingActor* ThisRoom) { Add(ThisRoom, TEXT("Shutdown")); }

private:
	void Add(ALevelGenRoomStreamingActor* Room, const TCHAR* Event);
};

// A selector that loads nothing but the levels it is told to.
UCLASS()
class URoomTestSelector : public ULevelGenRoomSublevelSelector
{
	GENERATED_BODY()

public:
	virtual bool ShouldLoadLevel_cpp(const FString& LevelName, int32 NumTimesRoomLoaded) const override { return Allowed.Contains(LevelName); }

	UPROPERTY()
	TArray<FString> Allowed;
};
