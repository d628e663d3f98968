/*
 * Runs a manager's life on the world's arcade system component and the traffic with its online
 * boards. BeginManager claims the component and starts the play mode, Tick drives that mode and
 * any deferred refresh, and EndManager releases the component. Scores go out through SubmitScore
 * and ranks come back through RefreshRankings; both answers are recorded first, then copied into
 * the cached boards, then broadcast. Answers arrive through futures that hold the manager weakly,
 * so one that outlives it does nothing.
 */
#include "Game/Arcade/CorvainArcadeManager.h"

#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Arcade/CorvainArcadePlayMode.h"
#include "Game/Arcade/CorvainArcadeSystemComponent.h"
#include "Game/Arcade/SocialChallengeScoreBonus.h"
#include "Game/Arcade/SocialChallengeScoreBonusArchetype.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeSubmission.h"
#include "Quillark.h"

// Any other outer, such as the package that holds the class default object, gives no world.
UWorld* UCorvainArcadeManager::GetWorld() const
{
	const UObject* Outer = GetOuter();
	const bool bWorldOwner = Outer != nullptr && (Outer->IsA<UCorvainGameInstance>() || Outer->IsA<UCorvainSocialManager>());
	return bWorldOwner ? Outer->GetWorld() : nullptr;
}

void UCorvainArcadeManager::Initialize()
{
	SocialManager = UCorvainSocialManager::Get(this);
}

void UCorvainArcadeManager::CalculateBonuses(TArray<FSocialChallengeScoreBonus>& OutBonuses, const FSocialChallengeScoreData& Data, bool bFinal)
{
	OutBonuses.Reset();
	for (const TSubclassOf<USocialChallengeScoreBonusArchetype>& Class : BonusArchetypes)
	{
		// Empty entries in the array are skipped. Calculate runs on the class default object, so
		// no archetype instance is made and the stored pointer refers to that shared object.
		USocialChallengeScoreBonusArchetype* Archetype = Class ? Class->GetDefaultObject<USocialChallengeScoreBonusArchetype>() : nullptr;
		if (Archetype == nullptr || (!Archetype->Instanced && !bFinal))
		{
			continue;
		}
		const FSocialChallengeBonusCalculateResult Result = Archetype->Calculate(Data, this);
		OutBonuses.Add({Archetype, Result.Bonus, Result.InstanceCount});
	}
}

bool UCorvainArcadeManager::GetSubmittedScore(int64 Id, FSocialChallengeScore& OutScore)
{
	if (!CanGetScore())
	{
		return false;
	}
	const FSocialChallengeSubmission* Submission = GetScoreSubmission(Id);
	if (Submission == nullptr)
	{
		return false;
	}
	OutScore = Submission->Score;
	return true;
}

// The pointer leads into the map, so use it at once: adding or removing a board can invalidate it.
const FSocialChallengeScoreCache* UCorvainArcadeManager::GetScores(int64 Id, ESocialScoreFilter Filter)
{
	return CanGetScore() ? GetScoreMap(Filter).Find(Id) : nullptr;
}

void UCorvainArcadeManager::NotifyRankingsRefreshed()
{
	OnRankingsRefreshed.Broadcast(this);
}

void UCorvainArcadeManager::NotifyScoreSubmitted(int64 Id, int64 Rank)
{
	OnScoreSubmitted.Broadcast(this, Id, Rank);
}

void UCorvainArcadeManager::NotifyScoresUpdated(int64 Id, const FSocialChallengeScoreCache& Cache, ESocialScoreFilter Filter)
{
	OnScoresUpdated.Broadcast(this, Id, Cache, Filter);
}

void UCorvainArcadeManager::NotifyScoreSubmissionFailed(int64 Id)
{
	OnScoreSubmissionFailed.Broadcast(this, Id);
}

FSocialFuture<FSocialSubmittedChallengeScore> UCorvainArcadeManager::SubmitScoreImpl(int64 Id, int64 Score, const FSocialChallengeScoreData& Data)
{
	return {};
}

FSocialFuture<FSocialFriendChallengeScores> UCorvainArcadeManager::RequestFriendScoresImpl(int64 Id)
{
	return {};
}

FSocialFuture<FSocialPlayerChallengeScore> UCorvainArcadeManager::RequestPlayerScoreImpl(int64 Id)
{
	return {};
}

FSocialFuture<FSocialChallengeScoresInRange> UCorvainArcadeManager::RequestScoresInRangeImpl(int64 Id, int64 Start, int64 Count)
{
	return {};
}

