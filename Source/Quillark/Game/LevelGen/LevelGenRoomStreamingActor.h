#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Game/LevelGen/LevelChunk.h"
#include "UObject/WeakObjectPtr.h"
#include <atomic>
#include "LevelGenRoomStreamingActor.generated.h"

class ULevelGenMapIngame;
class ULevelGenStreamingFocus;
class ULevelStreamingDynamic;
class ALevelGenRoomStreamingActor;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FLevelGenRoomEvent, ALevelGenRoomStreamingActor*, Room);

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
 * ModifyActiveCount keeps a count per requester, so each caller's activations are counted
 * apart: a requester's count never goes below 0, and the room is active while any requester's
 * count is positive. An active room loads its main level as an instance at the room's
 * transform; a room with a visible count shows it. The level's streaming reports back through
 * OnRoomLoaded and OnRoomShown. A room whose level cannot be loaded reports both all the same
 * (with one error), so a level never waits for it for ever. Once shutting down, a room takes no
 * more counts.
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

	// Before the spawn finishes: the map, the room's index and the activation that made it.
	void SetupRoom(ULevelGenMapIngame* InMap, int32 InRoomIndex, uint64 InActivationCount, bool bInNeverUnload, bool bInNeverHide);
	// One more reason to have the room loaded, and to have it shown.
	void IncrementActiveCount(UObject* Context, FName Reason);
	void Show(UObject* Context, FName Reason);
	// Moves the main level towards what the counts ask for.
	void ReactToPotentialNewDesiredState();
	// The room lets its level go and reports OnRoomShutdown.
	void Shutdown();
	bool IsShuttingDown() const { return bShuttingDown.load(); }
	// Nothing of the room is loaded any more.
	bool IsReadyToBeGarbageCollected() const;
	ULevelStreamingDynamic* GetMainLevel() const { return MainLevel; }

	UPROPERTY(BlueprintAssignable, Category = "Streaming")
	FLevelGenRoomEvent OnRoomLoaded;
	UPROPERTY(BlueprintAssignable, Category = "Streaming")
	FLevelGenRoomEvent OnRoomShown;
	UPROPERTY(BlueprintAssignable, Category = "Streaming")
	FLevelGenRoomEvent OnRoomShutdown;

	virtual void Tick(float DeltaSeconds) override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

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
	UFUNCTION()
	void HandleMainLevelLoaded();
	UFUNCTION()
	void HandleMainLevelShown();
	// The main level could not be had: the room counts as loaded and shown, without a level.
	void ReportMissingLevel(const FString& Reason);

	UPROPERTY(Transient)
	ULevelGenMapIngame* Map = nullptr;
	UPROPERTY(Transient)
	ULevelStreamingDynamic* MainLevel = nullptr;
	uint64 ActivationCount = 0;
	bool bNeverUnload = false;
	bool bNeverHide = false;
	bool bLevelMissing = false;
	std::atomic<bool> bShuttingDown = false;

	struct FActiveRequest
	{
		TWeakObjectPtr<UObject> Requester;
		int32 Count = 0;
	};

	ERoomStreamingState StreamingState = ERoomStreamingState::Unloaded;
	int32 VisibleCount = 0;
	TArray<FActiveRequest> ActiveRequests;
};
