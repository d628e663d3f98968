#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Delegates/IDelegateInstance.h"
#include "Engine/LatentActionManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/SuspendAndResume/ResumePointCreationResult.h"
#include "Game/SuspendAndResume/SuspendDataJournal.h"
#include "SuspendAndResume.generated.h"

class APawn;
class APlayerCharacter;
class APlayerState;
class UCorvainGameInstance;
class USusResSaveGame;
class USusResValidSaveGame;
struct FCorvainDamageEvent;
struct FPlayerStateSaveData;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FResumeFromSuspendCompletedDelegate);

// Which automatic resume points are made.
namespace ESuspendAutoSaveMode
{
	constexpr uint8 None = 0;
	// Every change of a player's room makes one.
	constexpr uint8 OnPlayerRoomChanged = 1;
	// Kept and queryable; nothing is attached to them.
	constexpr uint8 OnWentToBackground = 2;
	constexpr uint8 OnWentToSuspend = 4;
}

/**
 * Resume points of a run: whether one may be made now, making it, keeping it honest when the
 * application leaves the foreground, and resuming it in a later process. A default subobject of
 * the game instance that lives for the whole process; game thread only.
 *
 * A point is two save parts: the payload ("susres") and a small marker ("susresvalid") that says
 * whether the payload may be resumed. The marker is written on its own, at once, when the point
 * is invalidated, so a process killed in the background never resumes a stale point.
 */
UCLASS()
class QUILLARK_API USuspendAndResume : public UObject
{
	GENERATED_BODY()

public:
	// The game instance's suspend-and-resume service, or null.
	static USuspendAndResume* Get(const UObject* WorldContextObject);
	static bool IsResumingRestorePoint(const UObject* WorldContextObject);
	// Suspend data is being written: room captures then include actors kept for resume points only.
	static bool IsSavingSuspendData(const UObject* WorldContextObject);

	// Once, by the game instance at start: the auto-save mode, the application events and the
	// bindings to whatever of the run exists already.
	void Initialize();
	// Binds to the run's managers and local controllers of a world that began play.
	void BindToWorld(UWorld* World);
	// The process was started to continue its stored run ("-ResumeRun", what the menu's continue
	// does): the first world that begins play resumes it.
	void StartResumeRunIfAsked(UWorld& World);
	virtual void BeginDestroy() override;

	// ---- Resume points.
	UFUNCTION(BlueprintPure, Category = "SuspendAndResume")
	FResumePointCreationResult CanResumePointBeCreated() const;
	virtual FResumePointCreationResult CreateResumePoint();
	UFUNCTION()
	void SaveSuspendData();
	// Forgets the suspended run: both parts reset (and raise their reset events).
	UFUNCTION(BlueprintCallable, Category = "SuspendAndResume")
	void ClearSuspendData();
	// Whether the loaded point may be resumed; a point that may not is cleared, with one line.
	UFUNCTION(BlueprintCallable, Category = "SuspendAndResume")
	bool ValidateResumePointIntegrity();
	UFUNCTION(BlueprintPure, Category = "SuspendAndResume")
	bool CanResumeWithInitialPayload() const;
	// The marker is valid, was written in this version and names the payload that was loaded.
	bool IsSuspendDataUsable() const;
	// One line of what a payload holds: layout, seed, rooms, entries, the rooms' check value and
	// the safe location.
	static FString DescribePayload(const USusResSaveGame& Payload);
	// What the start found wrong with the point on disk; the next integrity test refuses it.
	void NoteLoadFault(const FString& Fault);

	UFUNCTION(BlueprintCallable, Category = "SuspendAndResume")
	void BlockSaving(bool Value) { bSavingBlocked = Value; }
	// A block held by Holder (a player's pawn) in Source (a save-blocking volume): saving stays
	// blocked while any pair is held, each counted once; a pair whose volume or pawn is gone stops
	// counting.
	void AddSavingBlock(const UObject* Source, const UObject* Holder);
	void RemoveSavingBlock(const UObject* Source, const UObject* Holder);
	// BlockSaving's flag or any live block.
	bool IsSavingBlocked() const;
	UFUNCTION(BlueprintCallable, Category = "SuspendAndResume")
	void SetQuitWithSuspendAllowed(bool bAllowed) { bQuitWithSuspendAllowed = bAllowed; }
	UFUNCTION(BlueprintCallable, Category = "SuspendAndResume")
	void PCQuitWithSuspendAllowed(bool bAllowed);

	UFUNCTION(BlueprintCallable, Category = "SuspendAndResume")
	void SetAutoSaveMode(uint8 AutoSaveMode);
	UFUNCTION(BlueprintPure, Category = "SuspendAndResume")
	uint8 GetAutoSaveMode() const { return CurrentAutoSaveMode; }
	bool IsAutoSaveModeFlagActive(uint8 Flag) const { return (CurrentAutoSaveMode & Flag) == Flag; }

