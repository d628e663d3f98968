#pragma once

#include "CoreMinimal.h"
#include "Game/Arcade/CorvainArcadeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Social/SocialChallenge.h"
#include "Game/Social/SocialChallengeGeneratedState.h"
#include "Game/Social/SocialChallengeModeAvailability.h"
#include "Game/Social/SocialChallengeTier.h"
#include "Math/LinearColor.h"
#include "Misc/DateTime.h"
#include "UObject/SoftObjectPtr.h"
#include "SocialChallengeManager.generated.h"

class APlayerCharacter;
class USocialChallengeManager;
class UCorvainTutorialWidget;
class USocialChallengeGameMode;
enum class EBiomeState : uint8;
struct FStreamableHandle;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FSocialChallengeAvailabilitySignature, USocialChallengeManager*, Manager, ESocialChallengeModeAvailability, Availability);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSocialChallengeDataRefreshedSignature, USocialChallengeManager*, Manager);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FSocialChallengeScoresUpdatedSignature, USocialChallengeManager*, Manager, int64, Id, FSocialChallengeScoreCache, Scores, ESocialScoreFilter, Filter);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FSocialChallengeScoreSubmittedSignature, USocialChallengeManager*, Manager, int64, Id, int64, Rank);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FSocialChallengeScoreSubmissionFailedSignature, USocialChallengeManager*, Manager, int64, Id);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSocialChallengeModeSignature, USocialChallengeGameMode*, GameMode);

/*
 * The daily challenges, owned by the social manager. The calendar publishes six challenges a UTC
 * day (one per tier) with a seed shared by the day; the manager turns each into a generated state
 * (name, biome, modifiers, loadout) by a procedure seeded from that seed alone, so every machine
 * sees the same challenge. It reads the player's tier from the save game, starts a challenge run
 * (SocialChallengeManagerRun.cpp), keeps the player's scores of the boards
 * (SocialChallengeManagerScores.cpp) and draws its debug window (SocialChallengeManagerDebug.cpp).
 */
UCLASS(Blueprintable, Config = Game)
class QUILLARK_API USocialChallengeManager : public UCorvainArcadeManager
{
	GENERATED_BODY()

public:
	USocialChallengeManager();

	virtual void BeginDestroy() override;

	// ---- Arcade manager overrides.
	virtual void Initialize() override;
	virtual UCorvainArcadePlayMode* GetPlayMode() const override;
	virtual int32 GetMaxHistoricalData() const override { return 3; }
	virtual bool CanGetScore() override { return bHasStateInformation; }
	virtual void NotifyRankingsRefreshed() override;
	virtual void NotifyScoreSubmitted(int64 Id, int64 Rank) override;
	virtual void NotifyScoresUpdated(int64 Id, const FSocialChallengeScoreCache& Cache, ESocialScoreFilter Filter) override;
	virtual void NotifyScoreSubmissionFailed(int64 Id) override;
	virtual void PostRecordScoreSubmission(int64 Id, const FSocialChallengeScore& Score) override;
	virtual void RecordScoreSubmission(int64 Id, const FSocialChallengeScore& Score) override;
	virtual FSocialFuture<FSocialSubmittedChallengeScore> SubmitScoreImpl(int64 Id, int64 Score, const FSocialChallengeScoreData& Data) override;
	virtual FSocialFuture<FSocialFriendChallengeScores> RequestFriendScoresImpl(int64 Id) override;
	virtual FSocialFuture<FSocialPlayerChallengeScore> RequestPlayerScoreImpl(int64 Id) override;
	virtual FSocialFuture<FSocialChallengeScoresInRange> RequestScoresInRangeImpl(int64 Id, int64 Start, int64 Count) override;
	virtual FSocialChallengeSubmission* GetScoreSubmission(int64 Id) override;
	virtual void GetActiveIds(int32 DayOffset, TArray<int64>& OutIds) const override;
	virtual void RemoveScoreSubmission(int64 Id) override;