void UCorvainArcadeManager::Tick(float DeltaSeconds)
{
	RefreshCooldown -= DeltaSeconds;
	if (bRefreshPending && RefreshCooldown <= 0.f)
	{
		// Cleared before the call because RefreshRankings sets it again when rank requests are
		// still pending; clearing it afterwards would lose that refresh.
		bRefreshPending = false;
		RefreshRankings();
	}
	if (UCorvainArcadePlayMode* PlayMode = GetPlayMode())
	{
		PlayMode->TickPlayMode(DeltaSeconds);
	}
}

void UCorvainArcadeManager::ActivateManager()
{
	if (UCorvainArcadePlayMode* PlayMode = GetPlayMode())
	{
		PlayMode->BeginPlayMode();
	}
	OnBeginManager.Broadcast(this);
}

void UCorvainArcadeManager::DeactivateManager()
{
	if (UCorvainArcadePlayMode* PlayMode = GetPlayMode())
	{
		PlayMode->EndPlayMode();
	}
	OnEndManager.Broadcast(this);
}

void UCorvainArcadeManager::BeginManager()
{
	if (IsManagerActive())
	{
		return;
	}
	const ACorvainGameState* GameState = ACorvainGameState::Get(this);
	if (GameState == nullptr || GameState->IsActorBeingDestroyed())
	{
		// Drops a component left from an earlier world, so that the manager does not hold on to
		// it.
		SystemComp = nullptr;
		return;
	}
	SystemComp = GameState->FindComponentByClass<UCorvainArcadeSystemComponent>();
	if (!IsValid(SystemComp) || SystemComp->IsBeingDestroyed() || SystemComp->ActiveArcadeManager == this)
	{
		return;
	}
	if (UCorvainArcadeManager* Other = SystemComp->ActiveArcadeManager)
	{
		// The other manager is deactivated, not ended: EndManager would also empty the slot and
		// stop the component's tick, both of which are taken over below.
		Other->DeactivateManager();
		SystemComp->OnEndArcadeManager.Broadcast(SystemComp, Other);
	}
	// Set before activation, so the play mode and the listeners already find this manager in the
	// slot.
	SystemComp->ActiveArcadeManager = this;
	ActivateManager();
	SystemComp->OnBeginArcadeManager.Broadcast(SystemComp, this);
	SystemComp->SetComponentTickEnabled(true);
}

void UCorvainArcadeManager::EndManager()
{
	if (!IsManagerActive())
	{
		return;
	}
	// A manager displaced by another's BeginManager still points at the component but was
	// deactivated there; it only lets go of its pointer and leaves the newer one running.
	if (SystemComp->ActiveArcadeManager == this)
	{
		DeactivateManager();
		SystemComp->OnEndArcadeManager.Broadcast(SystemComp, this);
		SystemComp->ActiveArcadeManager = nullptr;
		SystemComp->SetComponentTickEnabled(false);
	}
	SystemComp = nullptr;
}

void UCorvainArcadeManager::FollowRunToWorld()
{
	UCorvainArcadePlayMode* PlayMode = GetPlayMode();
	UCorvainArcadeSystemComponent* System = UCorvainArcadeSystemComponent::Get(this);
	// Unlike BeginManager, this gives way to a manager that already holds the component.
	if (PlayMode == nullptr || IsManagerActive() || System == nullptr || System->ActiveArcadeManager != nullptr)
	{
		return;
	}
	SystemComp = System;
	System->ActiveArcadeManager = this;
	// Binding replaces ActivateManager here, so BeginPlayMode does not run a second time and
	// OnBeginManager stays silent; only the component's listeners hear of the manager.
	PlayMode->BindToWorld();
	System->OnBeginArcadeManager.Broadcast(System, this);
	System->SetComponentTickEnabled(true);
}

// Turns false by itself once the component is destroyed, even if EndManager was never called.
bool UCorvainArcadeManager::IsManagerActive() const
{
	return IsValid(SystemComp) && !SystemComp->IsBeingDestroyed();
}

void UCorvainArcadeManager::RefreshRankings()
{
	// Tested once, before the loop: requests that finish at once start the cooldown during the
	// loop without cutting the refresh short.
	if (RefreshCooldown > 0.f || PendingRankRequests >= 1)
	{
		bRefreshPending = true;
		return;
	}
	ClearAllRankings();
	// The bound is inclusive: 0 reads today's boards only, 2 reads days 0, 1 and 2.
	for (int32 Day = 0; Day <= GetMaxHistoricalData(); ++Day)
	{
		TArray<int64> Ids;
		GetActiveIds(Day, Ids);
		for (const int64 Id : Ids)
		{
			RequestPlayerScore(Id);
		}
	}
}

