#pragma once

#include "CoreMinimal.h"
#include "Game/Arcade/SocialChallengeScoreCache.h"
#include "Game/Arcade/SocialScoreFilter.h"
#include "Game/Social/SocialChallengeScoreResults.h"
#include "Game/Social/SocialTask.h"
#include "Logging/LogRateLimiter.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "CorvainArcadeManager.generated.h"

class UCorvainArcadeManager;
class UCorvainArcadePlayMode;
class UCorvainArcadeSystemComponent;
class UCorvainSocialManager;
class USocialChallengeScoreBonusArchetype;
struct FSocialChallengeScoreBonus;
struct FSocialChallengeSubmission;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FArcadeScoresUpdatedSignature, UCorvainArcadeManager*, Manager, int64, Id, const FSocialChallengeScoreCache&, Scores, ESocialScoreFilter, Filter);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FArcadeScoresSubmittedSignature, UCorvainArcadeManager*, Manager, int64, Id, int64, Rank);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FArcadeScoreSubmissionFailedSignature, UCorvainArcadeManager*, Manager, int64, Id);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FArcadeRankingsRefreshedSignature, UCorvainArcadeManager*, Manager);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FArcadeManagerSignature, UCorvainArcadeManager*, ArcadeManager);

/*
 * The top of a scored mode: one play mode, the submission of its score to an online board and
 * local caches of that board's pages. A manager lives for the process; it is active while the
 * world's arcade system component holds it (BeginManager/EndManager), and that component ticks
 * it. Boards are named by an int64 id; every online call goes through the social manager, whose
 * futures run the continuations on a later tick.
 *
 * Abstract: the operations below that say so answer nothing here, and every concrete manager
 * overrides them.
 */
UCLASS(Abstract, Blueprintable)
class QUILLARK_API UCorvainArcadeManager : public UObject
{
	GENERATED_BODY()

public:
	// The world of the game instance or social manager that owns this manager.
	virtual UWorld* GetWorld() const override;

	// Takes the game instance's social manager.
	virtual void Initialize();
	// The bonuses of the mode's archetypes for Data: instanced ones always, the others only in
	// the final calculation.
	virtual void CalculateBonuses(TArray<FSocialChallengeScoreBonus>& OutBonuses, const FSocialChallengeScoreData& Data, bool bFinal);
	// Sends the score; a second submission while one is in flight is refused (with a warning):
	// its answer and the first's would race for the one record.
	virtual void SubmitScore(int64 Id, int64 Score, const FSocialChallengeScoreData& Data);
	virtual bool GetSubmittedScore(int64 Id, FSocialChallengeScore& OutScore);
	// The cached board, or null when it was never asked for (this never makes one).
	virtual const FSocialChallengeScoreCache* GetScores(int64 Id, ESocialScoreFilter Filter);
	// Abstract.
	UFUNCTION(BlueprintPure, Category = "Arcade")
	virtual UCorvainArcadePlayMode* GetPlayMode() const { return nullptr; }
	// Days back (0 = today) whose boards a rankings refresh reads.
	UFUNCTION(BlueprintPure, Category = "Arcade")
	virtual int32 GetMaxHistoricalData() const { return 0; }
	virtual bool CanGetScore() { return true; }
	virtual void NotifyRankingsRefreshed();
	virtual void NotifyScoreSubmitted(int64 Id, int64 Rank);
	virtual void NotifyScoresUpdated(int64 Id, const FSocialChallengeScoreCache& Cache, ESocialScoreFilter Filter);
	virtual void NotifyScoreSubmissionFailed(int64 Id);
	virtual void PostRecordScoreSubmission(int64 Id, const FSocialChallengeScore& Score) {}
	// Abstract: keeps the submission record of the board.
	virtual void RecordScoreSubmission(int64 Id, const FSocialChallengeScore& Score) {}
	// Abstract: the board's four online requests; an empty future fails the call at once.
	virtual FSocialFuture<FSocialSubmittedChallengeScore> SubmitScoreImpl(int64 Id, int64 Score, const FSocialChallengeScoreData& Data);
	virtual FSocialFuture<FSocialFriendChallengeScores> RequestFriendScoresImpl(int64 Id);
	virtual FSocialFuture<FSocialPlayerChallengeScore> RequestPlayerScoreImpl(int64 Id);
	virtual FSocialFuture<FSocialChallengeScoresInRange> RequestScoresInRangeImpl(int64 Id, int64 Start, int64 Count);
	// Abstract: the submission record of the board, or null.
	virtual FSocialChallengeSubmission* GetScoreSubmission(int64 Id) { return nullptr; }
	// Abstract: the boards of the day Day back.
	virtual void GetActiveIds(int32 Day, TArray<int64>& OutIds) const {}
	// Abstract.
	virtual void RemoveScoreSubmission(int64 Id) {}
	// The component's tick: the pending refresh once the cooldown has run out, then the play mode.
	virtual void Tick(float DeltaSeconds);
	virtual void ActivateManager();
	virtual void DeactivateManager();

	// Registers on the world's arcade system component (ending another active manager first).
	void BeginManager();
	void EndManager();
	// Registers the running manager again on the world's arcade system component after its run
	// travelled there (the component of the world it began in went with that world); the play mode
	// carries on, bound to the new world. Nothing when the manager is active here or has no play mode.
	void FollowRunToWorld();
	// A page of a board: answered from the cache when it holds it, else asked of the service
	// (the friends board whole, the global one from its first rank not cached).
	void RequestScores(int64 Id, int64 Start, int64 Count, ESocialScoreFilter Filter);