	// ---- Calendar and states.
	// The states of the day DayOffset days before the refresh day.
	UFUNCTION(BlueprintCallable, Category = "Challenge")
	TArray<FSocialChallengeGeneratedState> GetActiveChallenges(int32 DayOffset);
	// The day's state of the tier, else the day's first, else the "Invalid" state.
	UFUNCTION(BlueprintCallable, Category = "Challenge")
	FSocialChallengeGeneratedState GetActiveChallengeForTier(int32 Tier, int32 DayOffset);
	UFUNCTION(BlueprintCallable, Category = "Challenge")
	FSocialChallengeGeneratedState GetActiveChallengeForPlayerTier(int32 DayOffset);
	UFUNCTION(BlueprintCallable, Category = "Challenge")
	FDateTime GetActiveChallengeStartTime(int32 DayOffset);
	UFUNCTION(BlueprintCallable, Category = "Challenge")
	FString GetChallengeTimeRemaining(const FSocialChallengeGeneratedState& State);
	UFUNCTION(BlueprintCallable, Category = "Challenge")
	bool GetPlayerChallengeScore(const FSocialChallengeGeneratedState& State, FSocialChallengeScore& Score);
	// The highest tier index whose requirements, and all below it, the save game meets; -1 when
	// tier 0's are unmet (or the ladder is empty).
	UFUNCTION(BlueprintCallable, Category = "Challenge")
	int32 GetPlayerChallengeTier();
	UFUNCTION(BlueprintPure, Category = "Challenge")
	int32 GetTierCount() const { return Tiers.Num(); }
	UFUNCTION(BlueprintCallable, Category = "Challenge")
	ESocialChallengeModeAvailability GetChallengeModeAvailability();
	UFUNCTION(BlueprintCallable, Category = "Challenge")
	bool IsChallengeModeAvailable() { return GetChallengeModeAvailability() == ESocialChallengeModeAvailability::Available; }
	// A challenge run is on, or levels are generated as for one.
	UFUNCTION(BlueprintPure, Category = "Challenge")
	bool IsChallengeModeActive() const { return ChallengeGameModeInstance != nullptr || bOfflineChallengeMode; }
	UFUNCTION(BlueprintPure, Category = "Challenge")
	USocialChallengeGameMode* GetActiveChallengeGameMode() const { return ChallengeGameModeInstance; }
	UFUNCTION(BlueprintPure, Category = "Challenge")
	bool HasRetrievedStateInformation() const { return bHasStateInformation; }
	UFUNCTION(BlueprintCallable, Category = "Challenge")
	bool HasCompletedTodaysChallenge();
	UFUNCTION(BlueprintCallable, Category = "Challenge")
	bool HasStartedChallengeId(const FSocialChallengeGeneratedState& State);

	// ---- Runs (SocialChallengeManagerRun.cpp).
	// Records the id as started; with the fade, starts 0.5 s after a 0.3 s fade-out (a second
	// fading start meanwhile is ignored), else loads the play mode class and starts.
	UFUNCTION(BlueprintCallable, Category = "Challenge")
	void StartChallenge(const FSocialChallengeGeneratedState& Challenge, bool bDoScreenFade);
	// True after a run ended with a return to the previous level; bConsume clears it.
	UFUNCTION(BlueprintCallable, Category = "Challenge")
	bool IsReturningFromChallenge(bool bConsume);
	// Ends the running challenge: the play mode's end, then travel back when bLoadLevel.
	void ReturnFromChallenge(bool bLoadLevel, bool bDoScreenFade);
	// Ends the running challenge without travel (leaving the map, joining a session, the biome
	// stopping, the manager going away).
	void AbortChallenge();

	UFUNCTION(BlueprintCallable, Category = "Challenge")
	void MarkBiomeEntered(EBiome Biome);
	UFUNCTION(BlueprintCallable, Category = "Challenge")
	void MarkBiomeCompleted(EBiome Biome);
	UFUNCTION(BlueprintCallable, Category = "Challenge")
	void RequestRefresh() { RefreshChallengeStates(); }

