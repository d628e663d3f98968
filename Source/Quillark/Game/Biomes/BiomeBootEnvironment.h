#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Game/Biomes/BiomeLevelStreamingState.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"
#include "BiomeBootEnvironment.generated.h"

class AActor;
class ALevelGenBaseActor;
class UBiomeBootEnvironment;
class UBiomeConfig;
class UBiomeTransitionManager;
class ULevelStreaming;
class ULevelStreamingDynamic;
class UWorld;
struct FBootLayerConfig;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FStreamingStateChangedEvent, UBiomeBootEnvironment*, Environment, EStreamingAspect, StreamingAspect,
	EStreamingAspectState, OldState, EStreamingAspectState, NewState);

/**
 * The streamed levels of one biome beside its generated rooms: boot layers, transient boot
 * layers (needed until the generator has booted) and global sublevels, all placed at the start
 * room's transform. Two counts drive them: while LoadedCount > 0 every level is asked to load,
 * and while VisibleCount > 0 the levels that start visible are asked to show. The state of the
 * boot-layer group and of the all-levels group is reported per aspect, never jumping between
 * Away and Present without Transitioning in between. Unloads wait UnloadDelay seconds (longer
 * while a runtime landscape of one of the levels is busy) and go for all levels at once.
 * Created and owned by the biome transition manager; game thread.
 */
UCLASS(Config = Game, Transient)
class QUILLARK_API UBiomeBootEnvironment : public UObject
{
	GENERATED_BODY()

public:
	// A new environment; Id < 0 takes the next unique id, and any id advances the counter past it.
	static UBiomeBootEnvironment* Create(
		UBiomeTransitionManager* Manager, UBiomeConfig* Config, const FTransform& Transform, int32 BinIndex, bool bInitiallyHidden, int32 Id = -1);
	void Init(UBiomeTransitionManager* Manager, UBiomeConfig* Config, const FTransform& Transform, int32 BinIndex, int32 Id, bool bInheritGlobalSublevels,
		bool bInInitiallyHidden);

	virtual UWorld* GetWorld() const override;

	void LoadedCount_Increment();
	void LoadedCount_Decrement();
	void LoadedCount_Reset_Internal();
	void VisibleCount_Increment();
	void VisibleCount_Decrement();
	void VisibleCount_Reset() { VisibleCount_Reset_Internal(); }
	void VisibleCount_Reset_Internal();
	int32 GetLoadedCount() const { return LoadedCount; }
	int32 GetVisibleCount() const { return VisibleCount; }

	void ShowGlobalSublevels();
	void HideGlobalSublevels();
	// Takes over Source's global sublevels that this biome's config lists as inheritable.
	void InheritGlobalSublevels(UBiomeBootEnvironment* Source);
	UFUNCTION(BlueprintPure, Category = "Biome")
	bool WillInheritGlobalSublevels() const { return bWillInheritGlobalSublevels; }
	bool IsShowingGlobalSublevels() const { return bShowingGlobalSublevels; }

	// Off: an unload that becomes due runs at once.
	void SetUnloadDelaying(bool bDelaying);
	// Asks every level to unload (after the delay unless forced or delaying is off).
	void RequestUnloadAllLevels(bool bForce);
	bool IsInitiallyHidden() const { return bInitiallyHidden; }
	// Released when the generator has booted: neither group includes them from then on.
	void TransientBootLayers_HideAndUnload_Permanent_Async();

	// Removes every level from the world at once.
	void Shutdown();
	// Unloads first and removes the levels once they are away (at once when they already are).
	// Levels still not away after ForcedShutdownTimeoutSeconds are removed anyway, with one error.
	void Shutdown_Force_Async();
	static constexpr float ForcedShutdownTimeoutSeconds = 30.f;
	bool IsShuttingDown() const { return bShuttingDown; }

	UFUNCTION(BlueprintPure, Category = "Biome")
	EStreamingAspectState GetBootLayersStreamingAspectState(EStreamingAspect Aspect) const;
	EStreamingAspectState GetAllLevelsStreamingAspectState(EStreamingAspect Aspect) const;
	TMap<EStreamingAspect, EStreamingAspectState> GetBootLayersStreamingState() const { return BootLayersStreamingState; }
	TMap<EStreamingAspect, EStreamingAspectState> GetAllLevelsStreamingState() const { return AllLevelsStreamingState; }

	// The first of all levels whose package name contains the text, ignoring case.
	UFUNCTION(BlueprintCallable, Category = "Biome")
	ULevelStreaming* GetBootLayerLevel(const FString& PartOfLevelName) const;
	ULevelStreaming* GetBootLayerLevelWithRef(const TSoftObjectPtr<UWorld>& LevelRef) const;
	UFUNCTION(BlueprintPure, Category = "Biome")
	bool IsActorPartOfBootLayer(const AActor* Actor) const;
	// Boot layers, transient boot layers and global sublevels, in this order.
	TArray<ULevelStreaming*> GetAllLevelStreamings() const;
	const TArray<ULevelStreaming*>& GetBootLayers() const { return BootLayers; }
	const TArray<ULevelStreaming*>& GetTransientBootLayers() const { return BootLayers_Transient; }
	const TArray<ULevelStreaming*>& GetGlobalSublevels() const { return GlobalSublevels; }

