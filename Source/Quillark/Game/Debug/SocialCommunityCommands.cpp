// Console commands of the community data: pedestals, the tower's leaderboard and other players'
// corpses, each printing one line per result once the services have answered.
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialPedestalManager.h"
#include "HAL/IConsoleManager.h"
#include "Quillark.h"
#include "TimerManager.h"
#include "ZRNEnumUtil.h"

namespace
{
	// How long a give or take waits for the pedestals' first state, in polls of 0.1 s.
	constexpr int32 StatePolls = 100;

	// Prints the missing-manager line itself, so a caller that gets null can return without
	// reporting it again.
	UCorvainSocialManager* SocialOf(UWorld* World)
	{
		UCorvainSocialManager* Social = UCorvainSocialManager::Get(World);
		if (Social == nullptr)
		{
			UE_LOG(LogQuillark, Display, TEXT("Social: no social manager"));
		}
		return Social;
	}

	// True only when the text parses and the number is zero or more: "-1" parses but fails the
	// second test. Out may already have been written when this returns false, so callers use it
	// only after true.
	bool ParseCount(const FString& Text, int64& Out)
	{
		return LexTryParseString(Out, *Text) && Out >= 0;
	}

	void PrintPedestal(const FSocialPedestalState::FPedestal& Pedestal)
	{
		// The casts make the 64-bit numbers match %lld on every platform, whatever type int64 is
		// there.
		UE_LOG(LogQuillark, Display, TEXT("Social: pedestal %lld %s cycle %d value %.3f of %.3f"), static_cast<long long>(Pedestal.Id), *ZRNUEnumToString(Pedestal.Resource), Pedestal.Cycle,
			Pedestal.CurrentValue, Pedestal.TargetValue);
	}

	// "Quillark.Social.Pedestals": every pedestal's counter as the services hold it now.
	void PedestalsCommand(const TArray<FString>& Args, UWorld* World)
	{
		if (UCorvainSocialManager* Social = SocialOf(World))
		{
			// The answer arrives through the callbacks, possibly after this command has returned,
			// so they capture nothing from its stack.
			Social->RequestPedestalStates()
				.OnSuccess([](const FSocialPedestalState& States)
				{
					for (const FSocialPedestalState::FPedestal& Pedestal : States.Pedestals)
					{
						PrintPedestal(Pedestal);
					}
				})
				.OnFailure([]() { UE_LOG(LogQuillark, Display, TEXT("Social: pedestal states failed")); });
		}
	}

	// Runs Action once the pedestal manager knows the pedestals (refreshing them when it does not).
	void WhenPedestalsKnown(UWorld* World, USocialPedestalManager* Pedestals, TFunction<void(USocialPedestalManager&)> Action, int32 PollsLeft = StatePolls)
	{
		// Tested before the poll budget, so a state that arrives during the last wait still
		// counts. When the state is already known, Action runs inside the caller's own call, with
		// no timer.
		if (Pedestals->HasRecievedValidStates())
		{
			Action(*Pedestals);
			return;
		}
		// The first call has 100 polls left and each timer passes on one less, so the hundredth
		// timer arrives with 0 and gives up here, about 10 seconds after the command.
		if (PollsLeft <= 0)
		{
			UE_LOG(LogQuillark, Display, TEXT("Social: no pedestal state"));
			return;
		}
		// Asked again on every check that finds no state, so one unanswered request does not end
		// the wait.
		Pedestals->RequestRefresh();
		// The timer manager normally belongs to the game instance and can outlive this world, so
		// the timer holds both objects weakly.
		TWeakObjectPtr<UWorld> WeakWorld(World);
		TWeakObjectPtr<USocialPedestalManager> WeakPedestals(Pedestals);
		// Letting the handle go out of scope does not cancel the timer; it only means that nothing
		// here can stop it early.
		FTimerHandle Handle;
		// The timer fires once and each poll sets the next one. The lambda is mutable so that it
		// can move Action on to that next poll.
		World->GetTimerManager().SetTimer(Handle, FTimerDelegate::CreateLambda([WeakWorld, WeakPedestals, Action = MoveTemp(Action), PollsLeft]() mutable
		{
			// If either object is gone, the chain ends here without printing and Action never
			// runs.
			if (WeakWorld.IsValid() && WeakPedestals.IsValid())
			{
				WhenPedestalsKnown(WeakWorld.Get(), WeakPedestals.Get(), MoveTemp(Action), PollsLeft - 1);
			}
		}), 0.1f, false);
	}