void UCorvainArcadeManager::RequestPlayerScore(int64 Id)
{
	// Counted before the request is made, because an empty future completes within this same call.
	++PendingRankRequests;
	FSocialFuture<FSocialPlayerChallengeScore> Future = RequestPlayerScoreImpl(Id);
	TWeakObjectPtr<UCorvainArcadeManager> Weak(this);
	auto Complete = [Weak]()
	{
		if (UCorvainArcadeManager* Manager = Weak.Get())
		{
			--Manager->PendingRankRequests;
			// Each completion restarts the cooldown, so it runs from the last one: answers at 0, 1
			// and 4 seconds hold the next refresh back until second 64.
			Manager->RefreshCooldown = RefreshCooldownSeconds;
		}
	};
	if (!Future.IsValid())
	{
		// An empty future gets no handlers, so the count is settled by hand; otherwise it would
		// stay above zero and every later refresh would be deferred.
		Complete();
		return;
	}
	Future.OnSuccess([Weak, Id](const FSocialPlayerChallengeScore& Result)
	{
		if (UCorvainArcadeManager* Manager = Weak.Get())
		{
			Manager->HandlePlayerScore(Id, Result);
		}
	});
	Future.OnComplete(MoveTemp(Complete));
}

void UCorvainArcadeManager::HandlePlayerScore(int64 Id, const FSocialPlayerChallengeScore& Result)
{
	if (!Result.bHasScore)
	{
		// No row on the board means the local record goes too, and no rankings broadcast follows.
		RemoveScoreSubmission(Id);
		return;
	}
	// Recorded first, since the own row in the caches is taken from this record. The broadcast
	// below goes out once per board with a score, not once per refresh.
	RecordScoreSubmission(Id, Result.Score);
	RefreshOwnScores(Id);
	NotifyRankingsRefreshed();
}

void UCorvainArcadeManager::ClearAllRankings()
{
	// Only the rankings are emptied; the boards keep their map entries, so GetScores still finds
	// them.
	for (TPair<int64, FSocialChallengeScoreCache>& Pair : FriendScores)
	{
		Pair.Value.ClearRankings();
	}
	for (TPair<int64, FSocialChallengeScoreCache>& Pair : GlobalScores)
	{
		Pair.Value.ClearRankings();
	}
}

void UCorvainArcadeManager::SubmitScore(int64 Id, int64 Score, const FSocialChallengeScoreData& Data)
{
	if (bSubmittingScore)
	{
		UE_LOG(LogQuillark, Warning, TEXT("Arcade: a score submission is in flight; %lld for board %lld is not sent"), Score, Id);
		return;
	}
	bSubmittingScore = true;
	FSocialFuture<FSocialSubmittedChallengeScore> Future = SubmitScoreImpl(Id, Score, Data);
	if (!Future.IsValid())
	{
		// No completion handler is attached on this path, so the flag has to be lowered here or
		// every later submission would be refused.
		bSubmittingScore = false;
		HandleSubmissionFailed(Id);
		return;
	}
	TWeakObjectPtr<UCorvainArcadeManager> Weak(this);
	Future.OnSuccess([Weak, Id](const FSocialSubmittedChallengeScore& Result)
	{
		if (UCorvainArcadeManager* Manager = Weak.Get())
		{
			Manager->HandleScoreSubmitted(Id, Result.Score);
		}
	});
	Future.OnFailure([Weak, Id]()
	{
		if (UCorvainArcadeManager* Manager = Weak.Get())
		{
			Manager->HandleSubmissionFailed(Id);
		}
	});
	Future.OnCancelled([Weak, Id]()
	{
		if (UCorvainArcadeManager* Manager = Weak.Get())
		{
			// Cancellation announces the failure directly and bypasses HandleSubmissionFailed, so
			// an override of that does not run for it.
			Manager->NotifyScoreSubmissionFailed(Id);
		}
	});
	Future.OnComplete([Weak]()
	{
		if (UCorvainArcadeManager* Manager = Weak.Get())
		{
			Manager->bSubmittingScore = false;
		}
	});
}

void UCorvainArcadeManager::HandleScoreSubmitted(int64 Id, const FSocialChallengeScore& Row)
{
	RecordScoreSubmission(Id, Row);
	RefreshOwnScores(Id);
	PostRecordScoreSubmission(Id, Row);
	// Lowered before the broadcast, so listeners already read IsSubmittingScore as false.
	bSubmittingScore = false;
	NotifyScoreSubmitted(Id, Row.Rank);
}

// Reached from a failure answer and from an empty future; the base leaves the submission record as
// it was.
void UCorvainArcadeManager::HandleSubmissionFailed(int64 Id)
{
	NotifyScoreSubmissionFailed(Id);
}