	// ---- The save writer's questions.
	// Whether the main and "susres" parts must wait: a valid point exists that cannot be renewed now.
	virtual bool ShouldPostponeSaving() const;
	// Whether a resume point is to be made before those parts are written.
	virtual bool ShouldCreateResumePointDuringSaving() const;
	FSuspendDataJournal& GetJournal() { return Journal; }
	const FSuspendDataJournal& GetJournal() const { return Journal; }

	// ---- Crash protection: the application leaving and returning.
	void InvalidateSuspendData();
	void TryRevalidateSuspendData();
	void UpdateSystemCallbacks();
	void HandleApplicationWillEnterBackground();
	void HandleApplicationHasEnteredForeground();
	void HandleApplicationWillDeactivate();
	void HandleApplicationHasReactivated();
	bool IsSuspendDataInvalidated() const { return bSuspendDataInvalidated; }

	// ---- Resuming a run: content calls these in the order of its resume flow.
	UFUNCTION(BlueprintCallable, Category = "SuspendAndResume")
	void ResumeStarted();
	UFUNCTION()
	void LoadPlayerSuspendData();
	UFUNCTION()
	void LoadWorldSuspendData();
	UFUNCTION()
	void LoadSuspendData();
	// Latent: moves the player to the saved safe location once the rooms there are shown.
	virtual void TeleportPlayerToSuspendLocation(const FLatentActionInfo& LatentInfo);
	UFUNCTION(BlueprintPure, Category = "SuspendAndResume")
	bool IsBiomeReady() const;
	UFUNCTION(BlueprintCallable, Category = "SuspendAndResume")
	void ResumeCompleted();
	void SetIsResumedCycle(bool bResumed);
	void SetSavingSuspendData(bool bSaving) { bSavingSuspendData = bSaving; }
	// Keeps the progress manager's part of the suspend data.
	void HandleProgressionManagerSave(const UObject* WorldContextObject);
	// The live local player character writes or reads its part of the suspend data; nothing
	// without one.
	void HandlePlayerDataSave(const UObject* WorldContextObject, FPlayerStateSaveData& Data);
	void HandlePlayerDataLoad(const UObject* WorldContextObject, FPlayerStateSaveData& Data);

	UPROPERTY(BlueprintAssignable)
	FResumeFromSuspendCompletedDelegate OnResumeCompleted;

	UPROPERTY(EditAnywhere, Category = "SuspendAndResume")
	uint8 CurrentAutoSaveMode = ESuspendAutoSaveMode::None;

private:
	UFUNCTION()
	void OnPlayerDeath(APlayerCharacter* Character, const FCorvainDamageEvent& DamageEvent);
	UFUNCTION()
	void OnPlayerRoomChanged(APlayerState* PlayerState, int32 OldRoomIndex, int32 NewRoomIndex);
	UFUNCTION()
	void OnRestartGame();
	UFUNCTION()
	void OnBiomeChanged(EBiome NewBiome);
	UFUNCTION()
	void OnMultiplayerStateChanged();
	void OnLocalPlayerPossessed(APawn* Pawn);
	void OnLocalPlayerUnpossessed(APawn* Pawn);

	void AutoSave(uint8 Priority);
	void ConnectAutoSaveMode(bool bConnect);
	void Invalidate();
	void Revalidate();
	// Each source's part of the payload; a missing source leaves its part default.
	void FillPayload(USusResSaveGame& Payload);
	void FillDoorSpecialCases(USusResSaveGame& Payload) const;
	// Why the loaded point may not be resumed, empty when it may.
	FString FindIntegrityFault() const;
	void RefuseResumePoint(const FString& Fault);

	UCorvainGameInstance* GetInstance() const;
	USusResSaveGame* GetPayload() const;
	USusResValidSaveGame* GetMarker() const;
	UWorld* GetRunWorld() const;

	FSuspendDataJournal Journal;
	FString LoadFault;
	bool bResumingRestorePoint = false;
	bool bSavingSuspendData = false;
	bool bQuitWithSuspendAllowed = false;
	bool bSuspendDataInvalidated = false;
	bool bInBackground = false;
	bool bDeactivated = false;
	bool bSavingBlocked = false;
	struct FSavingBlock
	{
		TWeakObjectPtr<const UObject> Source;
		TWeakObjectPtr<const UObject> Holder;
	};
	TArray<FSavingBlock> SavingBlocks;
	FDelegateHandle WillEnterBackgroundHandle;
	FDelegateHandle HasEnteredForegroundHandle;
	FDelegateHandle WillDeactivateHandle;
	FDelegateHandle HasReactivatedHandle;
	TArray<TWeakObjectPtr<class ACorvainPlayerController>> BoundControllers;
	TWeakObjectPtr<UWorld> BoundWorld;
	bool bResumeRunHandled = false;
	UPROPERTY(Transient)
	class UResumeRunDriver* ResumeRunDriver = nullptr;
};
