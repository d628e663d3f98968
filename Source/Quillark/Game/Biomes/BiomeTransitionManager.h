#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Engine/TimerHandle.h"
#include "Game/Biomes/BiomeLevelStreamingState.h"
#include "Game/Biomes/BiomeTransitionInfo.h"
#include "Game/Biomes/BiomeTypes.h"
#include <atomic>
#include "BiomeTransitionManager.generated.h"

class ALevelGenBaseActor;
class UBiomeAnchor;
class UBiomeBootEnvironment;
class UBiomeConfig;
class UBiomeManager;
struct FStreamableHandle;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FBiomeTransitionStreamingStateChangedEvent, UObject*, Caller, EStreamingAspect, StreamingAspect,
	EStreamingAspectState, OldState, EStreamingAspectState, NewState);

// Load-and-show requests for a biome other than the destination, served once it has unloaded.
USTRUCT()
struct QUILLARK_API FQueuedBiomeLoadRequest
{
	GENERATED_BODY()

	UPROPERTY()
	int32 RequestCount = 0;

	UPROPERTY()
	FBiomeTransitionInfo Info;
};

/**
 * Moves a run from one biome to the next inside one level: at most one destination boot
 * environment at a time is loaded and shown, requests for other biomes wait in a queue, the
 * switch shuts the old biome down, enters the new one and teleports the players, and the new
 * biome's level generator is loaded, spawned and booted until the biome runs. New biomes stand at
 * a biome anchor or on one of the distant spawn bins. The host writes each request into the game
 * state's three transition records; a client follows them with the host's bin, placement and
 * boot-environment id, so both make the same level instances. A default subobject of the game
 * state; game thread only (later steps run on the world's next-tick timers holding weak
 * references).
 */
UCLASS(ClassGroup = (Corvain), Config = Game)
class QUILLARK_API UBiomeTransitionManager : public UActorComponent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Biome")
	EEnterBiome_Async_Result EnterBiome_Async(UBiomeConfig* BiomeConfig, EBiomeTransitionType BiomeTransitionType, FName BiomeTransitionId);
	// True unless the request was ignored.
	virtual bool EnterBiomeWithBin_Async(UBiomeConfig* Config, EBiomeTransitionType TransitionType, int32 RequestedBiomeBinIndex,
		const FTransform& RequestedStartRoomTransform, bool bTeleportPlayerToStartRoom, FName TransitionId, int32 BiomeBootEnvironmentId);
	// Enters the suspended run's biome where it stood, for its generator to reload the saved layout.
	UFUNCTION(BlueprintCallable, Category = "Biome", meta = (WorldContext = "WorldContextObject"))
	void EnterBiomeFromBiomeTransitionSaveData_Async(UObject* WorldContextObject);

	UFUNCTION(BlueprintCallable, Category = "Biome")
	ELoadAndShowBiome_Async_Result LoadAndShowBiome_Async(UBiomeConfig* BiomeConfig, EBiomeTransitionType TransitionType, bool bInitiallyHidden, FName BiomeTransitionId);
	// True unless the request was ignored.
	virtual bool LoadAndShowBiomeWithBin_Async(UBiomeConfig* Config, EBiomeTransitionType TransitionType, int32 RequestedBiomeBinIndex,
		const FTransform& RequestedStartRoomTransform, FName TransitionId, int32 BiomeBootEnvironmentId, bool bInitiallyHidden);
	// True unless the request was ignored.
	virtual bool HideAndUnloadBiome_Async(UBiomeConfig* Config, bool bDisableUnloadDelaying);
	UFUNCTION(BlueprintCallable, Category = "Biome")
	void KeepBiomeLoaded_Async(UBiomeConfig* BiomeConfig, bool bKeepLoaded);

	// The requests with their results.
	EEnterBiome_Async_Result EnterBiome_Internal(UBiomeConfig* Config, EBiomeTransitionType Type, FName TransitionId, int32 BinIndex,
		const FTransform& Transform, bool bTeleportPlayerToStartRoom, int32 BootEnvironmentId);
	ELoadAndShowBiome_Async_Result LoadAndShowBiome_Internal(UBiomeConfig* Config, EBiomeTransitionType Type, FName TransitionId, int32 BinIndex,
		const FTransform& Transform, int32 BootEnvironmentId, bool bInitiallyHidden);
	EHideAndUnloadBiome_Async_Result HideAndUnloadBiome_Internal(UBiomeConfig* Config, bool bDisableUnloadDelaying);

	UFUNCTION(BlueprintCallable, Category = "Biome")
	void ShowDestinationBootEnvironment();
	UFUNCTION(BlueprintCallable, Category = "Biome")
	void SwitchToDestinationGlobalSublevels();
	UFUNCTION(BlueprintCallable, Category = "Biome")
	void SwitchToCurrentGlobalSublevels();

	// Arrival anchors by their usage order (PlayerIndex picks one); a walk-in's single source anchor.
	UFUNCTION(BlueprintCallable, Category = "Biome")
	UBiomeAnchor* GetBiomeAnchor(FName TransitionId, EBiomeTransitionType TransitionType, EBiomeTransitionSide TransitionSide, int32 PlayerIndex) const;

	UFUNCTION(BlueprintPure, Category = "Biome")
	UBiomeBootEnvironment* GetDestinationBootEnvironment() const { return DestinationBootEnvironment; }
	UFUNCTION(BlueprintPure, Category = "Biome")
	EBiome GetTargetBiome() const { return TargetBiome; }
	bool IsTransitionLocked() const { return LockedTransition.Config != nullptr; }
	const FBiomeTransitionInfo& GetLockedTransition() const { return LockedTransition; }
	// On a client: the host has teleported into a biome this machine has not switched to yet (the
	// host's record names it, or this machine's own teleport into it is under way).
	bool IsBehindHostTeleport() const;
	// The request count queued for a biome (0 when none is queued).
	int32 GetQueuedRequestCount(const UBiomeConfig* Config) const;
	UBiomeBootEnvironment* GetPreloader(const UBiomeConfig* Config) const;
	ALevelGenBaseActor* GetBootingLevelGenerator() const { return BootBiome_Async_LevelGenerator; }
	const FBiomeTransitionData& GetResumeTransitionData() const { return ResumeTransitionData; }

	// The suspend record's part: where the running biome stands and the layout its generator loaded.
	static FBiomeTransitionData MakeTransitionSaveData(const UObject* WorldContextObject);

	// Arms the forced garbage collection while unloads are in flight (boot environments call it too).
	void ScheduleForcedGarbageCollection();

	UPROPERTY(BlueprintAssignable, Transient, Category = "Biome")
	FBiomeTransitionStreamingStateChangedEvent OnTargetBiomeBootLayersStreamingStateChanged;
	UPROPERTY(BlueprintAssignable, Transient, Category = "Biome")
	FBiomeTransitionStreamingStateChangedEvent OnTargetBiomeAllLevelsStreamingStateChanged;

	// Every anchor that has begun play, in that order.
	UPROPERTY(Transient)
	TArray<UBiomeAnchor*> BiomeAnchors;

	UPROPERTY(Config)
	TArray<FTransform> DistantBiomeSpawnBins;
	UPROPERTY(Config)
	int32 StartIndexForVerticalBins = 0;
	// How far apart fallback placements stand when no bin is configured or free.
	UPROPERTY(Config)
	float FallbackBinSpacing = 200000.f;

	// The distant spawn bins biomes are placed in now; an environment frees its bin at shutdown.
	UPROPERTY(Transient)
	TArray<int32> UsedDistantBiomeSpawnBins;

	// Unloads and shutdowns in flight; the forced garbage collection goes on while any are.
	std::atomic<int32> PendingUnloadCount{0};

