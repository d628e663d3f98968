/*
 * Takes a daily challenge from the command line's date to a logged score by moving one Phase
 * forward. Start either adopts a challenge already running or turns the date into a day offset,
 * and Tick then polls until StartChallenge can hand that offset to the challenge manager.
 * NoteRunEnded fixes the score and binds the answer delegates; Submit follows at once or after a
 * pending sign-in. IsHoldingExit bounds the wait before CloseOnce logs the outcome. One Deadline
 * field serves both the start wait and the submission wait.
 */
#include "Game/Debug/RunChallengeReport.h"

#include "CoreGlobals.h"
#include "CorvainGameInstance.h"
#include "Engine/World.h"
#include "Game/Debug/RunReferee.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeGameMode.h"
#include "Game/Social/SocialChallengeManager.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"
#include "ZRNEnumUtil.h"

namespace RunChallengeReportImpl
{
	// The calendar's tier the run plays: the first, which every player's ladder reaches.
	constexpr int32 PlayedTier = 1;
	// The process's status when the challenge cannot be played: a refused option, as the host's.
	constexpr int32 RefusedStatus = 2;

	// Builds the number digit by digit, so "07" goes 0, then 7; a sign or space fails it. Text is
	// indexed unchecked: the caller must know that Start + Count lies within it.
	bool ParseNumber(const FString& Text, int32 Start, int32 Count, int32& Out)
	{
		Out = 0;
		for (int32 Index = Start; Index < Start + Count; ++Index)
		{
			if (!FChar::IsDigit(Text[Index]))
			{
				return false;
			}
			Out = Out * 10 + (Text[Index] - TEXT('0'));
		}
		return true;
	}
}

bool URunChallengeReport::ParseChallengeDate(const FString& Text, const FDateTime& Today, int32 MaxDaysBack, int32& OutDaysBack, FString& OutError)
{
	using namespace RunChallengeReportImpl;
	int32 Year = 0;
	int32 Month = 0;
	int32 Day = 0;
	// The length test comes first because the fixed positions 4 and 7 and the digit reads rely on
	// ten characters being there.
	const bool bShaped = Text.Len() == 10 && Text[4] == TEXT('-') && Text[7] == TEXT('-') && ParseNumber(Text, 0, 4, Year) && ParseNumber(Text, 5, 2, Month)
		&& ParseNumber(Text, 8, 2, Day);
	if (!bShaped || !FDateTime::Validate(Year, Month, Day, 0, 0, 0, 0))
	{
		OutError = TEXT("not a date (YYYY-MM-DD)");
		return false;
	}
	const FDateTime Date(Year, Month, Day);
	const FDateTime First = Today.GetDate() - FTimespan::FromDays(MaxDaysBack);
	// Both sides are midnights, so the difference is whole days: with today the 10th, the 8th
	// gives 2 and the 11th gives -1. With MaxDaysBack 3 the 7th still passes and the 6th does not.
	OutDaysBack = static_cast<int32>((Today.GetDate() - Date).GetDays());
	if (OutDaysBack < 0 || OutDaysBack > MaxDaysBack)
	{
		OutError = FString::Printf(TEXT("no daily challenge of that day is open (the calendar holds %s to %s)"), *First.ToString(TEXT("%Y-%m-%d")),
			*Today.GetDate().ToString(TEXT("%Y-%m-%d")));
		return false;
	}
	return true;
}

URunChallengeReport* URunChallengeReport::Start(UObject* Outer)
{
	FString Date;
	if (Outer == nullptr || !FParse::Value(FCommandLine::Get(), TEXT("ChallengeDate="), Date))
	{
		return nullptr;
	}
	URunChallengeReport* Report = NewObject<URunChallengeReport>(Outer);
	Report->DateText = Date;
	Report->Deadline = Report->Now() + StartWaitSeconds;
	const USocialChallengeManager* Manager = Report->GetChallengeManager();
	if (Manager != nullptr && Manager->IsChallengeModeActive())
	{
		// The world the challenge opened: its run is the challenge's.
		Report->PlayMode = Manager->GetActiveChallengeGameMode();
		Report->ChallengeName = Report->PlayMode.IsValid() ? Report->PlayMode->GetChallenge().Name : FString();
		Report->Phase = EPhase::Playing;
		return Report;
	}
	FString Error;
	UCorvainSocialManager* Social = UCorvainSocialManager::Get(Outer);
	const FDateTime Today = Social != nullptr ? Social->ConvertTimestampToDateTime(Social->GetTimestamp()) : FDateTime::UtcNow();
	if (!ParseChallengeDate(Date, Today, Manager != nullptr ? Manager->GetMaxHistoricalData() : 0, Report->DaysBack, Error))
	{
		// The refused report is still returned: its phase keeps IsStartingChallenge true, while a
		// run without the option gets null.
		Report->Refuse(Error);
	}
	return Report;
}

