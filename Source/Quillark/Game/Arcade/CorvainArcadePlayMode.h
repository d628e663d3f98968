#pragma once

#include "CoreMinimal.h"
#include "Game/Arcade/SocialChallengeScoreBonus.h"
#include "Game/Arcade/SocialScoreFilter.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Social/SocialChallengeScore.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "CorvainArcadePlayMode.generated.h"

class UChallengeMilestoneNotificationWidget;
class UCorvainArcadePlayMode;
class UCorvainArcadeManager;
class UCurveFloat;
enum class EBiomeState : uint8;
enum class ESocialChallengeMultiplierAdjustmentMode : uint8;
struct FLevelGenMapRoomInstance;
struct FPlayerStats;
struct FSocialChallengeScoreCache;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSocialChallengeBonusAwarded, const FSocialChallengeScoreInstance&, Bonus);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSocialChallengeMultiplierIncrease, float, Multiplier);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSocialChallengeMultiplierReset, float, Multiplier);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FSocialChallengeBeatMilestone, const FString&, Username, int64, Score, int64, Rank);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FArcadePlayModeScoreSignature, UCorvainArcadePlayMode*, PlayMode, bool, bFinalScore);

/*
 * The rules of one scored run, outered to its manager. While the run's biome is running it
 * rebuilds the run's score data from the local player's statistics, turns it into bonuses
 * through the manager's archetypes (each growth awarded once, at the multiplier then in force)
 * and sums them into the total; it announces other players' scores as the total passes them
 * (CorvainArcadePlayModeMilestones.cpp) and submits the total to the manager's board.
 */
UCLASS(Blueprintable)
class QUILLARK_API UCorvainArcadePlayMode : public UObject
{
	GENERATED_BODY()

public:
	virtual void BeginPlayMode();
	virtual void EndPlayMode();
	// Follows the run into its world: at once outside generated levels, else when the world's
	// biome runs. BeginPlayMode does it after resetting the run; a run that travelled to another
	// world does it again there.
	void BindToWorld();
	virtual void TickPlayMode(float DeltaSeconds);
	virtual void UpdatePlayMode(float DeltaSeconds);
	// Unix seconds, UTC.
	virtual float CalculateTimestamp();
	virtual float CalculateTimeRemaining() { return 0.f; }
	virtual UCorvainArcadeManager* GetOwningManager() const;
	virtual void GetModifiers(TSet<FName>& OutPlayerModifierNames, TSet<FName>& OutEnemyModifierNames) {}
	virtual void BiomeStarted() {}
	virtual void BiomeStopped() {}
	virtual int64 GetActiveScoreId() const { return 0; }
	// A page of the active board arrived while the mode is active.
	virtual void DoScoresUpdated();
	virtual bool IsSuitableBiome(EBiome Biome) const { return Biome != EBiome::NoBiome; }
	virtual bool EnforceSingleSubmission() const { return false; }
	virtual bool UseAdrenalineMultiplier() const { return false; }
	// The adrenaline multiplier, for modes that use it.
	virtual void UpdateMultiplier(float DeltaSeconds);
	virtual void CalculateBonuses(TArray<FSocialChallengeScoreBonus>& OutBonuses, const FSocialChallengeScoreData& Data, bool bFinal);
	// Rooms marked "CantBeExplored" do not count.
	virtual bool CanRoomBeExplored(const FLevelGenMapRoomInstance& Room) const;
	// Added to room indices, so that rooms of several biomes count apart.
	virtual int32 GetRoomKeyOffset() const { return 0; }
	virtual void UpdateScoreData(FSocialChallengeScoreData& Data) {}
	// Sets or adds Count x Value to the raw multiplier within its bounds; the multiplier (through
	// MultiplierCurve + 1 when set) going down or up is announced.
	virtual void AdjustMultiplier(ESocialChallengeMultiplierAdjustmentMode Mode, float Value, int32 Count);

	// Rebuilds the score data, awards the growth of the bonuses and sums the total. After a final
	// calculation only another final one does anything.
	UFUNCTION(BlueprintCallable, Category = "Arcade")
	void CalculateScore(bool bFinalScore);
	UFUNCTION(BlueprintCallable, Category = "Arcade")
	void SubmitScore();
	UFUNCTION(BlueprintCallable, Category = "Arcade")
	void MarkGotToEnd() { bGotToEnd = true; }
	UFUNCTION(BlueprintPure, Category = "Arcade")
	int64 GetCurrentScore() const { return TotalScore; }
	UFUNCTION(BlueprintPure, Category = "Arcade")
	float GetCurrentScoreMultiplier() const { return CurrentMultiplier; }
	UFUNCTION(BlueprintPure, Category = "Arcade")
	FSocialChallengeScoreData GetScoreData() const { return ScoreData; }
	UFUNCTION(BlueprintPure, Category = "Arcade")
	TArray<FSocialChallengeScoreBonus> GetCombinedScoreBonuses() const { return CombinedScoreBonuses; }
	UFUNCTION(BlueprintPure, Category = "Arcade")
	TSet<FName> GetAvailablePlayerModifiers() const { return PlayerModifierNames; }
	UFUNCTION(BlueprintPure, Category = "Arcade")
	TSet<FName> GetAvailableEnemyModifiers() const { return EnemyModifierNames; }
	UFUNCTION(BlueprintPure, Category = "Arcade")
	int64 GetNextMilestoneRank() const;
	UFUNCTION(BlueprintPure, Category = "Arcade")
	int64 GetNextMilestoneScore() const;
	UFUNCTION(BlueprintPure, Category = "Arcade")
	FString GetNextMilestoneUsername() const;

