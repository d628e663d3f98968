#pragma once

#include "CoreMinimal.h"
#include "Game/Social/ActivitiesData.h"
#include "Game/Social/Activity.h"
#include "Interfaces/OnlineGameActivityInterface.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "ActivitiesManager.generated.h"

class APawn;
class APlayerWeapon;
class UBiomeManager;
class UCinematicManagerComponent;
class UCorvainSaveGame;
class USocialChallengeGameMode;
class USocialChallengeManager;
struct FActivityCondition;
struct FActivitySubTask;
enum class EBiome : uint8;
enum class EBiomeState : uint8;

/*
 * The platform activities and the trophies; one per game instance. Activities are data-defined
 * goals (UActivity subclasses listed in ActivitiesClass) whose conditions read the save game.
 * Once every MaxUpdateTime seconds the open ones are tested again; their status is kept in the
 * save game's ActivitiesData and mirrored to the default online subsystem's game-activity
 * interface when the platform has one (every platform call is skipped without it). Trophies are
 * recorded in the save game's AchievementsCompletion and written to the achievements interface.
 * Saved records are outside input: they are bounded when read, and only names the activity
 * objects know reach the platform. Game thread only.
 */
UCLASS(Blueprintable, Config = Game)
class QUILLARK_API UActivitiesManager : public UObject
{
	GENERATED_BODY()

public:
	UActivitiesManager();

	// ---- Life cycle (the game instance's calls).
	virtual void Initialize();
	virtual void InitializeGameManagers();
	virtual void InitializePostGameState();
	virtual void Update(float DeltaSeconds);
	virtual void BeginDestroy() override;
	bool IsInitialized() const { return bInitialized; }

	// ---- Status: each writes the save record, then tells the platform.
	void StartActivity(FName ActivityId);
	void EndActivity(FName ActivityId, EActivityOutcome Outcome);
	void StartTask(FName ActivityId, FName TaskId);
	void EndTask(FName ActivityId, FName TaskId, EActivityOutcome Outcome);
	void SetActivityAvailability(FName ActivityId, bool bAvailable);
	void SetTaskAvailability(FName ActivityId, FName TaskId, bool bAvailable);
	// On the saved record; false without one.
	bool IsActivityAvailable(FName ActivityId) const;
	bool IsActivityStarted(FName ActivityId) const;
	bool IsActivityCompleted(FName ActivityId) const;
	bool IsTaskCompleted(FName ActivityId, FName TaskId) const;
	// The runtime status of the first object with the id: Started or Completed.
	UFUNCTION(BlueprintCallable, Category = "Activities")
	bool HasActivityStarted(FName ActivityID) const;

	// ---- Trophies.
	// Records a trophy in the context's save game; the last one of both lists adds "AllTrophies".
	UFUNCTION(BlueprintCallable, Category = "Activities", meta = (WorldContext = "WorldContextObject"))
	static void AchievementUnlocked(const UObject* WorldContextObject, FName TrophyID);
	// Writes the trophy to the platform at 100, then records it.
	void OnAchievementCompleted(FName TrophyID);
	UFUNCTION(BlueprintCallable, Category = "Activities")
	bool IsTrophyUnlocked(FName TrophyID) const;
	UFUNCTION(BlueprintCallable, Category = "Activities")
	bool IsTrophyHidden(FName TrophyID) const;
	UFUNCTION(BlueprintPure, Category = "Activities")
	static FName GetStatForTrophy(FName TrophyID);
	// False exactly when this call marked the trophy (or activity) newly seen.
	UFUNCTION(BlueprintCallable, Category = "Activities")
	bool SeenTrophy(FName TrophyID);
	UFUNCTION(BlueprintCallable, Category = "Activities")
	bool SeenActivity(FName ActivityID);
	void SeenActivitiesTrophy(FName ActivityID);
	UFUNCTION(BlueprintCallable, Category = "Activities")
	bool NewActivityOrTrophy() const;
	UFUNCTION(BlueprintCallable, Category = "Activities")
	void DebugUnlockAllTrophies();
	UFUNCTION(BlueprintCallable, Category = "Activities")
	void ToggleTrophyStatus(FName TrophyID) {}

	// ---- Progress (runtime flags of the activity objects; 0 when nothing is counted).
	UFUNCTION(BlueprintCallable, Category = "Activities")
	float GetActivityCompletionPercentage(FName ActivityID) const;
	UFUNCTION(BlueprintCallable, Category = "Activities")
	bool GetActivityConditionCompletion(FName ActivityID, FName TaskID) const;
	UFUNCTION(BlueprintCallable, Category = "Activities")
	void GetActivitySubTaskCount(FName ActivityID, FName TaskID, int32& CompletedCount, int32& TotalCount) const;
	UFUNCTION(BlueprintCallable, Category = "Activities")
	float GetActivitySubTaskPercentage(FName ActivityID, FName TaskID) const;
	UFUNCTION(BlueprintCallable, Category = "Activities")
	float GetWeaponTraitCompletionPercentage(FName WeaponID, FName TraitName) const;
	UFUNCTION(BlueprintCallable, Category = "Activities")
	float GetWeaponMasteryCompletionPercentage(FName WeaponID, const TArray<FName>& TraitNames) const;
	UFUNCTION(BlueprintPure, Category = "Activities")
	bool HasDiscoveredWeaponTrait(FName WeaponID, FName TraitName) const;
	static float CalculateCompletionPercentage(float A, float B);