// World time, so it stands still while the game is paused; without a world it gives 0, before
// either deadline.
double URunChallengeReport::Now() const
{
	const UWorld* World = GetWorld();
	return World != nullptr ? World->GetTimeSeconds() : 0.0;
}

USocialChallengeManager* URunChallengeReport::GetChallengeManager() const
{
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(GetOuter());
	return Social != nullptr ? Social->GetChallengeManager() : nullptr;
}

void URunChallengeReport::Refuse(const FString& Why)
{
	Phase = EPhase::Refused;
	UE_LOG(Run, Error, TEXT("-ChallengeDate=%s: %s; the run does not start"), *DateText, *Why);
	RequestEngineExitWithStatus(TEXT("-ChallengeDate refused"), RunChallengeReportImpl::RefusedStatus);
}

void URunChallengeReport::Tick()
{
	// A sign-in that succeeded, failed or ran out of time leads to Submit alike. The deadline is
	// not renewed: a sign-in that took 12 of the 15 s leaves 3 s for the answer.
	if (Phase == EPhase::AwaitingSignIn && (!IsSigningIn() || Now() >= Deadline))
	{
		Submit();
		return;
	}
	if (Phase != EPhase::Starting && Phase != EPhase::Started)
	{
		return;
	}
	USocialChallengeManager* Manager = GetChallengeManager();
	if (Phase == EPhase::Starting && Manager != nullptr)
	{
		StartChallenge(*Manager);
	}
	// This covers Started too: a challenge that was asked for but opened no world in time is
	// refused. The phase test prevents a second refusal after StartChallenge's own.
	if (Phase != EPhase::Refused && Now() >= Deadline)
	{
		Refuse(FString::Printf(TEXT("the challenge did not begin within %.0f s"), StartWaitSeconds));
	}
}

void URunChallengeReport::StartChallenge(USocialChallengeManager& Manager)
{
	// Before the sign-in's refresh the calendar is read at once: it needs no service.
	if (!Manager.HasRetrievedStateInformation())
	{
		Manager.RequestRefresh();
	}
	const FSocialChallengeGeneratedState State = Manager.GetActiveChallengeForTier(RunChallengeReportImpl::PlayedTier, DaysBack);
	// The lookup returns a state by value, so a missing challenge shows in its contents: another
	// tier, no name or the name "Invalid".
	if (State.Challenge.Tier != RunChallengeReportImpl::PlayedTier || State.Name.IsEmpty() || State.Name == TEXT("Invalid"))
	{
		Refuse(TEXT("the calendar holds no challenge of that day"));
		return;
	}
	// Set before the manager is called, so that a later Tick does not start the challenge again.
	Phase = EPhase::Started;
	UE_LOG(Run, Log, TEXT("daily challenge %s of %s (tier %d, seed %d, biome %s) begins"), *State.Name, *DateText, State.Challenge.Tier, State.Challenge.Seed,
		*ZRNUEnumToString(State.Biome));
	Manager.StartChallenge(State, true);
}

void URunChallengeReport::Bind(USocialChallengeManager& Manager)
{
	BoundManager = &Manager;
	Manager.OnChallengeScoreSubmitted.AddUniqueDynamic(this, &URunChallengeReport::OnScoreSubmitted);
	Manager.OnChallengeScoreSubmissionFailed.AddUniqueDynamic(this, &URunChallengeReport::OnScoreSubmissionFailed);
}