	// Sorts the mode's modifiers into those aimed at the player and those aimed at the enemies;
	// a modifier without a definition counts as the player's.
	void RefreshModifierNames();
	// Some player modifier's definition has the argument with a value other than 0 (a value that
	// is no number counts as 0).
	bool HasPlayerModifierArgument(FName ArgumentName) const;

	// ---- Milestones: other players' scores just above the running total, announced as it
	// passes them; the friends board first, then (when allowed) the global board a window at a time.
	void UpdateMilestones();
	void CheckMilestones();
	void RequestMilestoneScores();

	bool IsPlayModeActive() const { return bPlayModeActive; }
	bool IsPlayModeEnded() const { return bPlayModeEnded; }
	bool IsFinalScoreCalculated() const { return bFinalScoreCalculated; }
	float GetRawMultiplier() const { return RawMultiplier; }
	const TArray<FSocialChallengeScoreInstance>& GetScoreInstances() const { return ScoreInstances; }
	ESocialScoreFilter GetMilestoneFilter() const { return MilestoneFilter; }
	int64 GetMilestoneWindowRank() const { return MilestoneWindowRank; }
	bool IsSearchingMilestones() const { return bSearchingMilestones; }
	bool AreMilestonesExhausted() const { return bMilestonesExhausted; }

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Arcade")
	UCurveFloat* MultiplierCurve = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Arcade")
	float MinMultiplier = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Arcade")
	float MaxMultiplier = 99.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Arcade")
	float MultiplierScale = 2.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Arcade")
	TSubclassOf<UChallengeMilestoneNotificationWidget> MilestoneNotification;

	UPROPERTY(BlueprintAssignable, Category = "Arcade")
	FSocialChallengeBonusAwarded OnBonusAwarded;
	UPROPERTY(BlueprintAssignable, Category = "Arcade")
	FSocialChallengeMultiplierIncrease OnMultiplierIncrease;
	UPROPERTY(BlueprintAssignable, Category = "Arcade")
	FSocialChallengeMultiplierReset OnMultiplierReset;
	UPROPERTY(BlueprintAssignable, Category = "Arcade")
	FSocialChallengeBeatMilestone OnChallengeBeatMilestone;
	UPROPERTY(BlueprintAssignable, Category = "Arcade")
	FArcadePlayModeScoreSignature OnScoreCalculated;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Arcade")
	float TimeElapsed = 0.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Arcade")
	int64 TotalScore = 0;
	UPROPERTY(Transient)
	TArray<FSocialChallengeScoreBonus> PreviousScoreBonuses;
	UPROPERTY(Transient)
	TArray<FSocialChallengeScoreInstance> ScoreInstances;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Arcade")
	TArray<FSocialChallengeScoreBonus> CombinedScoreBonuses;
	UPROPERTY(Transient)
	TSet<FName> PlayerModifierNames;
	UPROPERTY(Transient)
	TSet<FName> EnemyModifierNames;
	// The pending milestones, best rank first: the last one is next.
	UPROPERTY(Transient)
	TArray<FSocialChallengeScore> MilestoneScores;

protected:
	UFUNCTION()
	void HandleBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);

	// Sets the multiplier and announces a drop or a rise.
	void SetCurrentMultiplier(float Multiplier);
	void CollectRooms(const FPlayerStats& Stats);
	void FillScoreData(const FPlayerStats& Stats);
	void UpdateFinish();
	void AwardBonuses(const TArray<FSocialChallengeScoreBonus>& Bonuses);
	void CombineBonuses();
	void SumTotalScore();
	// Milestone steps: the search for the player's place on the global board, then the list.
	bool SearchMilestones(const FSocialChallengeScoreCache& Board);
	void BuildMilestones(const FSocialChallengeScoreCache& Board);
	void AnnounceMilestone(const FSocialChallengeScore& Milestone);
	const FSocialChallengeScoreCache* GetMilestoneBoard() const;

	float RawMultiplier = 0.f;
	float CurrentMultiplier = 1.f;
	bool bGotToEnd = false;
	bool bFinalScoreCalculated = false;
	FSocialChallengeScoreData ScoreData;
	TSet<int32> ExplorableRoomKeys;
	TSet<int32> ExploredRoomKeys;
	TSet<int32> ClearedRoomKeys;
	TMap<int32, int32> NoDamageRoomKeys;
	bool bPlayModeActive = false;
	ESocialScoreFilter MilestoneFilter = ESocialScoreFilter::Friends;
	int64 MilestoneWindowRank = -1;
	bool bSearchingMilestones = false;
	bool bMilestonesExhausted = false;
	bool bPlayModeEnded = false;

private:
	bool bBoundToBiome = false;
	// Per-calculation scratch, kept so that a calculation allocates nothing once it is full.
	TArray<FSocialChallengeScoreBonus> BonusScratch;
};
