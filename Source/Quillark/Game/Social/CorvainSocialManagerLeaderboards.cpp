// The social manager's arcade leaderboards: one board per daily challenge (the calendar names
// it) and the tower's board "44"; each mode submits its own score, reads it back, reads the
// friends' scores and a range of ranks. Entries are other players' data: their ids, names and
// attachments are checked before they are used.
#include "Game/Social/CorvainSocialManager.h"

#include "CorvainHelperLibrary.h"
#include "Game/Social/SocialConfig.h"
#include "INimbrelModuleInterface.h"
#include "Interfaces/OnlineFriendsInterface.h"
#include "Misc/Base64.h"
#include "NimbrelAuthInterface.h"
#include "NimbrelLeaderboardInterface.h"
#include "OnlineSubsystem.h"

namespace
{
// A score record is 81 bytes; its attachment is far smaller than this.
constexpr int32 MaxAttachmentChars = 4096;
// The most friends asked for and entries taken from one reply.
constexpr int32 MaxFriendIds = 1024;
// This is also the limit for caching a friend's name in RequestFriendEntries; an account with a
// longer name is still asked about, only its name is not stored.
constexpr int32 MaxDisplayNameChars = 128;

// Narrows by clamping, so an out-of-range value stays out of range. A Start of 5000000000 becomes
// 2147483647, which RequestLeaderboardRange refuses; a plain cast would give 705032704, a rank
// that looks valid.
int32 ToRank(int64 Value)
{
	return static_cast<int32>(FMath::Clamp<int64>(Value, MIN_int32, MAX_int32));
}

// The request's board, the challenge's or the tower's; the task type names come from the table
// of the leaderboard requests.
template <typename TResult>
struct TArcadeScoreTask : public TSocialTask<TResult>
{
	TArcadeScoreTask(const TCHAR* InTypeName, bool bInTower, int64 InChallengeId)
		: TypeName(InTypeName)
		, bTower(bInTower)
		, ChallengeId(InChallengeId)
	{
	}

	virtual FString GetTypeName() const override { return TypeName; }
	// ChallengeId only counts for a challenge; the tower's index does not depend on it.
	virtual uint64 GetLeaderboardIndex() const
	{
		return bTower ? USocialConfig::GetTimelessTowerLeaderboardIndex() : USocialConfig::GetDailyChallengeLeaderboardIndex(ChallengeId);
	}
	// The tower's requests always start; a challenge's fails when its request was not issued.
	virtual bool Start() override
	{
		// Tested before Issue because every Issue calls through Manager. This failure applies to
		// the tower's requests too.
		if (this->Manager == nullptr)
		{
			return false;
		}
		// Boards are named by text, so the index is written in decimal: 44 becomes "44". The cast
		// makes the argument match %llu where uint64 is another type.
		const bool bIssued = Issue(FString::Printf(TEXT("%llu"), static_cast<unsigned long long>(GetLeaderboardIndex())));
		// The refusals in the manager's request methods run their callback with false before they
		// return false. A refused tower request is therefore reported as started and ends through
		// its completion instead.
		return bTower || bIssued;
	}
	// Sends the request for Board and returns whether it was issued. An implementation has to end
	// in Finish on every outcome, or the task is never marked done.
	virtual bool Issue(const FString& Board) = 0;

	// Ends the task. Completions write Result before they call this, so that whoever sees bDone
	// also finds the result and the success flag in place.
	void Finish(bool bSuccess)
	{
		// The this-> is required: the base class depends on TResult, so a bare member name would
		// not be looked up in it.
		this->bSucceeded = bSuccess;
		this->bDone = true;
	}

	// A plain pointer, not a copy, so the text has to outlive the task. The constructors below
	// pass string literals, which do.
	const TCHAR* TypeName;
	bool bTower;
	int64 ChallengeId;
};

struct FSubmitArcadeScoreTask : public TArcadeScoreTask<FSocialSubmittedChallengeScore>
{
	FSubmitArcadeScoreTask(bool bInTower, int64 InChallengeId, int64 InScore, const FSocialChallengeScoreData& InData)
		: TArcadeScoreTask(bInTower ? TEXT("SubmitArcadeScore") : TEXT("SubmitChallengeScore"), bInTower, InChallengeId)
		, Score(InScore)
		, Data(InData)
	{
	}