	// ---- Developer commands (also the cheat manager's and the debug window's).
	UFUNCTION(BlueprintCallable, Category = "Challenge|Debug")
	void DEBUG_CycleTier();
	// Tiers beyond the ladder are clamped to its last.
	UFUNCTION(BlueprintCallable, Category = "Challenge|Debug")
	void DEBUG_SetTier(int32 Tier);
	UFUNCTION(BlueprintCallable, Category = "Challenge|Debug")
	void DEBUG_Randomize();
	UFUNCTION(BlueprintCallable, Category = "Challenge|Debug")
	void DEBUG_ResetCompletion();

	// ---- Native.
	void InitializePostGameState();
	// The challenge steps of a frame, from the social manager's tick: the day roll-over, the
	// started list, the tier notice, the availability and the count-downs. The arcade system
	// component ticks the base's Tick (the play mode) while a run is on.
	virtual void TickChallenges(float DeltaSeconds);
	// Name, modifiers, loadout and biome of a challenge; equal inputs and content give equal states.
	FSocialChallengeGeneratedState GenerateStateFromSeed(uint32 Seed, int32 Tier, double Timestamp);
	bool GetChallenge(int64 Id, FSocialChallengeGeneratedState& OutState) const;
	void SubmitChallengeScore(int64 ChallengeId, int64 Score, const FSocialChallengeScoreData& Data) { SubmitScore(ChallengeId, Score, Data); }
	void RequestChallengeScores(int64 ChallengeId, int32 Start, int32 Count, ESocialScoreFilter Filter) { RequestScores(ChallengeId, Start, Count, Filter); }
	const FSocialChallengeScoreCache* GetChallengeScores(int64 ChallengeId, ESocialScoreFilter Filter) { return GetScores(ChallengeId, Filter); }
	void DoImgui();
	void StartChallengeCallback(const FSocialChallengeGeneratedState& State);

	// Levels are generated as for a challenge (the offline level generation).
	void SetForcedChallengeMode(bool bForced) { bOfflineChallengeMode = bForced; }
	const TArray<FSocialChallenge>& GetChallengeRecords() const { return ChallengeRecords; }
	double GetStateTimestamp() const { return StateTimestamp; }
	bool IsStartPending() const { return StartDelay > 0.f; }
	bool IsFadeInPending() const { return bFadeInPending; }
	float GetFadeInDelay() const { return FadeInDelay; }
	bool IsTierUnlockPending() const { return bTierUnlockPending; }
	const FString& GetReturnLevelName() const { return ReturnLevelName; }
	EBiome GetReturnBiome() const { return ReturnBiome; }

	// The name of the save-game flag that keeps the challenge's loadout off the player.
	static const FName StartingWeaponDisabledFlag;

	// ---- Content events.
	UFUNCTION(BlueprintImplementableEvent, Category = "Challenge")
	void InitAssets();
	UFUNCTION(BlueprintImplementableEvent, Category = "Challenge")
	FSocialChallengeGeneratedLoadoutState GenerateLoadout(int32 Seed);
	UFUNCTION(BlueprintImplementableEvent, Category = "Challenge")
	void ApplyLoadout(const FSocialChallengeGeneratedLoadoutState& Loadout, APlayerCharacter* Player);
	UFUNCTION(BlueprintImplementableEvent, Category = "Challenge")
	void EnterChallengeBiome(EBiome TargetBiome);
	UFUNCTION(BlueprintImplementableEvent, Category = "Challenge")
	void LeaveChallengeBiome(EBiome TargetBiome);

	UPROPERTY(BlueprintAssignable, Category = "Challenge")
	FSocialChallengeAvailabilitySignature OnChallengeModeAvailabilityChanged;
	UPROPERTY(BlueprintAssignable, Category = "Challenge")
	FSocialChallengeDataRefreshedSignature OnChallengeDataRefreshed;
	UPROPERTY(BlueprintAssignable, Category = "Challenge")
	FSocialChallengeScoresUpdatedSignature OnChallengeScoresUpdated;
	UPROPERTY(BlueprintAssignable, Category = "Challenge")
	FSocialChallengeScoreSubmittedSignature OnChallengeScoreSubmitted;
	UPROPERTY(BlueprintAssignable, Category = "Challenge")
	FSocialChallengeScoreSubmissionFailedSignature OnChallengeScoreSubmissionFailed;
	UPROPERTY(BlueprintAssignable, Category = "Challenge")
	FSocialChallengeModeSignature OnChallengeModeBegin;
	UPROPERTY(BlueprintAssignable, Category = "Challenge")
	FSocialChallengeModeSignature OnChallengeModeEnd;