	UFUNCTION(BlueprintPure, Category = "Biome")
	FTransform GetStartRoomTransform() const { return StartRoomTransform; }
	UBiomeConfig* GetBiomeConfig() const { return BiomeConfig; }
	TSoftClassPtr<ALevelGenBaseActor> GetLevelGeneratorClass() const { return LevelGeneratorClass; }
	int32 GetDistantBiomeSpawnBinId() const { return DistantBiomeSpawnBinId; }
	int32 GetUniqueBootEnvironmentId() const { return UniqueBootEnvironmentId; }
	bool IsUnloadPending() const;
	bool ShouldBeLoaded() const { return LoadedCount > 0; }
	UFUNCTION(BlueprintPure, Category = "Biome")
	bool ShouldBeLoadedAndVisible() const;

	// The map package a level reference reads: its path and its short name without the world's
	// streaming prefix.
	static FName GetLevelPackageNameToLoad(const UWorld* World, const TSoftObjectPtr<UWorld>& Level, FString* OutPackagePath = nullptr, FString* OutShortName = nullptr);
	// An instance of Level in the world at Transform, neither loaded nor shown yet.
	static ULevelStreamingDynamic* LoadLevelInstance_Deferred(UObject* WorldContext, const TSoftObjectPtr<UWorld>& Level, const FTransform& Transform, int32 Id);
	static void UnregisterLevelInstance(ULevelStreaming* Level);

	UPROPERTY(BlueprintAssignable, Category = "Biome")
	FStreamingStateChangedEvent OnBootLayersStreamingStateChanged;

	UPROPERTY(BlueprintAssignable, Category = "Biome")
	FStreamingStateChangedEvent OnAllLevelsStreamingStateChanged;

protected:
	UPROPERTY(Config)
	float UnloadDelay = 8.0f;

	UPROPERTY(Config)
	float BusyLandscapeUnloadDelay = 5.0f;

	UPROPERTY()
	TArray<ULevelStreaming*> BootLayers;

	UPROPERTY()
	TArray<ULevelStreaming*> BootLayers_Transient;

	UPROPERTY()
	TArray<ULevelStreaming*> GlobalSublevels;

	UPROPERTY()
	TSoftClassPtr<ALevelGenBaseActor> LevelGeneratorClass;

	UPROPERTY()
	FTransform StartRoomTransform = FTransform::Identity;

	UPROPERTY()
	TArray<ULevelStreaming*> InitiallyHiddenLevels;

	UPROPERTY()
	TArray<ULevelStreaming*> UnloadedBootLayers_Transient;

private:
	using FStreamingState = TMap<EStreamingAspect, EStreamingAspectState>;

	static bool CanInheritGlobalSublevels(const UObject* WorldContext, const UBiomeConfig* Config);
	bool IsOperational() const { return BiomeConfig != nullptr && !bShuttingDown; }
	void MakeLevelInstances(const TArray<FBootLayerConfig>& Entries, const TSet<FName>& GameTags, int32 Priority, TArray<ULevelStreaming*>& Out);
	void InstructLoadAllLevels();
	void SetLevelsVisible(const TArray<ULevelStreaming*>& Levels, bool bVisible, bool bSkipInitiallyHidden);
	void ForceGarbageCollectionNextTick();
	void RegisterAllLevelStreamingHooks();
	void UnregisterAllLevelStreamingHooks();
	void RegisterHooks(ULevelStreaming* Level);
	void UnregisterHooks(ULevelStreaming* Level);

	UFUNCTION()
	void UpdateLevelStreamingStates();
	UFUNCTION()
	void Shutdown_Force_Async_ConsiderFinish(UBiomeBootEnvironment* Caller, EStreamingAspect StreamingAspect, EStreamingAspectState OldState, EStreamingAspectState NewState);
	// Ends a forced shutdown once: removes the levels and releases the root.
	void FinishForcedShutdown();
	void OnForcedShutdownTimedOut();
	void ReportGroupState(FStreamingState& Stored, const FStreamingState& Fresh, FStreamingStateChangedEvent& Event);

	FStreamingState GetBootLayersStreamingState_Requery() const;
	FStreamingState GetAllLevelsStreamingState_Requery() const;
	FStreamingState RequeryStreamingState(const ULevelStreaming* Level) const;
	FStreamingState RequeryStreamingState(std::initializer_list<const TArray<ULevelStreaming*>*> Groups) const;
	EStreamingAspectState RequeryStreamingAspectState(EStreamingAspect Aspect, const ULevelStreaming* Level) const;
	EStreamingAspectState RequeryStreamingAspectState_Impl1(EStreamingAspect Aspect, const ULevelStreaming* Level) const;

	UPROPERTY()
	UBiomeConfig* BiomeConfig = nullptr;

	UPROPERTY()
	UBiomeTransitionManager* OwnerTransitionManager = nullptr;

	int32 DistantBiomeSpawnBinId = -1;
	bool bShuttingDown = false;
	bool bShowingGlobalSublevels = false;
	int32 LoadedCount = 0;
	int32 VisibleCount = 0;
	FStreamingState BootLayersStreamingState = {{EStreamingAspect::Load, EStreamingAspectState::Away}, {EStreamingAspect::Visibility, EStreamingAspectState::Away}};
	FStreamingState AllLevelsStreamingState = {{EStreamingAspect::Load, EStreamingAspectState::Away}, {EStreamingAspect::Visibility, EStreamingAspectState::Away}};
	bool bUnloadDelaying = true;
	FTimerHandle UnloadTimerHandle;
	FTimerHandle ForcedShutdownTimerHandle;
	bool bWillInheritGlobalSublevels = false;
	int32 UniqueBootEnvironmentId = 0;
	bool bInitiallyHidden = false;

	static int32 UniqueBootEnvironmentIdCounter;
	static constexpr int32 MaxUniqueBootEnvironmentId = MAX_int32 - 1;
};