	// Packs the data only when the request goes out. The stored entry comes back as the service
	// holds it, so Result.Score can differ from the Score that was sent.
	virtual bool Issue(const FString& Board) override
	{
		return Manager->SubmitLeaderboardScore(Board, Score, UCorvainSocialManager::PackScoreData(Data), MakeCompletion(this, [](FSubmitArcadeScoreTask& Task, bool bSuccess, const FSocialChallengeScore* Stored)
		{
			if (bSuccess && Stored != nullptr)
			{
				Task.Result.Score = *Stored;
			}
			Task.Finish(bSuccess);
		}));
	}

	int64 Score;
	// Held by value, because the caller's reference need not last until the task is started.
	FSocialChallengeScoreData Data;
};

struct FArcadePlayerScoreTask : public TArcadeScoreTask<FSocialPlayerChallengeScore>
{
	FArcadePlayerScoreTask(bool bInTower, int64 InChallengeId)
		: TArcadeScoreTask(bInTower ? TEXT("RequestTTPlayerScore") : TEXT("RequestChallengePlayerScore"), bInTower, InChallengeId)
	{
	}

	virtual bool Issue(const FString& Board) override
	{
		if (!bTower)
		{
			Result.bHasScore = false;
		}
		// There are three outcomes. An entry gives bHasScore true and success; a player without an
		// entry gives bHasScore false and still success; a failed request gives false for both.
		// Callers have to read both flags to tell the last two apart.
		return Manager->RequestLeaderboardPlayerScore(Board, MakeCompletion(this, [](FArcadePlayerScoreTask& Task, bool bSuccess, const FSocialChallengeScore* Entry)
		{
			Task.Result.bHasScore = bSuccess && Entry != nullptr;
			if (Task.Result.bHasScore)
			{
				// Copied here because the pointer refers to a local of the manager's reply handler
				// and dies with the call.
				Task.Result.Score = *Entry;
				// A score read back from the board is final, unlike the answer to a submit, which
				// SubmitLeaderboardScore marks as provisional.
				Task.Result.Score.Provisional = false;
			}
			Task.Finish(bSuccess);
		}));
	}
};

struct FArcadeFriendScoresTask : public TArcadeScoreTask<FSocialFriendChallengeScores>
{
	FArcadeFriendScoresTask(bool bInTower, int64 InChallengeId)
		: TArcadeScoreTask(bInTower ? TEXT("RequestArcadeFriendScores") : TEXT("RequestChallengeFriendScores"), bInTower, InChallengeId)
	{
	}

	virtual bool Issue(const FString& Board) override
	{
		return Manager->RequestLeaderboardFriendScores(Board, MakeCompletion(this, [](FArcadeFriendScoresTask& Task, bool bSuccess, const FSocialFriendChallengeScores* Scores)
		{
			// A failure also comes with a non-null but empty list, so the success flag has to be
			// tested too. On failure Result keeps its default value.
			if (bSuccess && Scores != nullptr)
			{
				Task.Result = *Scores;
			}
			Task.Finish(bSuccess);
		}));
	}
};

struct FArcadeRangeScoresTask : public TArcadeScoreTask<FSocialChallengeScoresInRange>
{
	FArcadeRangeScoresTask(bool bInTower, int64 InChallengeId, int64 InStart, int64 InCount)
		: TArcadeScoreTask(bInTower ? TEXT("RequestArcadeScoresByRange") : TEXT("RequestChallengeScoresByRange"), bInTower, InChallengeId)
		, Start(InStart)
		, Count(InCount)
	{
	}

	virtual bool Issue(const FString& Board) override
	{
		// The 64-bit values are clamped, not checked, here; RequestLeaderboardRange does the range
		// check and refuses the clamped extremes.
		return Manager->RequestLeaderboardRange(Board, ToRank(Start), ToRank(Count), MakeCompletion(this, [](FArcadeRangeScoresTask& Task, bool bSuccess, const FSocialChallengeScoresInRange* Scores)
		{
			if (bSuccess && Scores != nullptr)
			{
				Task.Result = *Scores;
			}
			Task.Finish(bSuccess);
		}));
	}

