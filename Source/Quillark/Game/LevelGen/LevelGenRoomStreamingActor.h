#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Game/LevelGen/LevelChunk.h"
#include "UObject/WeakObjectPtr.h"
#include "LevelGenRoomStreamingActor.generated.h"

class ULevelGenStreamingFocus;

// Where a room's sublevels are on their way between unloaded and shown.
UENUM(BlueprintType)
enum class ERoomStreamingState : uint8
{
	Unloaded = 0,
	Loading = 1,
	Loaded = 2,
	Showing = 3,
	Shown = 4,
	Hiding = 5,
	Unloading = 6,
};

/*
 * Loads, shows, hides and unloads one room's sublevels; one per room index of the current map.
 *
 * The level runtime moves the state (SetStreamingState). ModifyActiveCount keeps a count per
 * requester, so each caller's activations are counted apart: a requester's count never goes
 * below 0, and the room is active while any requester's count is positive.
 */
UCLASS()
class QUILLARK_API ALevelGenRoomStreamingActor : public AActor
{
	GENERATED_BODY()

public:
	ALevelGenRoomStreamingActor();
	explicit ALevelGenRoomStreamingActor(const FObjectInitializer& ObjectInitializer);

	UFUNCTION(BlueprintPure, Category = "Streaming")
	bool IsLoading() const { return StreamingState == ERoomStreamingState::Loading; }
	UFUNCTION(BlueprintPure, Category = "Streaming")
	bool IsLoaded() const;
	UFUNCTION(BlueprintPure, Category = "Streaming")
	bool IsShowing() const { return StreamingState == ERoomStreamingState::Showing; }
	UFUNCTION(BlueprintPure, Category = "Streaming")
	bool IsUnloading() const { return StreamingState == ERoomStreamingState::Unloading; }
	UFUNCTION(BlueprintPure, Category = "Streaming")
	bool IsShown() const { return StreamingState == ERoomStreamingState::Shown || StreamingState == ERoomStreamingState::Hiding; }
	UFUNCTION(BlueprintPure, Category = "Streaming")
	bool IsHiding() const { return StreamingState == ERoomStreamingState::Hiding; }

	void SetStreamingState(ERoomStreamingState NewState) { StreamingState = NewState; }
	ERoomStreamingState GetStreamingState() const { return StreamingState; }

	void ModifyActiveCount(UObject* Requester, bool bActivate, FName Reason);
	int32 GetActiveCount(const UObject* Requester) const;
	// Every live requester's count together.
	int32 GetActiveCount() const;
	bool IsActive() const;
	// How many holders want the room's levels shown; the level runtime keeps it.
	int32 GetVisibleCount() const { return VisibleCount; }
	void SetVisibleCount(int32 Count) { VisibleCount = Count; }

	// The debug colour of where the room is: green shown, magenta loading, red otherwise.
	FColor GetStreamingStatusColor() const;
	// Per level chunk, its package's async load percentage; negative while it is not loading.
	TArray<float> GetLevelLoadPercentages() const;

	// Whether every room of the current map that the focus's streaming box touches is shown;
	// false for a focus that is not registered.
	static bool AreAllRoomsShown(const ULevelGenStreamingFocus* Focus);

	UPROPERTY(BlueprintReadOnly, Category = "Streaming")
	int32 RoomIndex = -1;

	UPROPERTY(BlueprintReadOnly, Category = "Streaming")
	TArray<FLevelChunk> StreamingHandles;

	// Platform seconds around the last player activation of the room.
	double ActivateStartTime = 0.0;
	double ActivateEndTime = 0.0;

private:
	struct FActiveRequest
	{
		TWeakObjectPtr<UObject> Requester;
		int32 Count = 0;
	};

	ERoomStreamingState StreamingState = ERoomStreamingState::Unloaded;
	int32 VisibleCount = 0;
	TArray<FActiveRequest> ActiveRequests;
};