	// ---- Launch intents: a platform request to start an activity (only the daily challenge).
	// True only when it started a challenge; an intent the game is not ready for is cached.
	UFUNCTION()
	bool ActivityIntentRecieved(const FString& ActivityId);
	void CheckCachedIntents();
	const TArray<FString>& GetCachedIntents() const { return CachedIntentActivities; }
	// More are dropped: each deferral binds a handler, and a platform may repeat its request.
	static constexpr int32 MaxCachedIntents = 16;

	// ---- Debug page and dumps.
	UFUNCTION()
	void DoImgui();
	// The distinct flag and statistic names the conditions use, in fast name order.
	void DumpFlagsAndThingStats(TArray<FName>& OutFlags, TArray<FName>& OutStats) const;
	void DumpFlagsAndThingStats() const;
	// "<id> <status>" for each activity, then "  <task> done|open" for each of its tasks.
	TArray<FString> DescribeActivities() const;

	const TArray<UActivity*>& GetActivities() const { return Activities; }
	// The trophies reported this session, oldest first (what recorded them, for developers).
	const TArray<FName>& GetUnlockedAchievements() const { return UnlockedAchievements; }
	const TArray<FName>& GetBaseGameTrophyIDs() const { return BaseGameTrophyIDs; }
	const TArray<FName>& GetExpansionTrophyIDs() const { return ExpansionTrophyIDs; }

	// The game instance that owns the manager (what its look-ups start from), else the manager.
	const UObject* GetContext() const;
	UCorvainSaveGame* GetSaveGame() const;
	// The counter of a thing for the conditions: from the evaluation's index while it runs.
	int32 GetThingStatsCountForConditions(FName ThingName) const;

	// Bounds of a saved record (it comes from a file the user can edit).
	static constexpr int32 MaxSavedTasks = 256;
	static constexpr int32 MaxSavedNameBytes = 128;
	static bool IsStorableName(FName Name);

protected:
	// ---- Set-up and the platform bridge.
	void SetupActivity(UActivity* Activity);
	void ResetAndSetupActivities();
	void HandleActivityOnReset(FName ActivityId, const FActivityData& Data);
	void StartActivityImpl(FName Id);
	void EndActivityImpl(FName Id, EActivityOutcome Outcome);
	void SetActivityAvailabilityImpl(FName Id, bool bAvailable);
	void ResumeActivityImpl(FName ActivityId, const FActivityData& Data);

	// ---- Deferral handlers, bound by name.
	UFUNCTION()
	void BiomeLoaded(EBiome Biome, EBiomeState NewBiomeState);
	UFUNCTION()
	void CinematicFinished(UCinematicManagerComponent* CinematicManager);
	UFUNCTION()
	void ConnectionFinished();
	UFUNCTION()
	void ChallengeStatesUpdated(USocialChallengeManager* ChallengeManager);
	UFUNCTION()
	void ChallengeModeStarted(USocialChallengeGameMode* GameMode);

	// ---- Gameplay hooks.
	UFUNCTION()
	void OnPlayerPossessed(APawn* Pawn);
	UFUNCTION()
	void OnPlayerUnpossessed(APawn* Pawn);
	UFUNCTION()
	void BiomeChanged(EBiome NewBiome) {}
	UFUNCTION()
	void WeaponChanged(APlayerWeapon* NewMainWeapon, APlayerWeapon* OldMainWeapon) {}

	void DoImguiActivity(const UActivity& Activity);
	void DoImguiConditions(const TArray<FActivityCondition>& Conditions, bool bNested);

public:
	UPROPERTY(EditDefaultsOnly, Config, Category = "Activities")
	float MaxUpdateTime = 1.0f;

	UPROPERTY(EditDefaultsOnly, Config, Category = "Activities")
	TArray<TSubclassOf<UActivity>> ActivitiesClass;

	UPROPERTY()
	TArray<UActivity*> Activities;

	UPROPERTY()
	TArray<FName> BiomeMasteryTrophyIDs;

	UPROPERTY()
	TArray<FName> HiddenTrophyIDs;

	UPROPERTY()
	TArray<FString> CachedIntentActivities;

private:
	FActivityData* FindOrAddRecord(FName ActivityId);
	const FActivityData* FindRecord(FName ActivityId) const;
	UActivity* FindActivity(FName ActivityId) const;
	// Whether a task name belongs to the activity's conditions, sub-tasks or sub-conditions.
	static bool NamesTask(const UActivity& Activity, FName TaskId);
	bool IsPlatformTask(FName ActivityId, FName TaskId) const;
	// Unknown statuses read as Unavailable, long task maps are cut, overlong names dropped.
	void SanitizeSavedActivities();
	void EvaluateActivity(UActivity& Activity);
	bool EvaluateStart(UActivity& Activity);
	bool EvaluateCompletion(UActivity& Activity);
	void OpenTask(FName ActivityId, FName TaskId);
	void IndexStatConditions();
	void BuildStatIndex();
	void ReportTrophiesOf(const UActivity& Activity);
	void WriteAchievementToPlatform(FName TrophyID) const;
	// Appends the intent and binds nothing when the cache is full; true when it was cached.
	bool CacheIntent(const FString& ActivityId);
	bool IsCacheFull() const { return CachedIntentActivities.Num() >= MaxCachedIntents; }

	bool bInitialized = false;
	TArray<FName> BaseGameTrophyIDs;
	TArray<FName> ExpansionTrophyIDs;
	FName AllTrophiesID;
	FUniqueNetIdPtr LocalUserId;
	IOnlineGameActivityPtr GameActivityInterface;
	float UpdateAccumulator = 0.f;
	char ImguiSearchText[256] = {};
	TArray<FName> UnlockedAchievements;
	// The Stat names the conditions read, and their counters during one evaluation.
	TMap<FName, int32> StatIndex;
	bool bStatIndexValid = false;
};