	// Counted from zero: 0 stands for rank 1. Inside this type the field hides the base's Start
	// method by name, while a virtual call through the base still reaches the method.
	int64 Start;
	int64 Count;
};

// The entries whose account id is the service's; the rest are no players the game can name.
TArray<const FLeaderboard_BoardEntry*> UsableEntries(const TArray<FLeaderboard_BoardEntry>& Entries, int32 MaxEntries)
{
	// These point into Entries and are valid only while that array lives unchanged.
	// RequestLeaderboardRange copies the entries for that reason, as it has to wait for their
	// names.
	TArray<const FLeaderboard_BoardEntry*> Usable;
	for (const FLeaderboard_BoardEntry& Entry : Entries)
	{
		// The limit counts entries kept, not entries looked at. With a limit of 2 and a bad id
		// followed by three good ones, the first two good ones are returned.
		if (Usable.Num() >= MaxEntries)
		{
			break;
		}
		if (UCorvainSocialManager::IsServiceId(Entry.id))
		{
			Usable.Add(&Entry);
		}
	}
	return Usable;
}
} // namespace

// Turns the record into the text an attachment can carry: bytes, then compression, then Base64.
// UnpackScoreData undoes the steps in reverse, so the two have to change together. Data is a copy,
// so the version set here does not reach the caller's record.
FString UCorvainSocialManager::PackScoreData(FSocialChallengeScoreData Data)
{
	// Set before the record is written, whatever version the caller's data held.
	Data.Version = FSocialChallengeScoreData::CurrentVersion;
	TArray<uint8> Packed;
	UCorvainHelperLibrary::CompressBuffer(Data.WriteToBytes(), Packed);
	return FBase64::Encode(Packed);
}

// Returns false at the first step that fails; callers must not use OutData then.
bool UCorvainSocialManager::UnpackScoreData(const FString& Attachment, FSocialChallengeScoreData& OutData)
{
	TArray<uint8> Packed;
	TArray<uint8> Bytes;
	// The order matters: the length is tested before any decoding, so 4096 characters, or 3072
	// decoded bytes, is the most that reaches decompression. The decompression in turn is given
	// MaxScoreDataBytes as its limit.
	return Attachment.Len() <= MaxAttachmentChars && FBase64::Decode(Attachment, Packed)
		&& UCorvainHelperLibrary::UncompressBuffer(Packed, Bytes, MaxScoreDataBytes) && FSocialChallengeScoreData::ReadFromBytes(Bytes, OutData);
}

// Builds the game's score from a board entry. An attachment that cannot be read is no failure: the
// score and rank stay and the additional data keeps its defaults.
FSocialChallengeScore UCorvainSocialManager::ConvertLeaderboardEntry(const FLeaderboard_BoardEntry& Entry)
{
	FSocialChallengeScore Score;
	Score.AccountId = Entry.id;
	// Only an id in the service's form is looked up; any other leaves the name empty.
	Score.Username = IsServiceId(Entry.id) ? ResolveUsername(Entry.id) : FString();
	// Both ranks start as the board's. RequestFriendEntries later replaces SerialRank with the
	// position in its own list.
	Score.SerialRank = Entry.rank;
	Score.Rank = Entry.rank;
	// The service answers scores in 32 bits; submitted 64-bit scores come back cut to them.
	Score.Score = static_cast<int32>(Entry.score);
	// Unpacked into a local, so a record that fails halfway leaves nothing behind in Score.
	FSocialChallengeScoreData Data;
	if (UnpackScoreData(Entry.attachment, Data))
	{
		Score.AdditionaData = Data;
	}
	return Score;
}

// Sends one score and hands the entry the service stored to Callback. Without a leaderboard
// interface the callback runs with false before this returns, so a caller must be ready for it
// during the call.
bool UCorvainSocialManager::SubmitLeaderboardScore(const FString& Board, int64 Score, const FString& Attachment, FSocialLeaderboardEntryCallback Callback)
{
	TSharedPtr<Nimbrel::FLeaderboardInterface, ESPMode::ThreadSafe> Boards = INimbrelModuleInterface::Get().GetLeaderboardInterface();
	if (!Boards.IsValid())
	{
		Callback(false, nullptr);
		return false;
	}
	FLeaderboard_SubmitScoreOptions Options;
	Options.board_id = Board;
	Options.allow_missing = true;
	Options.board.order = TEXT("DESCENDING_SCORE");
	Options.score = Score;
	Options.attachment = Attachment;
	// The reply can come after the manager is destroyed; the weak pointer lets the handler notice
	// and report a failure.
	TWeakObjectPtr<UCorvainSocialManager> WeakThis(this);
	return Boards->SubmitScore(Options, [WeakThis, Callback](bool bSuccess, const FLeaderboard_BoardEntry* Entry, const FNimbrelError&)
	{
		// A reply without an entry is a failure here. The reads below differ: they accept the
		// nothing-stored error as an answer.
		if (!WeakThis.IsValid() || !bSuccess || Entry == nullptr)
		{
			Callback(false, nullptr);
			return;
		}
		FSocialChallengeScore Stored = WeakThis->ConvertLeaderboardEntry(*Entry);
		Stored.Provisional = true;
		// Stored is a local, so the callback has to copy what it wants to keep.
		Callback(true, &Stored);
	});
}

