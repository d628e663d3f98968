// The social manager's matches: the four match requests, the active and orphaned match ids and
// the queue of ended matches offered to the platform's match review.
#include "Game/Social/CorvainSocialManager.h"

#include "CorvainGameState.h"
#include "CorvainMultiplayerStatics.h"
#include "CorvainSaveGame.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Social/SocialConfig.h"
#include "Interfaces/OnlineExternalUIInterface.h"
#include "OnlineSubsystem.h"

namespace
{
	// No service records matches here: every request succeeds as it starts, so its callbacks run
	// on the tick after.
	template <typename TResult>
	struct TMatchTask : public TSocialTask<TResult>
	{
		// InTypeName is kept as a pointer and not copied, so it has to be a literal or other text
		// that outlives the task.
		explicit TMatchTask(const TCHAR* InTypeName)
			: TypeName(InTypeName)
		{
		}

		virtual FString GetTypeName() const override { return TypeName; }
		virtual bool Start() override
		{
			this->bDone = true;
			this->bSucceeded = true;
			return true;
		}

		const TCHAR* TypeName;
	};

	struct FCreateMatchTask : public TMatchTask<FSocialCreateMatchResult>
	{
		explicit FCreateMatchTask(FString InMatchName)
			: TMatchTask(TEXT("CreateMatch"))
			, MatchName(MoveTemp(InMatchName))
		{
		}

		// Result is filled before the base's Start marks the task as done, so a finished task has
		// its result. An override has to end in the base's Start, or the task never completes.
		virtual bool Start() override
		{
			Result.MatchId = TEXT("DummyMatchId");
			Result.Players.Reset();
			return TMatchTask::Start();
		}

		FString MatchName;
	};

	struct FEndMatchTask : public TMatchTask<FSocialEndMatchResult>
	{
		FEndMatchTask(FString InMatchId, bool bInOrphan)
			: TMatchTask(TEXT("EndMatch"))
			, MatchId(MoveTemp(InMatchId))
			, bOrphan(bInOrphan)
		{
		}

		FString MatchId;
		bool bOrphan;
	};

	// Shared by adding and removing a player: the two requests differ only in their result type
	// and type name.
	template <typename TResult>
	struct TMatchPlayerTask : public TMatchTask<TResult>
	{
		TMatchPlayerTask(const TCHAR* InTypeName, FString InMatchId, FUniqueNetIdPtr InPlayer)
			: TMatchTask<TResult>(InTypeName)
			, MatchId(MoveTemp(InMatchId))
			, Player(MoveTemp(InPlayer))
		{
		}

		FString MatchId;
		FUniqueNetIdPtr Player;
	};

	// Reviews possible for longer than this are given up.
	constexpr float MatchReviewWindowSeconds = 20.0f;
}

FSocialFuture<FSocialCreateMatchResult> UCorvainSocialManager::CreateMatch(const FString& MatchName)
{
	return QueueTask<FCreateMatchTask>(MatchName);
}

FSocialFuture<FSocialEndMatchResult> UCorvainSocialManager::EndMatch(const FString& MatchId, bool bOrphan)
{
	return QueueTask<FEndMatchTask>(MatchId, bOrphan);
}

FSocialFuture<FSocialAddPlayerToMatchResult> UCorvainSocialManager::AddPlayerToMatch(const FString& MatchId, FUniqueNetIdPtr Player)
{
	using FTask = TMatchPlayerTask<FSocialAddPlayerToMatchResult>;
	return QueueTask<FTask>(TEXT("AddPlayerFromMatch"), MatchId, MoveTemp(Player));
}

FSocialFuture<FSocialRemovePlayerFromMatchResult> UCorvainSocialManager::RemovePlayerFromMatch(const FString& MatchId, FUniqueNetIdPtr Player)
{
	using FTask = TMatchPlayerTask<FSocialRemovePlayerFromMatchResult>;
	return QueueTask<FTask>(TEXT("RemovePlayerFromMatch"), MatchId, MoveTemp(Player));
}

