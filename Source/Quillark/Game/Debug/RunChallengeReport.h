#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "RunChallengeReport.generated.h"

class USocialChallengeGameMode;
class USocialChallengeManager;

/*
 * A run that plays a day's daily challenge (-ChallengeDate=YYYY-MM-DD), made by the run referee
 * only when that option is given. The calendar's first tier of that day is started from the
 * run's first world as the challenge menu starts it (behind its fade), and the world it opens,
 * the challenge's biome from the challenge's seed, is the run: the auto-pilot plays it, and as
 * it ends the play mode's final score is submitted and told, "challenge <name> score S,
 * submitted rank K" (or why it was not), before the challenge ends and gives the profile back.
 * The run's exit waits for a sign-in still under way and the submission's answer,
 * SubmitWaitSeconds at most.
 *
 * The calendar holds the challenges of today and of the days the challenge manager keeps
 * before it (three): any other date, or one that is no date, is refused with one line and the
 * run does not start.
 */
UCLASS()
class QUILLARK_API URunChallengeReport : public UObject
{
	GENERATED_BODY()

public:
	// The report of a run whose command line asks for a challenge, owned by Outer (the referee),
	// or null.
	static URunChallengeReport* Start(UObject* Outer);

	// This world only starts the challenge (or its date was refused: nothing of the run is to be
	// played or told); its run is the one of the world the challenge opens.
	bool IsStartingChallenge() const { return Phase == EPhase::Starting || Phase == EPhase::Started || Phase == EPhase::Refused; }
	// Starts the challenge once its manager can; ends the process when it never starts.
	void Tick();
	// The challenge's run is over (having reached its end or not): its score is submitted.
	void NoteRunEnded(bool bReachedEnd);
	bool IsHoldingExit();
	// Tells the score once (whether the submission was answered or not) and ends the challenge.
	void CloseOnce();

	// The day offset (0 today, 1 the day before, ...) of Text (YYYY-MM-DD) from Today's date, or
	// an error naming why it holds no challenge the calendar keeps (MaxDaysBack days before Today).
	static bool ParseChallengeDate(const FString& Text, const FDateTime& Today, int32 MaxDaysBack, int32& OutDaysBack, FString& OutError);

	static constexpr double StartWaitSeconds = 30.0;
	static constexpr double SubmitWaitSeconds = 15.0;

private:
	enum class EPhase : uint8
	{
		Refused,
		Starting,
		Started,
		Playing,
		// The run ended while the sign-in was still under way: the score waits for it.
		AwaitingSignIn,
		Submitting,
		Answered,
		Closed,
	};

	USocialChallengeManager* GetChallengeManager() const;
	void Refuse(const FString& Why);
	void StartChallenge(USocialChallengeManager& Manager);
	void Bind(USocialChallengeManager& Manager);
	bool IsSigningIn() const;
	void Submit();
	double Now() const;

	UFUNCTION()
	void OnScoreSubmitted(USocialChallengeManager* Manager, int64 Id, int64 Rank);
	UFUNCTION()
	void OnScoreSubmissionFailed(USocialChallengeManager* Manager, int64 Id);

	EPhase Phase = EPhase::Starting;
	FString DateText;
	int32 DaysBack = 0;
	double Deadline = 0.0;
	FString ChallengeName;
	int64 ChallengeId = 0;
	int64 Score = 0;
	FString Outcome;
	TWeakObjectPtr<USocialChallengeGameMode> PlayMode;
	TWeakObjectPtr<USocialChallengeManager> BoundManager;
};