// Reads the signed-in player's own entry. The callback gets true with an entry, true with null
// when the board holds none, and false with null for any other failure.
bool UCorvainSocialManager::RequestLeaderboardPlayerScore(const FString& Board, FSocialLeaderboardEntryCallback Callback)
{
	TSharedPtr<Nimbrel::FLeaderboardInterface, ESPMode::ThreadSafe> Boards = INimbrelModuleInterface::Get().GetLeaderboardInterface();
	TSharedPtr<Nimbrel::FAuthInterface, ESPMode::ThreadSafe> Auth = INimbrelModuleInterface::Get().GetAuthInterface();
	// Before sign-in there is no account whose entry could be asked for.
	const FString Player = Auth.IsValid() ? Auth->GetAccountId() : FString();
	if (!Boards.IsValid() || !IsServiceId(Player))
	{
		Callback(false, nullptr);
		return false;
	}
	FLeaderboard_GetScoreOptions Options;
	Options.board_id = Board;
	Options.user_id = Player;
	TWeakObjectPtr<UCorvainSocialManager> WeakThis(this);
	return Boards->GetScore(Options, [WeakThis, Callback](bool bSuccess, const FLeaderboard_BoardEntry* Entry, const FNimbrelError& Error)
	{
		if (!WeakThis.IsValid() || !bSuccess || Entry == nullptr || !IsServiceId(Entry->id))
		{
			// Only a failed request with the nothing-stored code counts as an answer. A reply that
			// claims success but has no entry, or one with an unusable id, is reported as false.
			Callback(WeakThis.IsValid() && !bSuccess && Error.Code == UCorvainSocialManager::NothingStoredErrorCode, nullptr);
			return;
		}
		const FSocialChallengeScore Stored = WeakThis->ConvertLeaderboardEntry(*Entry);
		Callback(true, &Stored);
	});
}

// Works in two requests: the friends' platform ids are exchanged for accounts here, then
// RequestFriendEntries asks for the accounts' scores. The return value covers only the first; a
// failure of the second arrives through Callback.
bool UCorvainSocialManager::RequestLeaderboardFriendScores(const FString& Board, FSocialFriendScoresCallback Callback)
{
	IOnlineSubsystem* Subsystem = IOnlineSubsystem::Get(USocialConfig::OnlineSubSystemName);
	TSharedPtr<IOnlineFriends> Friends = Subsystem != nullptr ? Subsystem->GetFriendsInterface() : nullptr;
	TSharedPtr<Nimbrel::FAuthInterface, ESPMode::ThreadSafe> Auth = INimbrelModuleInterface::Get().GetAuthInterface();
	FSocialFriendChallengeScores Empty;
	if (!Friends.IsValid() || !Auth.IsValid())
	{
		Callback(false, &Empty);
		return false;
	}
	TArray<TSharedRef<FOnlineFriend>> List;
	// Copies the list the online subsystem already holds for local user 0 and does not fetch a new
	// one. If none has been read yet, List stays empty.
	Friends->GetFriendsList(0, EFriendsLists::ToString(EFriendsLists::Default), List);
	FAuth_GetAccountsByPlatformIdsOptions Options;
	Options.platform = TEXT("STEAM");
	for (const TSharedRef<FOnlineFriend>& Friend : List)
	{
		FString Id;
		// The AccountId attribute is preferred; the friend's platform id is the fallback when the
		// attribute is not there.
		if (!Friend->GetUserAttribute(TEXT("AccountId"), Id))
		{
			Id = Friend->GetUserId()->ToString();
		}
		// Only ids of the services' alphabet go into the query.
		if (IsServiceId(Id) && Options.ids.Num() < MaxFriendIds)
		{
			Options.ids.Add(Id);
		}
	}
	TWeakObjectPtr<UCorvainSocialManager> WeakThis(this);
	return Auth->GetAccountsByPlatformIds(Options, [WeakThis, Board, Callback](bool bSuccess, const FAuth_OnGetAccountsCompleteCallbackInfo* Reply, const FNimbrelError& Error)
	{
		FSocialFriendChallengeScores Result;
		if (!WeakThis.IsValid() || !bSuccess || Reply == nullptr)
		{
			// Nothing stored means that no friend has an account, which is a successful, empty
			// result.
			Callback(WeakThis.IsValid() && !bSuccess && Error.Code == UCorvainSocialManager::NothingStoredErrorCode, &Result);
			return;
		}
		WeakThis->RequestFriendEntries(Board, *Reply, Callback);
	});
}