	UFUNCTION(BlueprintPure, Category = "Arcade")
	bool IsManagerActive() const;
	UFUNCTION(BlueprintPure, Category = "Arcade")
	bool IsRefreshingRankings() const { return PendingRankRequests > 0; }
	UFUNCTION(BlueprintPure, Category = "Arcade")
	bool IsRequestingScore() const { return GlobalScoreRequest.IsValid() || FriendScoreRequest.IsValid(); }
	UFUNCTION(BlueprintPure, Category = "Arcade")
	bool IsScoreRequestInProgress() const { return IsRequestingScore(); }
	UFUNCTION(BlueprintPure, Category = "Arcade")
	bool IsSubmittingScore() const { return bSubmittingScore; }
	// Clears the rank pages and reads the player's own row of every active board; during the
	// cooldown after the last one, or while one runs, it is remembered and run by Tick.
	UFUNCTION(BlueprintCallable, Category = "Arcade")
	void RefreshRankings();

	UCorvainArcadeSystemComponent* GetSystemComp() const { return SystemComp; }
	UCorvainSocialManager* GetSocialManager() const { return SocialManager; }
	float GetRefreshCooldown() const { return RefreshCooldown; }
	bool IsRefreshPending() const { return bRefreshPending; }
	// The caches of a filter; any other value gives an empty map that nothing fills.
	TMap<int64, FSocialChallengeScoreCache>& GetScoreMap(ESocialScoreFilter Filter);

	// Cooldown after a refresh's player-score answers.
	static constexpr float RefreshCooldownSeconds = 60.f;
	// Bounds on what a page of the service may put into a cache.
	static constexpr int32 MaxRowsPerPage = 1000;
	static constexpr int64 MaxUnknownBoardRank = 100000;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Arcade")
	TArray<TSubclassOf<USocialChallengeScoreBonusArchetype>> BonusArchetypes;

	UPROPERTY(BlueprintAssignable, Category = "Arcade")
	FArcadeScoresUpdatedSignature OnScoresUpdated;
	UPROPERTY(BlueprintAssignable, Category = "Arcade")
	FArcadeScoresSubmittedSignature OnScoreSubmitted;
	UPROPERTY(BlueprintAssignable, Category = "Arcade")
	FArcadeScoreSubmissionFailedSignature OnScoreSubmissionFailed;
	UPROPERTY(BlueprintAssignable, Category = "Arcade")
	FArcadeRankingsRefreshedSignature OnRankingsRefreshed;
	UPROPERTY(BlueprintAssignable, Category = "Arcade")
	FArcadeManagerSignature OnBeginManager;
	UPROPERTY(BlueprintAssignable, Category = "Arcade")
	FArcadeManagerSignature OnEndManager;

protected:
	// Service rows, bounded, into the cache, then the page announced.
	void StoreScoreResult(int64 Id, int32 Total, const TArray<FSocialChallengeScore>& Rows, ESocialScoreFilter Filter);
	void StoreRankings(int64 Id, FSocialChallengeScoreCache& Cache, const TArray<FSocialChallengeScore>& Rows, ESocialScoreFilter Filter);
	// The active play mode's milestones first, then the listeners.
	void BroadcastScoresUpdated(int64 Id, const FSocialChallengeScoreCache& Cache, ESocialScoreFilter Filter);
	// The provisional submission of the board as the cache's own row.
	void RefreshOwnScore(int64 Id, FSocialChallengeScoreCache& Cache, ESocialScoreFilter Filter);
	void RefreshOwnScores(int64 Id);
	void ClearAllRankings();
	// What the submission's answer leaves in the records.
	void HandleScoreSubmitted(int64 Id, const FSocialChallengeScore& Row);
	// The base's answer to a failed or cancelled submission; the tower recovers the stored score.
	virtual void HandleSubmissionFailed(int64 Id);

	UPROPERTY(Transient)
	UCorvainSocialManager* SocialManager = nullptr;

	UPROPERTY(Transient)
	UCorvainArcadeSystemComponent* SystemComp = nullptr;

	bool bSubmittingScore = false;
	float RefreshCooldown = 0.f;
	bool bRefreshPending = false;
	int32 PendingRankRequests = 0;
	TMap<int64, FSocialChallengeScoreCache> GlobalScores;
	TMap<int64, FSocialChallengeScoreCache> FriendScores;
	FSocialTaskPtr GlobalScoreRequest;
	FSocialTaskPtr FriendScoreRequest;

private:
	void RequestPlayerScore(int64 Id);
	void HandlePlayerScore(int64 Id, const FSocialPlayerChallengeScore& Result);
	// A failed request: the board holds total 0 and no scores, and listeners hear it as a result.
	void ClearScoreResult(int64 Id, ESocialScoreFilter Filter);
	FSocialTaskPtr* GetRequestHandle(ESocialScoreFilter Filter);
	// Rows the page may keep: serial ranks within the board, at most MaxRowsPerPage.
	TArray<FSocialChallengeScore> BoundRows(const TArray<FSocialChallengeScore>& Rows, int32 BoardSize);

	FLogRateLimiter DroppedRowsWarning;
};
