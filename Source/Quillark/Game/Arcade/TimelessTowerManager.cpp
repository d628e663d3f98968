/*
 * Adapts the arcade manager to a mode with a single board: requests go to the social manager's
 * tower calls, and the id does not select anything. The recorded score lives in the social player
 * state as one submission whose ChallengeId doubles as a presence mark, 0 when recorded and -1
 * when removed. Without a social manager the requests return default futures and nothing is
 * recorded.
 */
#include "Game/Arcade/TimelessTowerManager.h"

#include "CorvainGameplayStatics.h"
#include "Game/Arcade/CorvainArcadePlayMode.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeSubmission.h"
#include "Quillark.h"

void UTimelessTowerManager::Initialize()
{
	Super::Initialize();
	bInitialized = true;
}

int32 UTimelessTowerManager::GetPhase() const
{
	return UCorvainGameplayStatics::GetTimelessTowerPhase(this);
}

void UTimelessTowerManager::ActivateManager()
{
	UClass* Class = PlayModeClass.Get();
	// NewObject cannot instantiate an abstract class, so one is treated like a missing class.
	if (Class != nullptr && Class->IsChildOf(UCorvainArcadePlayMode::StaticClass()) && !Class->HasAnyClassFlags(CLASS_Abstract))
	{
		PlayMode = NewObject<UCorvainArcadePlayMode>(this, Class);
	}
	else
	{
		UE_LOG(LogQuillark, Warning, TEXT("Arcade: %s has no play mode class (PlayModeClass); the tower plays without one"), *GetName());
		PlayMode = nullptr;
	}
	// The base activation begins the play mode, so PlayMode must already hold the new object, or
	// null, by now.
	Super::ActivateManager();
}

void UTimelessTowerManager::RecordScoreSubmission(int64 Id, const FSocialChallengeScore& Score)
{
	if (SocialManager != nullptr)
	{
		FSocialChallengeSubmission& Submission = SocialManager->GetPlayerState().TimelessTowerSubmission;
		Submission.ChallengeId = 0;
		Submission.Score = Score;
	}
}

FSocialChallengeSubmission* UTimelessTowerManager::GetScoreSubmission(int64 Id)
{
	FSocialChallengeSubmission* Submission = SocialManager != nullptr ? &SocialManager->GetPlayerState().TimelessTowerSubmission : nullptr;
	// Removal changes only ChallengeId and leaves the old score in place, so this sign test is
	// what hides a removed submission from callers.
	return Submission != nullptr && Submission->ChallengeId >= 0 ? Submission : nullptr;
}

void UTimelessTowerManager::RemoveScoreSubmission(int64 Id)
{
	if (SocialManager != nullptr)
	{
		SocialManager->GetPlayerState().TimelessTowerSubmission.ChallengeId = -1;
	}
}

FSocialFuture<FSocialSubmittedChallengeScore> UTimelessTowerManager::SubmitScoreImpl(int64 Id, int64 Score, const FSocialChallengeScoreData& Data)
{
	return SocialManager != nullptr ? SocialManager->SubmitTimelessTowerScore(Score, Data) : FSocialFuture<FSocialSubmittedChallengeScore>();
}

FSocialFuture<FSocialFriendChallengeScores> UTimelessTowerManager::RequestFriendScoresImpl(int64 Id)
{
	return SocialManager != nullptr ? SocialManager->RequestTimelessTowerFriendScores() : FSocialFuture<FSocialFriendChallengeScores>();
}

FSocialFuture<FSocialPlayerChallengeScore> UTimelessTowerManager::RequestPlayerScoreImpl(int64 Id)
{
	return SocialManager != nullptr ? SocialManager->RequestTimelessTowerPlayerScore() : FSocialFuture<FSocialPlayerChallengeScore>();
}

FSocialFuture<FSocialChallengeScoresInRange> UTimelessTowerManager::RequestScoresInRangeImpl(int64 Id, int64 Start, int64 Count)
{
	return SocialManager != nullptr ? SocialManager->RequestTimelessTowerScoresInRange(Start, Count) : FSocialFuture<FSocialChallengeScoresInRange>();
}

void UTimelessTowerManager::HandleSubmissionFailed(int64 Id)
{
	FSocialFuture<FSocialPlayerChallengeScore> Future = RequestPlayerScoreImpl(Id);
	// With no request under way there is no answer to wait for, so the failure is reported at
	// once.
	if (!Future.IsValid())
	{
		NotifyScoreSubmissionFailed(Id);
		return;
	}
	// The answer may arrive after this manager has been destroyed; the weak pointer lets each
	// callback notice that instead of using a dangling pointer.
	TWeakObjectPtr<UTimelessTowerManager> Weak(this);
	Future.OnSuccess([Weak, Id](const FSocialPlayerChallengeScore& Result)
	{
		UTimelessTowerManager* Manager = Weak.Get();
		if (Manager != nullptr && Result.bHasScore)
		{
			// The score is recorded before listeners are notified, so a handler that reads the
			// submission finds the service's row.
			Manager->RecordScoreSubmission(Id, Result.Score);
			Manager->PostRecordScoreSubmission(Id, Result.Score);
			Manager->NotifyScoreSubmitted(Id, Result.Score.Rank);
		}
	});
	Future.OnFailure([Weak, Id]()
	{
		if (UTimelessTowerManager* Manager = Weak.Get())
		{
			Manager->NotifyScoreSubmissionFailed(Id);
		}
	});
	Future.OnComplete([Weak]()
	{
		if (UTimelessTowerManager* Manager = Weak.Get())
		{
			Manager->bSubmittingScore = false;
		}
	});
}
