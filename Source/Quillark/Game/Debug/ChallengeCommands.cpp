// Console commands of the daily challenges.
#include "Engine/World.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeManager.h"
#include "HAL/IConsoleManager.h"
#include "Quillark.h"
#include "ZRNEnumUtil.h"

namespace
{
	// The common entry of both commands. It logs the missing manager itself, so a caller that gets
	// null just returns.
	USocialChallengeManager* FindChallenges(UWorld* World)
	{
		const UCorvainSocialManager* Social = UCorvainSocialManager::Get(World);
		USocialChallengeManager* Challenges = Social != nullptr ? Social->GetChallengeManager() : nullptr;
		if (Challenges == nullptr)
		{
			UE_LOG(LogQuillark, Display, TEXT("Challenge: no challenge manager"));
			return nullptr;
		}
		// Before the connection's refresh the calendar is read at once: it needs no service.
		if (!Challenges->HasRetrievedStateInformation())
		{
			Challenges->RequestRefresh();
		}
		return Challenges;
	}

	// "Quillark.Challenge.List": today's six challenges as this machine generated them.
	void ListCommand(const TArray<FString>& Args, UWorld* World)
	{
		USocialChallengeManager* Challenges = FindChallenges(World);
		if (Challenges == nullptr)
		{
			return;
		}
		TArray<FSocialChallengeGeneratedState> States = Challenges->GetActiveChallenges(0);
		// Sorts the local array by calendar tier, lowest first, so the printed order does not
		// depend on the order the manager returned.
		States.Sort([](const FSocialChallengeGeneratedState& A, const FSocialChallengeGeneratedState& B) { return A.Challenge.Tier < B.Challenge.Tier; });
		for (const FSocialChallengeGeneratedState& State : States)
		{
			// One line for each challenge; the positive modifiers stand before the bar and the
			// negative ones after it, names separated by spaces.
			UE_LOG(LogQuillark, Display, TEXT("Challenge: %s tier %d id %lld seed %d biome %s, modifiers %s | %s, %s left"), *State.Name, State.Challenge.Tier,
				State.Challenge.Id, State.Challenge.Seed, *ZRNUEnumToString(State.Biome), *FString::JoinBy(State.PositiveModifierNames, TEXT(" "), [](FName Name) { return Name.ToString(); }),
				*FString::JoinBy(State.NegativeModifierNames, TEXT(" "), [](FName Name) { return Name.ToString(); }), *Challenges->GetChallengeTimeRemaining(State));
		}
		UE_LOG(LogQuillark, Display, TEXT("Challenge: player tier %d, %s"), Challenges->GetPlayerChallengeTier(), *ZRNUEnumToString(Challenges->GetChallengeModeAvailability()));
	}

	// "Quillark.Challenge.Start <Tier>": starts today's challenge of the calendar tier (1 to 6) as
	// the menu does, behind the fade.
	void StartCommand(const TArray<FString>& Args, UWorld* World)
	{
		int32 Tier = 0;
		// The count is tested first because Args[0] exists only after it. "abc" fails the parse,
		// "0" and "7" parse but fall outside the range, and all end in the same hint.
		if (Args.Num() != 1 || !LexTryParseString(Tier, *Args[0]) || Tier < 1 || Tier > 6)
		{
			UE_LOG(LogQuillark, Display, TEXT("Challenge: give the calendar tier to start, 1 to 6"));
			return;
		}
		USocialChallengeManager* Challenges = FindChallenges(World);
		if (Challenges == nullptr)
		{
			return;
		}
		// The lookup returns a state by value, so there is no null to test. A miss shows as the
		// name "Invalid" or as another tier: asking for 4 and getting a state of tier 2 is refused
		// as well.
		const FSocialChallengeGeneratedState State = Challenges->GetActiveChallengeForTier(Tier, 0);
		if (State.Name == TEXT("Invalid") || State.Challenge.Tier != Tier)
		{
			UE_LOG(LogQuillark, Display, TEXT("Challenge: no challenge of tier %d today"), Tier);
			return;
		}
		// Tested before StartChallenge so that the command leaves a challenge run in progress
		// alone.
		if (Challenges->IsChallengeModeActive())
		{
			UE_LOG(LogQuillark, Display, TEXT("Challenge: a challenge run is on"));
			return;
		}
		UE_LOG(LogQuillark, Display, TEXT("Challenge: starting %s"), *State.Name);
		Challenges->StartChallenge(State, true);
	}

	// Constructing these file-level objects registers the commands with the console and destroying
	// them unregisters them, so nothing has to call this file.
	FAutoConsoleCommandWithWorldAndArgs ChallengeListCommand(TEXT("Quillark.Challenge.List"),
		TEXT("Prints today's six daily challenges as this machine generates them, and the player's tier"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&ListCommand), ECVF_Default);
	FAutoConsoleCommandWithWorldAndArgs ChallengeStartCommand(TEXT("Quillark.Challenge.Start"),
		TEXT("Starts today's daily challenge of a calendar tier: Quillark.Challenge.Start <Tier>"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&StartCommand), ECVF_Default);
}
