// The presence text of the desktop back-end: its run time, its parts and where the run is.
#include "Engine/World.h"
#include "Game/Social/SocialConfig.h"
#include "Interfaces/OnlineIdentityInterface.h"
#include "Interfaces/OnlinePresenceInterface.h"
#include "OnlineSubsystemImpl.h"
#include "OnlineSubsystemModule.h"
#include "Game/Social/SocialChallengeGameMode.h"
#include "Game/Social/SocialChallengeManager.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerState.h"
#include "SocialNetTest.h"

// Seconds are cut off and not rounded: 59.9 is still below a minute and 3599 is 59 minutes. Hours
// do not roll over into days, so 90000 / 3600 reads as 25h. The leading blank belongs to the text.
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
		// The old content must be replaced, not appended to. The two parts below start from a
		// marker instead, because they are expected to leave their argument untouched when there
		// is no whole hour or minute.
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

// Joins planet, gameplay word and run time without dropping empty parts. The two blanks before <1m
// are the end of the separator and the leading blank of the run time.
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
	// Adds nothing to its base; it gives the test below a suite name of its own.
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
	// The player list holds the host's own state as well, so the loop picks the one that does not
	// belong to the first local controller. With several others the last would be kept; with none
	// the assertion stops the test.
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
	// The pairs cover each combination of challenge and guest, so the order of precedence shows: a
	// challenge wins with or without a guest, and the planet appears when neither is there.
	const FCase Cases[] = {
		{true, true, TEXT("DailyChallenge")},
		{false, true, TEXT("CoOp")},
		{false, false, TEXT("Vireo")},
		{true, false, TEXT("DailyChallenge")},
	};
	for (const FCase& Case : Cases)
	{
		// The mere presence of a game mode instance switches the challenge on; null switches it
		// off for the next case.
		Challenges->ChallengeGameModeInstance = Case.bChallenge ? NewObject<USocialChallengeGameMode>(Challenges) : nullptr;
		// Marking the guest as a bot makes it stop counting as a co-op partner, which spares the
		// test a disconnect and a new join between cases.
		Guest->bIsABot = !Case.bGuest;
		FString Text;
		Manager->ConstructRichPresenceDisplayStrings(Text, false);
		EXPECT_EQ(Text, FString(Case.Location) + TEXT(" - ")) << Case.Location;
	}
}

namespace
{
	// An identity service with one player, whose login state the test sets through Status. Local
	// user 0 reports that state and other local indices are never logged in. Token and privilege
	// requests are not answered.
	class FTestPresenceIdentity final : public IOnlineIdentity
	{
	public:
		virtual bool Login(int32 LocalUserNum, const FOnlineAccountCredentials& AccountCredentials) override { return false; }
		virtual ELoginStatus GetLoginStatus(int32 LocalUserNum) const override { return LocalUserNum == 0 ? Status : ELoginStatus::NotLoggedIn; }
		virtual ELoginStatus GetLoginStatus(const FUniqueNetId& UserId) const override { return Status; }
		virtual FUniqueNetIdPtr GetUniquePlayerId(int32 LocalUserNum) const override { return MakeShared<const FUniqueNetId>(TEXT("user0")); }
		virtual FUniqueNetIdPtr CreateUniquePlayerId(const FString& Str) override { return MakeShared<const FUniqueNetId>(Str); }
		virtual FString GetPlayerNickname(int32 LocalUserNum) const override { return TEXT("Ana"); }
		virtual FString GetPlayerNickname(const FUniqueNetId& UserId) const override { return TEXT("Ana"); }
		virtual FString GetAuthToken(int32 LocalUserNum) const override { return FString(); }
		virtual void RequestFreshToken(int32 LocalUserNum, const FOnRequestFreshTokenCompleteDelegate& Delegate) override {}
		virtual void GetUserPrivilege(const FUniqueNetId& LocalUserId, EUserPrivileges::Type Privilege, const FOnGetUserPrivilegeCompleteDelegate& Delegate) override {}

		ELoginStatus Status = ELoginStatus::LoggedIn;
	};

	// Holds each request until the test completes it.
	class FTestPresence final : public IOnlinePresence
	{
	public:
		// Writes down user, text and number of properties in one line, so the trailing 0 in the
		// expected strings is the property count. One delegate is held at a time: a second request
		// before Complete would replace the first.
		virtual void SetPresence(const FUniqueNetId& User, const FOnlineUserPresenceStatus& Status, const FOnPresenceTaskCompleteDelegate& Delegate) override
		{
			Sent.Add(FString::Printf(TEXT("%s %s %d"), *User.ToString(), *Status.StatusStr, Status.Properties.Num()));
			Pending = Delegate;
		}

