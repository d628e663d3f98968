// The presence text of the desktop back-end: its run time, its parts and where the run is.
#include "Engine/World.h"
#include "Game/Social/SocialChallengeManager.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerState.h"
#include "SocialNetTest.h"

TEST(SocialPresenceRunTime, WholeMinutesAndHoursEachWithItsBlank)
{
	USocialTestPCManager* Manager = NewObject<USocialTestPCManager>();
	struct FCase
	{
		float Seconds;
		const TCHAR* Text;
		const TCHAR* Hours;
		const TCHAR* Minutes;
	};
	// "kept": the hour and minute parts leave their text alone below one.
	const FCase Cases[] = {
		{0.0f, TEXT(" <1m"), TEXT("kept"), TEXT("kept")},
		{59.9f, TEXT(" <1m"), TEXT("kept"), TEXT("kept")},
		{60.0f, TEXT(" 1m"), TEXT("kept"), TEXT("1")},
		{3599.0f, TEXT(" 59m"), TEXT("kept"), TEXT("59")},
		{3600.0f, TEXT(" 1h 0m"), TEXT("1"), TEXT("0")},
		{3661.0f, TEXT(" 1h 1m"), TEXT("1"), TEXT("1")},
		{90000.0f, TEXT(" 25h 0m"), TEXT("25"), TEXT("0")},
	};
	for (const FCase& Case : Cases)
	{
		FString Text = TEXT("old");
		Manager->ConstructCurrentRunTimeDisplayString(Case.Seconds, Text);
		EXPECT_EQ(Text, Case.Text) << Case.Seconds;
		FString Hours = TEXT("kept");
		FString Minutes = TEXT("kept");
		Manager->GetCurrentRunTimeInHours(Case.Seconds, Hours);
		Manager->GetCurrentRunTimeInMinutes(Case.Seconds, Minutes);
		EXPECT_EQ(Hours, Case.Hours) << Case.Seconds;
		EXPECT_EQ(Minutes, Case.Minutes) << Case.Seconds;
	}
}

TEST(SocialPresenceText, ThePartsAreJoinedAsTheyStand)
{
	USocialTestPCManager* Manager = NewObject<USocialTestPCManager>();
	Manager->PlanetName = TEXT("Vireo");
	FString Text = TEXT("old");
	Manager->ConstructRichPresenceDisplayStrings(Text, false);
	EXPECT_EQ(Text, TEXT("Vireo - ")) << "an empty gameplay word keeps its separator";
	EXPECT_TRUE(Manager->GetRunTimeString().IsEmpty()) << "not built without the run time";
	Manager->SetGameplayType(TEXT("InCombat"));
	Manager->ConstructRichPresenceDisplayStrings(Text, true);
	EXPECT_EQ(Text, TEXT("Vireo - InCombat -  <1m")) << "the run time keeps its leading blank";
}

namespace
{
	class FSocialPresenceTest : public FSocialNetTest
	{
	};
}

TEST_F(FSocialPresenceTest, AChallengeWinsOverCoOpAndCoOpOverThePlanet)
{
	USocialTestPCManager* Manager = NewObject<USocialTestPCManager>(HostInstance());
	Manager->PlanetName = TEXT("Vireo");
	USocialChallengeManager* Challenges = NewObject<USocialChallengeManager>(Manager);
	Manager->SetChallengeManager(Challenges);
	APlayerState* Guest = nullptr;
	for (APlayerState* PlayerState : ServerWorld->GetGameState()->PlayerArray)
	{
		Guest = PlayerState != ServerWorld->GetFirstPlayerController()->PlayerState ? PlayerState : Guest;
	}
	ASSERT_NE(Guest, nullptr);
	struct FCase
	{
		bool bChallenge;
		bool bGuest;
		const TCHAR* Location;
	};
	const FCase Cases[] = {
		{true, true, TEXT("DailyChallenge")},
		{false, true, TEXT("CoOp")},
		{false, false, TEXT("Vireo")},
		{true, false, TEXT("DailyChallenge")},
	};
	for (const FCase& Case : Cases)
	{
		Challenges->SetActiveChallengeGameMode(Case.bChallenge ? ServerWorld->GetAuthGameMode() : nullptr);
		Guest->bIsABot = !Case.bGuest;
		FString Text;
		Manager->ConstructRichPresenceDisplayStrings(Text, false);
		EXPECT_EQ(Text, FString(Case.Location) + TEXT(" - ")) << Case.Location;
	}
}
