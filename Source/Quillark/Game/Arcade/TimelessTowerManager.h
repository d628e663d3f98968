#pragma once

#include "CoreMinimal.h"
#include "Game/Arcade/CorvainArcadeManager.h"
#include "Templates/SubclassOf.h"
#include "TimelessTowerManager.generated.h"

class UCorvainArcadePlayMode;

/*
 * The tower mode's arcade manager, made by the game instance when content names its class. It
 * plays a fresh PlayModeClass object at every activation and keeps its one board (id 0) in the
 * social player state's tower submission.
 */
UCLASS(Blueprintable, Config = Game)
class QUILLARK_API UTimelessTowerManager : public UCorvainArcadeManager
{
	GENERATED_BODY()

public:
	virtual UCorvainArcadePlayMode* GetPlayMode() const override { return PlayMode; }
	virtual void RecordScoreSubmission(int64 Id, const FSocialChallengeScore& Score) override;
	virtual FSocialFuture<FSocialSubmittedChallengeScore> SubmitScoreImpl(int64 Id, int64 Score, const FSocialChallengeScoreData& Data) override;
	virtual FSocialFuture<FSocialFriendChallengeScores> RequestFriendScoresImpl(int64 Id) override;
	virtual FSocialFuture<FSocialPlayerChallengeScore> RequestPlayerScoreImpl(int64 Id) override;
	virtual FSocialFuture<FSocialChallengeScoresInRange> RequestScoresInRangeImpl(int64 Id, int64 Start, int64 Count) override;
	virtual FSocialChallengeSubmission* GetScoreSubmission(int64 Id) override;
	virtual void GetActiveIds(int32 Day, TArray<int64>& OutIds) const override { OutIds.Add(0); }
	virtual void RemoveScoreSubmission(int64 Id) override;
	// Makes the new play mode, then begins it.
	virtual void ActivateManager() override;

	UFUNCTION(BlueprintCallable, Category = "Tower")
	void BeginTimelessTower() { BeginManager(); }
	UFUNCTION(BlueprintCallable, Category = "Tower")
	void EndTimelessTower() { EndManager(); }
	// The phase the gameplay statics report for this manager's world (-1 outside the tower).
	UFUNCTION(BlueprintPure, Category = "Tower")
	int32 GetPhase() const;

	bool IsInitialized() const { return bInitialized; }
	virtual void Initialize() override;

	UPROPERTY(EditAnywhere, Config, Category = "Tower", meta = (NoPerInstance))
	TSubclassOf<UCorvainArcadePlayMode> PlayModeClass;

	UPROPERTY(Transient)
	UCorvainArcadePlayMode* PlayMode = nullptr;

protected:
	// A failed submission may still have reached the service: the stored score is asked for.
	virtual void HandleSubmissionFailed(int64 Id) override;

private:
	bool bInitialized = false;
};