protected:
	UPROPERTY(Transient)
	UBiomeBootEnvironment* DestinationBootEnvironment = nullptr;

	UPROPERTY(Transient)
	FBiomeTransitionInfo LockedTransition;

	UPROPERTY(Config)
	float UnloadingForceGCInterval = 1.0f;

	UPROPERTY(Transient)
	TMap<UBiomeConfig*, UBiomeBootEnvironment*> BootEnvironmentPreloaders;

	UPROPERTY(Transient)
	ALevelGenBaseActor* BootBiome_Async_LevelGenerator = nullptr;

	UPROPERTY(Transient)
	TMap<UBiomeConfig*, FQueuedBiomeLoadRequest> QueuedLoadRequests;

	UPROPERTY(Transient)
	FBiomeTransitionInfo DelayedEnterRequest;

	UPROPERTY(Transient)
	FBiomeTransitionData ResumeTransitionData;

private:
	UFUNCTION()
	void OnTargetBiomeBootLayersStreamingStateChanged_Internal(UBiomeBootEnvironment* Caller, EStreamingAspect StreamingAspect, EStreamingAspectState OldState,
		EStreamingAspectState NewState);
	UFUNCTION()
	void OnTargetBiomeAllLevelsStreamingStateChanged_Internal(UBiomeBootEnvironment* Caller, EStreamingAspect StreamingAspect, EStreamingAspectState OldState,
		EStreamingAspectState NewState);

	UBiomeManager* GetBiomeManager() const;
	bool IsServer() const;
	bool IsJoinInProgress() const;
	void RetryDelayedEnterBiome();
	// The bin and start-room transform of a new destination; BinIndex may become -1.
	FTransform ChoosePlacement(UBiomeConfig* Config, EBiomeTransitionType Type, FName TransitionId, int32& BinIndex, const FTransform& Transform);
	FTransform ChooseDistantBin(const UBiomeConfig* Config, int32& BinIndex);
	enum class EHostRecord : uint8
	{
		Enter,
		Load,
		Unload,
	};
	// On the host: the game state's record takes Info with a fresh GUID and is sent at once.
	void WriteHostRecord(EHostRecord Record, FBiomeTransitionInfo Info, bool bResetLoadRecord);
	void BindDestinationHandlers(UBiomeBootEnvironment* Environment);
	void UnbindDestinationHandlers(UBiomeBootEnvironment* Environment);
	void OnDestinationUnloaded(UBiomeBootEnvironment* Environment);
	static void SwitchGlobalSublevels(UBiomeBootEnvironment* From, UBiomeBootEnvironment* To);
	void SwitchToDestinationBiome();
	void TeleportPlayersToAnchors(const FBiomeTransitionInfo& Transition);
	void LoadDestinationLevelGenerator(UBiomeBootEnvironment* Environment);
	void OnLevelGeneratorClassLoaded(UBiomeBootEnvironment* Environment);
	void OnDestinationLevelGeneratorBooted(UBiomeBootEnvironment* Environment);
	void OnForcedGarbageCollectionTimer();
	void RunNextTick(TFunction<void(UBiomeTransitionManager&)> Step);

	TSharedPtr<FStreamableHandle> GeneratorClassLoadHandle;
	FTimerHandle ForceGCTimerHandle;
	EBiome TargetBiome = EBiome::NoBiome;
	bool bReportedMissingBins = false;
};