		void Complete(bool bSuccess)
		{
			// The delegate is moved out and the slot cleared before the call. A handler that sends
			// again at once stores a new delegate in Pending, and clearing the slot afterwards
			// would lose it.
			FOnPresenceTaskCompleteDelegate Delegate = MoveTemp(Pending);
			Pending.Unbind();
			Delegate.ExecuteIfBound(FUniqueNetId(TEXT("user0")), bSuccess);
		}

		TArray<FString> Sent;
		FOnPresenceTaskCompleteDelegate Pending;
	};

	// Hands out the same identity and presence objects on each call, so what the test sets or
	// reads on them is what the manager works with.
	class FTestPresenceSubsystem final : public FOnlineSubsystemImpl
	{
	public:
		FTestPresenceSubsystem()
			: FOnlineSubsystemImpl(FName(TEXT("SocialPresenceTest")), TEXT("0"))
		{
		}
		virtual IOnlineIdentityPtr GetIdentityInterface() const override { return Identity; }
		virtual TSharedPtr<IOnlinePresence> GetPresenceInterface() const override { return Presence; }

		TSharedPtr<FTestPresenceIdentity> Identity = MakeShared<FTestPresenceIdentity>();
		TSharedPtr<FTestPresence> Presence = MakeShared<FTestPresence>();
	};

	// Needs no world: the manager finds the platform through the configured subsystem name, which
	// is why that name is set before the manager is created and restored at the end.
	class FSocialPresenceSendTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			Saved = USocialConfig::OnlineSubSystemName;
			USocialConfig::OnlineSubSystemName = TEXT("SocialPresenceTest");
			// The factory captures its own shared pointer instead of the fixture, so it returns
			// this one platform however often it is asked.
			TSharedPtr<FTestPresenceSubsystem, ESPMode::ThreadSafe> Made = Platform;
			FOnlineSubsystemModule::Get().RegisterPlatformService(TEXT("SocialPresenceTest"), [Made](FName) -> IOnlineSubsystemPtr { return Made; });
			Manager = NewObject<USocialTestPCManager>();
			// Nothing else refers to the manager in a way the garbage collector can see, so it is
			// rooted until the teardown.
			Manager->AddToRoot();
			Manager->PlanetName = TEXT("Vireo");
		}

		virtual void TearDown() override
		{
			Manager->RemoveFromRoot();
			FOnlineSubsystemModule::Get().UnregisterPlatformService(TEXT("SocialPresenceTest"));
			USocialConfig::OnlineSubSystemName = Saved;
		}

		TSharedPtr<FTestPresenceSubsystem, ESPMode::ThreadSafe> Platform = MakeShared<FTestPresenceSubsystem, ESPMode::ThreadSafe>();
		USocialTestPCManager* Manager = nullptr;
		FName Saved;
	};
}

TEST_F(FSocialPresenceSendTest, AChangedTextIsSentOnceAtATimeAndAgainAfterAFailure)
{
	TArray<FString>& Sent = Platform->Presence->Sent;
	Platform->Identity->Status = ELoginStatus::NotLoggedIn;
	Manager->UpdateEnhancedRichPresence();
	EXPECT_TRUE(Sent.IsEmpty()) << "not logged in: nothing sent";

	Platform->Identity->Status = ELoginStatus::LoggedIn;
	Manager->UpdateEnhancedRichPresence();
	// The first request has not been completed yet, so this second call must not add another.
	Manager->UpdateEnhancedRichPresence();
	// The text is built from Vireo, a separator, an empty gameplay word, a separator and the run
	// time with its leading blank.
	EXPECT_EQ(Sent, TArray<FString>({TEXT("user0 Vireo -  -  <1m 0")})) << "one in flight, no properties";
	// A failure has to end the flight without remembering the text; if it were remembered, the
	// next update would find it unchanged and never send it.
	Platform->Presence->Complete(false);
	EXPECT_FALSE(Manager->IsPresenceUpdateInFlight());
	EXPECT_TRUE(Manager->GetLastPresenceString().IsEmpty()) << "a failed text is not taken";

	Manager->UpdateEnhancedRichPresence();
	ASSERT_EQ(Sent.Num(), 2) << "sent again";
	Platform->Presence->Complete(true);
	EXPECT_EQ(Manager->GetLastPresenceString(), TEXT("Vireo -  -  <1m"));
	Manager->UpdateEnhancedRichPresence();
	EXPECT_EQ(Sent.Num(), 2) << "unchanged: not sent";

	// FString's == ignores letter case, so by that comparison this is still the text last sent.
	// The new spelling goes out with the next real change, as the last expectation shows.
	Manager->PlanetName = TEXT("VIREO");
	Manager->UpdateEnhancedRichPresence();
	EXPECT_EQ(Sent.Num(), 2) << "a change of letter case only is not sent";
	Manager->SetGameplayType(TEXT("InShop"));
	Manager->UpdateEnhancedRichPresence();
	ASSERT_EQ(Sent.Num(), 3);
	EXPECT_EQ(Sent.Last(), TEXT("user0 VIREO - InShop -  <1m 0"));
}