// Second step of the friends' scores. The account ids come from a reply, so they are checked and
// limited again before they go into the next query.
void UCorvainSocialManager::RequestFriendEntries(const FString& Board, const FAuth_OnGetAccountsCompleteCallbackInfo& Accounts, FSocialFriendScoresCallback Callback)
{
	FLeaderboard_BatchGetEntriesOptions Options;
	Options.board_id = Board;
	for (const FAuth_Account& Account : Accounts.Accounts)
	{
		if (!IsServiceId(Account.Id) || Options.ids.Num() >= MaxFriendIds)
		{
			continue;
		}
		// A name the look-up would refuse is not cached from here either.
		if (Account.DisplayName.Len() <= MaxDisplayNameChars)
		{
			// Done before the entries are asked for, because ConvertLeaderboardEntry resolves the
			// names as soon as they arrive.
			CacheResolvedUsername(Account.Id, Account.DisplayName);
		}
		Options.ids.Add(Account.Id);
	}
	TSharedPtr<Nimbrel::FLeaderboardInterface, ESPMode::ThreadSafe> Boards = INimbrelModuleInterface::Get().GetLeaderboardInterface();
	FSocialFriendChallengeScores Result;
	if (!Boards.IsValid())
	{
		Callback(false, &Result);
		return;
	}
	// Kept for the reply handler, which takes no more entries than ids were sent: if 3 were asked
	// for and 5 come back, at most 3 are used.
	const int32 Asked = Options.ids.Num();
	TWeakObjectPtr<UCorvainSocialManager> WeakThis(this);
	Boards->BatchGetEntries(Options, [WeakThis, Asked, Callback](bool bSuccess, const FLeaderboard_EntryList* Reply, const FNimbrelError& Error)
	{
		FSocialFriendChallengeScores Scores;
		if (!WeakThis.IsValid() || !bSuccess || Reply == nullptr)
		{
			// Nothing stored is no friend's score; any other failure is a failure.
			Callback(WeakThis.IsValid() && !bSuccess && Error.Code == UCorvainSocialManager::NothingStoredErrorCode, &Scores);
			return;
		}
		for (const FLeaderboard_BoardEntry* Entry : UsableEntries(Reply->entries, Asked))
		{
			FSocialChallengeScore& Score = Scores.Scores.Add_GetRef(WeakThis->ConvertLeaderboardEntry(*Entry));
			// Num is read after the add, so positions start at 1. Entries with board ranks 7, 20
			// and 95 get serial ranks 1, 2 and 3 in the order of the reply, while Rank keeps the
			// board's value.
			Score.SerialRank = Scores.Scores.Num();
		}
		Scores.Count = Scores.Scores.Num();
		Callback(true, &Scores);
	});
}