	// "Quillark.Social.Pedestal Give|Take <index>": the first local player gives to or takes from it.
	void PedestalCommand(const TArray<FString>& Args, UWorld* World)
	{
		int64 Index = 0;
		// Both flags include the argument count, so when one of them is true, Args[1] exists and
		// the test below can read it.
		const bool bGive = Args.Num() == 2 && Args[0].Equals(TEXT("Give"), ESearchCase::IgnoreCase);
		const bool bTake = Args.Num() == 2 && Args[0].Equals(TEXT("Take"), ESearchCase::IgnoreCase);
		if ((!bGive && !bTake) || !ParseCount(Args[1], Index))
		{
			UE_LOG(LogQuillark, Display, TEXT("Social: give Give or Take and a pedestal index"));
			return;
		}
		UCorvainSocialManager* Social = SocialOf(World);
		if (Social == nullptr || Social->PedestalManager == nullptr || World == nullptr)
		{
			return;
		}
		TWeakObjectPtr<UWorld> WeakWorld(World);
		// Action may run seconds after the command, so it captures plain values and a weak world,
		// and receives the pedestal manager as a parameter.
		WhenPedestalsKnown(World, Social->PedestalManager, [WeakWorld, bGive, Index](USocialPedestalManager& Pedestals)
		{
			FSocialPedestalState::FPedestal Before;
			// An index without a pedestal stops here, before anything is given or taken. Before
			// also supplies the resource name for the line printed at the end.
			if (!Pedestals.GetPedestalStateByIndex(Index, Before))
			{
				UE_LOG(LogQuillark, Display, TEXT("Social: no pedestal %lld"), static_cast<long long>(Index));
				return;
			}
			// Looked up when the action runs and not when the command was typed, since the
			// player's character can change during the wait.
			APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(WeakWorld.Get(), 0);
			bGive ? Pedestals.Give(Index, Player) : Pedestals.Take(Index, Player);
			FSocialPedestalState::FPedestal After;
			// Read back right after the call without waiting for an answer, so the line shows what
			// the manager holds at that moment.
			Pedestals.GetPedestalStateByIndex(Index, After);
			UE_LOG(LogQuillark, Display, TEXT("Social: %s pedestal %lld %s, which shows %.3f"), bGive ? TEXT("gave to") : TEXT("took from"), static_cast<long long>(Index), *ZRNUEnumToString(Before.Resource),
				After.CurrentValue);
		});
	}

	// "Quillark.Social.SubmitTowerScore <score>": the player's tower score, with an empty run record.
	void SubmitTowerScoreCommand(const TArray<FString>& Args, UWorld* World)
	{
		int64 Score = 0;
		// The count is tested first, so Args[0] is read only when it exists.
		if (Args.Num() != 1 || !ParseCount(Args[0], Score))
		{
			UE_LOG(LogQuillark, Display, TEXT("Social: give a score (0 or more)"));
			return;
		}
		if (UCorvainSocialManager* Social = SocialOf(World))
		{
			Social->SubmitTimelessTowerScore(Score, FSocialChallengeScoreData())
				.OnSuccess([](const FSocialSubmittedChallengeScore& Stored)
				{
					// Score and rank both come from the answer, not from the typed argument.
					UE_LOG(LogQuillark, Display, TEXT("Social: tower score %lld submitted, rank %lld"), static_cast<long long>(Stored.Score.Score), static_cast<long long>(Stored.Score.Rank));
				})
				.OnFailure([]() { UE_LOG(LogQuillark, Display, TEXT("Social: tower score submission failed")); });
		}
	}