void URunChallengeReport::NoteRunEnded(bool bReachedEnd)
{
	USocialChallengeGameMode* Mode = PlayMode.Get();
	USocialChallengeManager* Manager = GetChallengeManager();
	// Playing is left further down, so a second call ends here and the score is taken once.
	if (Phase != EPhase::Playing || Mode == nullptr || Manager == nullptr)
	{
		return;
	}
	if (bReachedEnd)
	{
		Mode->MarkGotToEnd();
	}
	Mode->CalculateScore(true);
	Score = Mode->GetCurrentScore();
	ChallengeId = Mode->GetActiveScoreId();
	Deadline = Now() + SubmitWaitSeconds;
	// Bound before Submit, so an answer that comes during the submit call is heard.
	Bind(*Manager);
	if (IsSigningIn())
	{
		Phase = EPhase::AwaitingSignIn;
		return;
	}
	Submit();
}

// False both when connected and when no attempt is under way; callers that wait on it must not
// read false as signed in.
bool URunChallengeReport::IsSigningIn() const
{
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(GetOuter());
	const UWorld* World = GetWorld();
	const UCorvainGameInstance* Instance = World != nullptr ? Cast<UCorvainGameInstance>(World->GetGameInstance()) : nullptr;
	return Social != nullptr && !Social->IsConnectedToServers()
		&& (Social->IsConnecting() || (Instance != nullptr && (Instance->IsConnectionRequested() || Instance->IsConnectionInProgress())));
}

void URunChallengeReport::Submit()
{
	USocialChallengeGameMode* Mode = PlayMode.Get();
	// The phase changes before SubmitScore because the answer handlers ignore an answer in other
	// phases. If the mode is gone nothing is sent, and CloseOnce reports that no answer came.
	Phase = EPhase::Submitting;
	if (Mode != nullptr)
	{
		Mode->SubmitScore();
	}
}

void URunChallengeReport::OnScoreSubmitted(USocialChallengeManager* Manager, int64 Id, int64 Rank)
{
	if (Phase == EPhase::Submitting && Id == ChallengeId)
	{
		Outcome = FString::Printf(TEXT("submitted rank %lld"), Rank);
		Phase = EPhase::Answered;
	}
}

void URunChallengeReport::OnScoreSubmissionFailed(USocialChallengeManager* Manager, int64 Id)
{
	if (Phase == EPhase::Submitting && Id == ChallengeId)
	{
		const UCorvainSocialManager* Social = UCorvainSocialManager::Get(GetOuter());
		Outcome = Social != nullptr && Social->IsConnectedToServers() ? TEXT("not submitted (the services refused it)") : TEXT("not submitted (offline)");
		Phase = EPhase::Answered;
	}
}

bool URunChallengeReport::IsHoldingExit()
{
	return (Phase == EPhase::AwaitingSignIn || Phase == EPhase::Submitting) && Now() < Deadline;
}

void URunChallengeReport::CloseOnce()
{
	// NoteRunEnded has not taken a score in this phase, so no delegate is bound and there is no
	// score to tell.
	if (Phase == EPhase::Playing)
	{
		UE_LOG(Run, Log, TEXT("challenge %s left before its run ended, not submitted"), *ChallengeName);
		Phase = EPhase::Closed;
		return;
	}
	if (Phase != EPhase::AwaitingSignIn && Phase != EPhase::Submitting && Phase != EPhase::Answered)
	{
		return;
	}
	if (Phase == EPhase::AwaitingSignIn)
	{
		Outcome = TEXT("not submitted (the sign-in did not end in time)");
	}
	else if (Phase == EPhase::Submitting)
	{
		Outcome = FString::Printf(TEXT("not submitted (no answer within %.0f s)"), SubmitWaitSeconds);
	}
	Phase = EPhase::Closed;
	UE_LOG(Run, Log, TEXT("challenge %s score %lld, %s"), *ChallengeName, Score, *Outcome);
	if (USocialChallengeManager* Manager = BoundManager.Get())
	{
		Manager->OnChallengeScoreSubmitted.RemoveDynamic(this, &URunChallengeReport::OnScoreSubmitted);
		Manager->OnChallengeScoreSubmissionFailed.RemoveDynamic(this, &URunChallengeReport::OnScoreSubmissionFailed);
	}
	// The run is over: the challenge ends as its menu ends it, the profile given back, no travel.
	if (USocialChallengeGameMode* Mode = PlayMode.Get())
	{
		Mode->EndChallenge(false, false);
	}
}