// Lists the ids of the human players now taking part. The list is emptied first, so without a game
// state the caller gets no players rather than old ones.
void UCorvainSocialManager::GatherMatchCandidates(TArray<FUniqueNetIdPtr>& OutPlayers) const
{
	OutPlayers.Reset();
	const ACorvainGameState* GameState = ACorvainGameState::Get(this);
	if (GameState == nullptr)
	{
		return;
	}
	for (const APlayerState* Player : GameState->PlayerArray)
	{
		// IsValid has to come first, as the tests after it dereference Player. Spectators, bots,
		// players who have left and states carried over from the previous level are not counted.
		const bool bActive = IsValid(Player) && Player->IsA<ACorvainPlayerState>() && !Player->IsSpectator() && !Player->IsABot() && !Player->bIsInactive && !Player->bFromPreviousLevel;
		// The valid id is more than a filter: the comparison below dereferences every listed id
		// and would fail on a null one.
		if (!bActive || Player->GetPlayerName().IsEmpty() || !Player->GetUniqueId().IsValid())
		{
			continue;
		}
		// The id is the joining peer's own claim: a second player naming an id already listed is
		// left out, so no peer can stand in the match for another.
		const FUniqueNetIdPtr& Id = Player->GetUniqueId().GetUniqueNetId();
		// Compares the ids themselves, not the pointers, since two players' pointers can differ
		// while their ids are equal.
		if (!OutPlayers.ContainsByPredicate([&Id](const FUniqueNetIdPtr& Listed) { return *Listed == *Id; }))
		{
			OutPlayers.Add(Id);
		}
	}
}

// Writes the id into the save game, not into the OrphanMatchId member that TickMatchReviews works
// through. An empty id clears the saved one.
void UCorvainSocialManager::SetOrphanMatchId(const FString& MatchId)
{
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	// An unchanged id returns early, so repeated calls do not mark the save as dirty. Case is
	// ignored: "ab1" over "AB1" writes nothing.
	if (!IsValid(SaveGame) || SaveGame->SocialPlayerState.OrphanMatchId.Equals(MatchId, ESearchCase::IgnoreCase))
	{
		return;
	}
	SaveGame->SocialPlayerState.OrphanMatchId = MatchId;
	SaveGame->MarkAsDirty(ESavePriority::High);
}

// Adds an ended match once. Games joined through an invite are left out.
void UCorvainSocialManager::QueueMatchForReview(const FString& MatchId)
{
	if (bGameFromInvite)
	{
		return;
	}
	const bool bQueued = MatchReviewQueue.ContainsByPredicate([&MatchId](const FString& Queued) { return Queued.Equals(MatchId, ESearchCase::IgnoreCase); });
	if (!bQueued)
	{
		MatchReviewQueue.Add(MatchId);
		// The window belongs to the whole queue, so a new match gives the older ones more time
		// too. An id already queued does not restart it.
		MatchReviewTimer = 0.0f;
	}
}

void UCorvainSocialManager::TickMatchReviews(float DeltaTime)
{
	// Only the host's copy is written: a client's holds what the host sent it.
	ACorvainGameState* GameState = ACorvainGameState::Get(this);
	if (GameState != nullptr && GameState->HasAuthority())
	{
		GameState->MatchId = ActiveMatchId;
	}
	// An orphan is ended only when the servers can be reached; until then the id waits. It is
	// reset right after, so that the next tick does not end the same match again.
	if (IsConnectedToServers() && !OrphanMatchId.IsEmpty())
	{
		EndMatch(OrphanMatchId, true);
		OrphanMatchId.Reset();
	}
	// Time counts only while a review could be shown. After 15 seconds alone, a multiplayer game
	// of any length adds nothing, and a little over 5 more seconds alone empty the whole queue.
	if (MatchReviewQueue.Num() > 0 && CanReviewMatches())
	{
		MatchReviewTimer += DeltaTime;
		if (MatchReviewTimer > MatchReviewWindowSeconds)
		{
			MatchReviewQueue.Reset();
		}
	}
}

// Decides whether the review window runs. ShowNextMatchReview does not ask it, so its caller has
// to.
bool UCorvainSocialManager::CanReviewMatches() const
{
	return !UCorvainMultiplayerStatics::IsMultiplayer(this) && IsLevelReady() && IsConnectedToServers();
}

// Offers the oldest match first.
void UCorvainSocialManager::ShowNextMatchReview()
{
	if (MatchReviewQueue.Num() == 0)
	{
		return;
	}
	const FString MatchId = MatchReviewQueue[0];
	// Removed before the platform is asked, so a match is offered at most once, even if there is
	// no external UI to show it.
	MatchReviewQueue.RemoveAt(0);
	IOnlineSubsystem* Platform = IOnlineSubsystem::Get(USocialConfig::OnlineSubSystemName);
	TSharedPtr<IOnlineExternalUI> ExternalUI = Platform != nullptr ? Platform->GetExternalUIInterface() : nullptr;
	if (ExternalUI.IsValid())
	{
		ExternalUI->ShowMatchReviewUI(0, MatchId);
	}
}