	// "Quillark.Social.TowerScores <start> <count>": the tower board's ranks from Start + 1.
	void TowerScoresCommand(const TArray<FString>& Args, UWorld* World)
	{
		int64 Start = 0;
		int64 Count = 0;
		// Zero is accepted for both numbers: "0 10" asks for ten ranks starting at rank 1.
		if (Args.Num() != 2 || !ParseCount(Args[0], Start) || !ParseCount(Args[1], Count))
		{
			UE_LOG(LogQuillark, Display, TEXT("Social: give a start and a count (0 or more)"));
			return;
		}
		if (UCorvainSocialManager* Social = SocialOf(World))
		{
			Social->RequestTimelessTowerScoresInRange(Start, Count)
				.OnSuccess([](const FSocialChallengeScoresInRange& Range)
				{
					for (const FSocialChallengeScore& Score : Range.Scores)
					{
						// An entry without a user name is shown by its account id.
						UE_LOG(LogQuillark, Display, TEXT("Social: tower rank %lld %s %lld"), static_cast<long long>(Score.Rank), Score.Username.IsEmpty() ? *Score.AccountId : *Score.Username,
							static_cast<long long>(Score.Score));
					}
					// The board size tells an empty board from a start that lies past its last
					// rank.
					if (Range.Scores.IsEmpty())
					{
						UE_LOG(LogQuillark, Display, TEXT("Social: no tower scores (board size %d)"), Range.BoardSize);
					}
				})
				.OnFailure([]() { UE_LOG(LogQuillark, Display, TEXT("Social: tower scores failed")); });
		}
	}

	// "Quillark.Social.FetchCorpse <room name>": a random stored corpse of that room ("<Biome>.<Map>").
	void FetchCorpseCommand(const TArray<FString>& Args, UWorld* World)
	{
		if (Args.Num() != 1)
		{
			UE_LOG(LogQuillark, Display, TEXT("Social: give a room name"));
			return;
		}
		UCorvainSocialManager* Social = SocialOf(World);
		if (Social == nullptr)
		{
			return;
		}
		FString Biome;
		FString Room;
		UCorvainSocialManager::SplitRoomName(Args[0], Biome, Room);
		// Cut to a bounded length for the log lines only; the request uses the split parts. The
		// callbacks keep their own copy because Args may be gone when they run.
		const FString Name = Args[0].Left(UCorvainSocialManager::MaxServiceIdChars * 2);
		// The room goes first here, while SplitRoomName gives the biome first. Both are strings,
		// so a swap would still compile.
		Social->RequestFitCorpseData(Room, Biome)
			.OnSuccess([Name](const FSocialCorpse& Corpse)
			{
				// A request can succeed without finding a corpse; the empty id marks that case,
				// and it prints the same line as a failure.
				if (Corpse.Id.IsEmpty())
				{
					UE_LOG(LogQuillark, Display, TEXT("Social: no corpse for %s"), *Name);
					return;
				}
				UE_LOG(LogQuillark, Display, TEXT("Social: corpse %s of %s in room %lld at %.0f %.0f %.0f, replay %d bytes"), *Corpse.Id, *Corpse.AccountId, static_cast<long long>(Corpse.RoomId),
					Corpse.RelativeLocation.X, Corpse.RelativeLocation.Y, Corpse.RelativeLocation.Z, Corpse.GhostReplay.Num());
			})
			.OnFailure([Name]() { UE_LOG(LogQuillark, Display, TEXT("Social: no corpse for %s"), *Name); });
	}

	// These static objects register their commands when they are constructed and unregister them
	// when destroyed, so they must live as long as the commands should.
	FAutoConsoleCommandWithWorldAndArgs SocialPedestalsCommand(TEXT("Quillark.Social.Pedestals"),
		TEXT("Prints every pedestal's counter as the online services hold it"), FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&PedestalsCommand), ECVF_Default);
	FAutoConsoleCommandWithWorldAndArgs SocialPedestalCommand(TEXT("Quillark.Social.Pedestal"),
		TEXT("The first local player gives to or takes from a pedestal: Quillark.Social.Pedestal Give|Take <index>"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&PedestalCommand), ECVF_Default);
	FAutoConsoleCommandWithWorldAndArgs SocialSubmitTowerScoreCommand(TEXT("Quillark.Social.SubmitTowerScore"),
		TEXT("Submits a tower score: Quillark.Social.SubmitTowerScore <score>"), FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&SubmitTowerScoreCommand), ECVF_Default);
	FAutoConsoleCommandWithWorldAndArgs SocialTowerScoresCommand(TEXT("Quillark.Social.TowerScores"),
		TEXT("Prints the tower board's ranks Start + 1 on: Quillark.Social.TowerScores <start> <count>"), FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&TowerScoresCommand), ECVF_Default);
	FAutoConsoleCommandWithWorldAndArgs SocialFetchCorpseCommand(TEXT("Quillark.Social.FetchCorpse"),
		TEXT("Fetches a random stored corpse of a room: Quillark.Social.FetchCorpse <Biome.Map>"), FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&FetchCorpseCommand), ECVF_Default);
}