	UPROPERTY(EditAnywhere, Config, Category = "Challenge")
	TSoftClassPtr<USocialChallengeGameMode> ChallengeGameMode;
	UPROPERTY(EditAnywhere, Config, Category = "Challenge")
	TSoftClassPtr<UCorvainTutorialWidget> ChallengeTierUnlockWidget;
	UPROPERTY(EditAnywhere, Config, Category = "Challenge")
	TArray<FString> AllowTierUnlockNotificationsRooms;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Challenge")
	TArray<FSocialChallengeTier> Tiers;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Challenge")
	int32 ClarityForCompletion = 2;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Challenge")
	FLinearColor FadeColor;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Challenge")
	USocialChallengeGameMode* ChallengeGameModeInstance = nullptr;

	int64 DebugScoreboardId = 0;
	int32 DebugDayOffset = 0;
	int32 DebugSeedOffset = 0;

protected:
	UFUNCTION()
	void OnConnected();
	UFUNCTION()
	void OnDisconnected();
	UFUNCTION()
	void OnBiomeChanged(EBiome NewBiome);
	UFUNCTION()
	void OnBiomeStateChanged(EBiome NewBiome, EBiomeState NewBiomeState);
	UFUNCTION(BlueprintCallable, Category = "Challenge")
	void BiomeHasChanged(EBiome OldBiome, EBiome NewBiome);

	void RefreshChallengeStates();
	void ClearStates();

private:
	// Tick's steps.
	void CheckDayRollOver();
	void PruneStartedChallenges();
	void UpdateTierUnlockNotification(float DeltaSeconds);
	bool PassesTierNotificationRoomTest() const;
	void UpdateAvailability();
	void UpdateCountdowns(float DeltaSeconds);
	// The run's end, with or without travel: the manager leaves the arcade system, the play mode
	// ends (restoring the profile) and the end is announced.
	void EndRun();
	// A start 0.5 s after a fade-out, unless one is counting already.
	void BeginFadingStart(const FSocialChallengeGeneratedState& Challenge);
	// The fade-out before a delayed start or return.
	void FadeOut();
	bool IsFastBoot() const;
	// The tier entry that a challenge tier draws from: the tier modulo the ladder, never negative.
	const FSocialChallengeTier* GetTierEntry(int32 Tier) const;
	bool IsTierReached(const class UCorvainSaveGame& SaveGame, const FSocialChallengeTier& Tier) const;
	void PickModifiers(FRandomStream& Stream, FSocialChallengeGeneratedState& OutState) const;
	// The name "T<tier>C<day>", days counted from the first challenge day.
	FString MakeChallengeName(int32 Tier, double Timestamp) const;
	// The debug window's parts.
	void DrawTierState();
	void DrawActiveChallenges(bool bMayStart);
	void DrawScoreboard();
	void InsertProvisionalScore(int64 Id);
	void PushFakeScore(int64 Id);

	bool bOfflineChallengeMode = false;
	TArray<FSocialChallenge> ChallengeRecords;
	TMap<int64, FSocialChallengeGeneratedState> ChallengeStates;
	double StateTimestamp = 0.0;
	TSharedPtr<FStreamableHandle> GameModeLoadHandle;
	ESocialChallengeModeAvailability LastAvailability = ESocialChallengeModeAvailability::NotUnlocked;
	bool bFadeInPending = false;
	float StartDelay = 0.f;
	float FadeInDelay = 0.f;
	float ReturnDelay = 0.f;
	bool bReturningFromChallenge = false;
	FSocialChallengeGeneratedState PendingChallenge;
	bool bTierUnlockPending = false;
	bool bHasStateInformation = false;
	int32 LastPlayerTier = -1;
	float TierUnlockCountdown = 0.f;
	EBiome LastBiome = EBiome::NoBiome;
	FString ReturnLevelName;
	FString ReturnOptions;
	EBiome ReturnBiome = EBiome::NoBiome;
};