// Reads a run of ranks, then the names of the players in it, and only then builds the scores.
// Start counts from zero.
bool UCorvainSocialManager::RequestLeaderboardRange(const FString& Board, int32 Start, int32 Count, FSocialRangeScoresCallback Callback)
{
	TSharedPtr<Nimbrel::FLeaderboardInterface, ESPMode::ThreadSafe> Boards = INimbrelModuleInterface::Get().GetLeaderboardInterface();
	FSocialChallengeScoresInRange Empty;
	// The upper limit on Start keeps Start + Count + 1 within int32 even at the largest Count.
	if (!Boards.IsValid() || Start < 0 || Start > MAX_int32 - MaxRangeCount - 1 || Count < 0 || Count > MaxRangeCount)
	{
		Callback(false, &Empty);
		return false;
	}
	// One rank more than Count is asked for, as the service has always been asked.
	FLeaderboard_RangeEntriesOptions Options;
	Options.board_id = Board;
	// The service counts ranks from 1 and includes both ends: Start 0 and Count 10 ask for ranks 1
	// to 11. That is eleven entries, which is why the reply is cut at Count + 1 below.
	Options.start_rank = Start + 1;
	Options.end_rank = Start + Count + 1;
	TWeakObjectPtr<UCorvainSocialManager> WeakThis(this);
	return Boards->RangeEntries(Options, [WeakThis, Count, Callback](bool bSuccess, const FLeaderboard_EntryList* Reply, const FNimbrelError& Error)
	{
		FSocialChallengeScoresInRange Scores;
		if (!WeakThis.IsValid() || !bSuccess || Reply == nullptr)
		{
			Callback(WeakThis.IsValid() && !bSuccess && Error.Code == UCorvainSocialManager::NothingStoredErrorCode, &Scores);
			return;
		}
		// The size is unsigned; it is limited before the cast so that a huge value cannot turn
		// negative.
		Scores.BoardSize = static_cast<int32>(FMath::Min<uint32>(Reply->board.size, MAX_int32));
		// Copies, because the reply is not kept past this handler and the name look-up finishes
		// later. The lambda below shares ownership of them.
		TSharedPtr<TArray<FLeaderboard_BoardEntry>> Entries = MakeShared<TArray<FLeaderboard_BoardEntry>>();
		TSharedPtr<TArray<FString>> Ids = MakeShared<TArray<FString>>();
		for (const FLeaderboard_BoardEntry* Entry : UsableEntries(Reply->entries, Count + 1))
		{
			Entries->Add(*Entry);
			Ids->Add(Entry->id);
		}
		// The names are looked up first, so each decoded entry carries its player's.
		ResolveUsernames(WeakThis.Get(), Ids, FSocialResolveUsernamesComplete::CreateLambda([WeakThis, Scores, Entries, Callback](bool bNamed) mutable
		{
			// Tested a second time, since the manager can also go away during the name look-up.
			if (!WeakThis.IsValid())
			{
				Callback(false, &Scores);
				return;
			}
			for (const FLeaderboard_BoardEntry& Entry : *Entries)
			{
				Scores.Scores.Add(WeakThis->ConvertLeaderboardEntry(Entry));
			}
			// The scores are passed on even when the names failed, but with false, and
			// FArcadeRangeScoresTask then drops them.
			Callback(bNamed, &Scores);
		}));
	});
}

FSocialFuture<FSocialSubmittedChallengeScore> UCorvainSocialManager::SubmitChallengeScore(int64 ChallengeId, int64 Score, const FSocialChallengeScoreData& Data)
{
	return QueueTask<FSubmitArcadeScoreTask>(false, ChallengeId, Score, Data);
}

FSocialFuture<FSocialPlayerChallengeScore> UCorvainSocialManager::RequestChallengePlayerScore(int64 ChallengeId)
{
	return QueueTask<FArcadePlayerScoreTask>(false, ChallengeId);
}

FSocialFuture<FSocialFriendChallengeScores> UCorvainSocialManager::RequestChallengeFriendScores(int64 ChallengeId)
{
	return QueueTask<FArcadeFriendScoresTask>(false, ChallengeId);
}

FSocialFuture<FSocialChallengeScoresInRange> UCorvainSocialManager::RequestChallengeScoresByRange(int64 ChallengeId, int64 Start, int64 Count)
{
	return QueueTask<FArcadeRangeScoresTask>(false, ChallengeId, Start, Count);
}

// The 0 only fills the challenge id's place; GetLeaderboardIndex does not read it for the tower.
FSocialFuture<FSocialSubmittedChallengeScore> UCorvainSocialManager::SubmitTimelessTowerScore(int64 Score, const FSocialChallengeScoreData& Data)
{
	return QueueTask<FSubmitArcadeScoreTask>(true, 0, Score, Data);
}

FSocialFuture<FSocialPlayerChallengeScore> UCorvainSocialManager::RequestTimelessTowerPlayerScore()
{
	return QueueTask<FArcadePlayerScoreTask>(true, 0);
}

FSocialFuture<FSocialFriendChallengeScores> UCorvainSocialManager::RequestTimelessTowerFriendScores()
{
	return QueueTask<FArcadeFriendScoresTask>(true, 0);
}

FSocialFuture<FSocialChallengeScoresInRange> UCorvainSocialManager::RequestTimelessTowerScoresInRange(int64 Start, int64 Count)
{
	return QueueTask<FArcadeRangeScoresTask>(true, 0, Start, Count);
}
