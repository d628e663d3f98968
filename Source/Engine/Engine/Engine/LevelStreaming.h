#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "LevelStreaming.generated.h"

class ALevelScriptActor;
class ULevel;
class UWorld;
struct FLevelStreamingLoad;

// Where a streamed level stands. Loads take s.SimulatedLevelLoadFrames level-streaming updates;
// showing and hiding complete in the update that starts them.
UENUM()
enum class ELevelStreamingState : uint8
{
	// Taken out of its world (UWorld::RemoveStreamingLevel).
	Removed,
	Unloaded,
	// No map file, or one that was refused; retried only after the load request was dropped.
	FailedToLoad,
	Loading,
	LoadedNotVisible,
	MakingVisible,
	LoadedVisible,
	MakingInvisible,
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FLevelStreamingLoadedStatus);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FLevelStreamingVisibilityStatus);

/**
 * A level streamed beside a world's persistent one. Its world asset names the package of the
 * instance ("/Game/Rooms/Hall_LevelInstance_3"); PackageNameToLoad, when set, the map whose file
 * is read ("/Game/Rooms/Hall" reads "<content>/Rooms/Hall.ini"), so two instances of one map are
 * two levels with their own actors, placed by LevelTransform. Requests (SetShouldBeLoaded,
 * SetShouldBeVisible) take effect in the world's UpdateLevelStreaming, which runs once a frame
 * and fires the four events inside it, in the order of the states passed.
 */
UCLASS()
class ENGINE_API ULevelStreaming : public UObject
{
	GENERATED_BODY()

public:
	using ECurrentState = ELevelStreamingState;

	ULevelStreaming();

	// The map to read, when it is not the world asset's package itself.
	UPROPERTY()
	FName PackageNameToLoad;

	UPROPERTY()
	TArray<FName> LODPackageNames;

	// Placement of every actor of the level.
	UPROPERTY()
	FTransform LevelTransform;

	UPROPERTY()
	FLinearColor LevelColor = FLinearColor::White;

	UPROPERTY()
	bool bInitiallyLoaded = false;

	UPROPERTY()
	bool bInitiallyVisible = false;

	// The load completes inside the update that starts it, whatever the simulated load time.
	UPROPERTY()
	bool bShouldBlockOnLoad = false;

	UPROPERTY()
	bool bShouldBlockOnUnload = false;

	UPROPERTY()
	bool bDisableDistanceStreaming = false;

	UPROPERTY()
	bool bDrawOnLevelStatusMap = true;

	UPROPERTY()
	int32 LevelLODIndex = -1;

	UPROPERTY(BlueprintAssignable)
	FLevelStreamingLoadedStatus OnLevelLoaded;

	UPROPERTY(BlueprintAssignable)
	FLevelStreamingLoadedStatus OnLevelUnloaded;

	UPROPERTY(BlueprintAssignable)
	FLevelStreamingVisibilityStatus OnLevelShown;

	UPROPERTY(BlueprintAssignable)
	FLevelStreamingVisibilityStatus OnLevelHidden;

	// Level-streaming updates a load of this level takes; below 0 the console variable
	// "s.SimulatedLevelLoadFrames" decides (tests give single levels their own).
	int32 SimulatedLoadFrames = -1;

	FName GetWorldAssetPackageFName() const { return WorldAssetPackageName; }
	FString GetWorldAssetPackageName() const { return WorldAssetPackageName.ToString(); }
	void SetWorldAssetByPackageName(FName InPackageName) { WorldAssetPackageName = InPackageName; }
	// The map read for this level: PackageNameToLoad, or the world asset's package.
	FName GetPackageNameToLoad() const { return PackageNameToLoad.IsNone() ? WorldAssetPackageName : PackageNameToLoad; }

	virtual bool ShouldBeLoaded() const { return bShouldBeLoaded; }
	virtual void SetShouldBeLoaded(bool bShouldBeLoadedIn) { bShouldBeLoaded = bShouldBeLoadedIn; }
	// Visible is asked only of a level that is also asked to be loaded.
	virtual bool ShouldBeVisible() const { return bShouldBeVisible && ShouldBeLoaded(); }
	bool GetShouldBeVisibleFlag() const { return bShouldBeVisible; }
	void SetShouldBeVisible(bool bShouldBeVisibleIn) { bShouldBeVisible = bShouldBeVisibleIn; }
	void SetPriority(int32 NewPriority) { StreamingPriority = NewPriority; }
	int32 GetPriority() const { return StreamingPriority; }
	void SetLevelLODIndex(int32 LODIndex) { LevelLODIndex = LODIndex; }

	ELevelStreamingState GetCurrentState() const { return CurrentState; }
	ULevel* GetLoadedLevel() const { return LoadedLevel; }
	bool HasLoadedLevel() const { return LoadedLevel != nullptr; }
	bool IsLevelLoaded() const { return LoadedLevel != nullptr; }
	bool IsLevelVisible() const { return CurrentState == ELevelStreamingState::LoadedVisible; }
	// Whether an update still has work for the level: its state does not yet answer its requests.
	bool IsStreamingStatePending() const;
	ALevelScriptActor* GetLevelScriptActor() const;

	// The world the level streams into (its outer).
	virtual UWorld* GetWorld() const override;

	// Engine-internal: one step of the state machine towards the requests taken at the start of
	// the update (bFlush finishes loads at once); true when the state changed.
	bool UpdateStreamingState(bool bWantLoaded, bool bWantVisible, bool bFlush);
	// Engine-internal: the level left its world (a loaded level is let go), or joined one again.
	void OnRemovedFromWorld();
	void OnAddedToWorld();

private:
	bool BeginLoad(UWorld* World, bool bFlush);
	bool FinishLoad(UWorld* World);
	void ReleaseLoadedLevel();

	UPROPERTY()
	FName WorldAssetPackageName;

	UPROPERTY(Transient)
	ULevel* LoadedLevel = nullptr;

	bool bShouldBeLoaded = false;
	bool bShouldBeVisible = false;
	int32 StreamingPriority = 0;
	ELevelStreamingState CurrentState = ELevelStreamingState::Unloaded;
	int32 LoadFramesLeft = 0;
	TSharedPtr<FLevelStreamingLoad> PendingLoad;
};

// The streaming-level settings a test or a biome changes at run time.
extern ENGINE_API int32 GLevelStreamingForceGCAfterLevelStreamedOut;
extern ENGINE_API int32 GLevelStreamingSimulatedLoadFrames;
