// The Steam back-end: its presence keys, the invitation friends of both platforms and the Epic
// cross-play questions.
#include "Engine/World.h"
#include "Game/Social/SocialFriend.h"
#include "GameFramework/PlayerController.h"
#include "Interfaces/OnlineFriendsInterface.h"
#include "OnlineSubsystemEpic.h"
#include "OnlineSubsystemImpl.h"
#include "OnlineSubsystemModule.h"
#include "SocialNetTest.h"
#include "SteamStandInClient.h"

namespace
{
	// A friend known by one name: it feeds the id, the real name and the display name, so a test
	// can tell from the name alone which platform's list an entry came from.
	class FSteamBackEndFriend final : public FOnlineFriend
	{
	public:
		explicit FSteamBackEndFriend(const FString& InName)
			: Id(MakeShared<FUniqueNetId>(InName, FName(TEXT("Test"))))
			, Name(InName)
		{
		}
		virtual FUniqueNetIdRef GetUserId() const override { return Id; }
		virtual FString GetRealName() const override { return Name; }
		// The platform argument is ignored, so the invitation test can pass a default string and
		// still get the name.
		virtual FString GetDisplayName(const FString& Platform) const override { return Name; }
		virtual bool GetUserAttribute(const FString& AttrName, FString& OutAttrValue) const override { return false; }
		virtual EInviteStatus::Type GetInviteStatus() const override { return EInviteStatus::Accepted; }
		virtual const FOnlineUserPresence& GetPresence() const override { return Presence; }

		FUniqueNetIdRef Id;
		FString Name;
		FOnlineUserPresence Presence;
	};

	class FSteamBackEndFriends final : public IOnlineFriends
	{
	public:
		virtual bool ReadFriendsList(int32 LocalUserNum, const FString& ListName, const FOnReadFriendsListComplete& Delegate) override { return true; }
		virtual bool GetFriendsList(int32 LocalUserNum, const FString& ListName, TArray<TSharedRef<FOnlineFriend>>& OutFriends) override
		{
			// The list is handed over whatever bRead says. A failed read therefore still offers
			// its friend, and the invitation test can show that the manager goes by the return
			// value and not by the contents of the array.
			OutFriends = Friends;
			return bRead;
		}
		virtual TSharedPtr<FOnlineFriend> GetFriend(int32 LocalUserNum, const FUniqueNetId& FriendId, const FString& ListName) override { return nullptr; }

		// Reads fail until a test sets this to true.
		bool bRead = false;
		TArray<TSharedRef<FOnlineFriend>> Friends;
	};

	class FSteamBackEndFriendsSubsystem final : public FOnlineSubsystemImpl
	{
	public:
		explicit FSteamBackEndFriendsSubsystem(FName Name, const FString& FriendName)
			: FOnlineSubsystemImpl(Name, TEXT("0"))
		{
			// The member's own initializer has run before this body does, so Friends is already
			// valid here although it is declared further down.
			Friends->Friends.Add(MakeShared<FSteamBackEndFriend>(FriendName));
		}
		virtual TSharedPtr<IOnlineFriends> GetFriendsInterface() const override { return Friends; }

		TSharedPtr<FSteamBackEndFriends> Friends = MakeShared<FSteamBackEndFriends>();
	};

	class FSocialSteamBackEndTest : public FSocialNetTest
	{
	protected:
		virtual void TearDown() override
		{
			// The module is shared by the whole test process, so a platform left registered would
			// be found by later tests. Both spellings of the Epic name are listed because the
			// tests register under each of them, and the loop runs even for tests that registered
			// nothing.
			for (const TCHAR* Name : {TEXT("STEAM"), TEXT("EPIC"), TEXT("Epic")})
			{
				FOnlineSubsystemModule::Get().UnregisterPlatformService(Name);
			}
			// The client of the presence test is a local of the test body and is gone by now, so
			// the pointer is cleared before the base fixture shuts down.
			FSteamStandInClient::SetActive(nullptr);
			FSocialNetTest::TearDown();
		}

		TSharedPtr<FSteamBackEndFriendsSubsystem, ESPMode::ThreadSafe> Register(const TCHAR* Name, const TCHAR* FriendName)
		{
			TSharedPtr<FSteamBackEndFriendsSubsystem, ESPMode::ThreadSafe> Platform = MakeShared<FSteamBackEndFriendsSubsystem, ESPMode::ThreadSafe>(FName(Name), FriendName);
			// The lambda holds a shared reference, so the platform lives as long as its
			// registration. Each lookup gives that same object, which is why a test can change
			// bRead through the returned pointer without registering again.
			FOnlineSubsystemModule::Get().RegisterPlatformService(Name, [Platform](FName) -> IOnlineSubsystemPtr { return Platform; });
			return Platform;
		}
	};
}

TEST_F(FSocialSteamBackEndTest, ThePresenceIsWrittenAsTheSixKeysWhenTheTextChanged)
{
	FSteamStandInClient::FOptions Options;
	Options.Persona = TEXT("Ana");
	Options.BeaconPort = 0;
	Options.BeaconPortCount = 1;
	FSteamStandInClient Client(Options);
	Client.Start();
	FSteamStandInClient::SetActive(&Client);
	USocialTestSteamManager* Manager = NewObject<USocialTestSteamManager>(HostInstance());

	struct FCase
	{
		double WorldSeconds;
		const TCHAR* Gameplay;
		// Only the keys that depend on the time. 30 seconds give no number at all, 60 give Minutes
		// 1 without an Hours key, and 3600 give Hours 1 together with Minutes 0.
		TArray<FString> Keys;
	};
	// The text (and so the change test) reads the pawn's time; the time keys read the world's.
	const FCase Cases[] = {
		{30.0, TEXT("Exploring"), {TEXT("TimeDivision LessThanAMinute")}},
		{60.0, TEXT("InCombat"), {TEXT("Minutes 1"), TEXT("TimeDivision MinutesOnly")}},
		{3600.0, TEXT("InShop"), {TEXT("Hours 1"), TEXT("Minutes 0"), TEXT("TimeDivision HoursAndMinutes")}},
	};
	for (const FCase& Case : Cases)
	{
		ServerWorld->TimeSeconds = Case.WorldSeconds;
		Manager->SetGameplayType(Case.Gameplay);
		// The client's call log only grows, so the count taken here marks where the calls of this
		// update begin.
		const int32 Before = Client.GetCalls().Num();
		Manager->UpdateEnhancedRichPresence();
		TArray<FString> Written;
		for (int32 Index = Before; Index < Client.GetCalls().Num(); ++Index)
		{
			// Cuts the prefix by length, so "SetRichPresence Minutes 1" becomes "Minutes 1". The
			// prefix is not checked: another kind of call would lose its first sixteen characters
			// and show up as a mismatch.
			Written.Add(Client.GetCalls()[Index].RightChop(FString(TEXT("SetRichPresence ")).Len()));
		}
		// The arrays are compared element by element, so the order of the writes is tested too:
		// the activity and gameplay type, then the time keys, with steam_display last.
		TArray<FString> Expected = {TEXT("Activity CoOp"), FString(TEXT("GameplayType ")) + Case.Gameplay};
		Expected.Append(Case.Keys);
		Expected.Add(TEXT("steam_display #DisplayStatus"));
		EXPECT_EQ(Written, Expected) << Case.WorldSeconds;
	}
	// The last case left the gameplay type at InShop and the world at 3600 seconds, so the letter
	// case is the only thing that differs in this update.
	const int32 Before = Client.GetCalls().Num();
	Manager->SetGameplayType(TEXT("INSHOP"));
	Manager->UpdateEnhancedRichPresence();
	EXPECT_EQ(Client.GetCalls().Num(), Before) << "a change of letter case only is not written";
}

TEST_F(FSocialSteamBackEndTest, InvitationFriendsAreSteamsThenEpicsWhenRead)
{
	USocialTestSteamManager* Manager = NewObject<USocialTestSteamManager>(HostInstance());
	TSharedPtr<FSteamBackEndFriendsSubsystem, ESPMode::ThreadSafe> Steam = Register(TEXT("STEAM"), TEXT("Ana"));
	TSharedPtr<FSteamBackEndFriendsSubsystem, ESPMode::ThreadSafe> Epic = Register(TEXT("EPIC"), TEXT("Bo"));
	struct FCase
	{
		bool bSteamRead;
		bool bEpicRead;
		bool bResult;
		TArray<FString> Names;
	};
	// The platforms are not equal. A failed Epic read only leaves Bo out and the call still
	// succeeds, while a failed Steam read fails the whole call even though Epic could be read.
	const FCase Cases[] = {
		{true, true, true, {TEXT("Ana"), TEXT("Bo")}},
		{true, false, true, {TEXT("Ana")}},
		{false, true, false, {}},
	};
	for (const FCase& Case : Cases)
	{
		Steam->Friends->bRead = Case.bSteamRead;
		Epic->Friends->bRead = Case.bEpicRead;
		TArray<FSocialFriend> Friends;
		EXPECT_EQ(Manager->GetInviteFriends(Friends), Case.bResult);
		TArray<FString> Names;
		for (const FSocialFriend& Friend : Friends)
		{
			Names.Add(Friend.Friend->GetDisplayName(FString()));
		}
		// After a failed call only the return value is checked; what is left in the array is not
		// part of the expectation.
		if (Case.bResult)
		{
			EXPECT_EQ(Names, Case.Names) << Case.bSteamRead << Case.bEpicRead;
		}
		// Guards the two index reads. Of the expected results only the first has two entries, and
		// there the order must be Steam, then Epic.
		if (Friends.Num() == 2)
		{
			EXPECT_EQ(Friends[0].Platform, EGamePlatform::Steam);
			EXPECT_EQ(Friends[1].Platform, EGamePlatform::Epic);
		}
	}
}

// Walks one manager through three states: no platform, a platform of another type under the Epic
// name, and the real Epic subsystem. The answers change without a new manager, so the platform has
// to be looked up at the time of the question.
TEST_F(FSocialSteamBackEndTest, CrossPlayAndTheLinkNeedTheEpicPlatform)
{
	USocialTestSteamManager* Manager = NewObject<USocialTestSteamManager>(HostInstance());
	EXPECT_FALSE(Manager->IsEOSDesktopCrossplayReady());
	EXPECT_FALSE(Manager->IsEpicAccountLinked());
	// No expectation follows: the step passes if the call returns while no Epic platform is
	// registered.
	Manager->LinkEpicAccount();

	Register(TEXT("Epic"), TEXT("Bo"));
	EXPECT_FALSE(Manager->IsEOSDesktopCrossplayReady()) << "another subsystem under the name";

	FOnlineSubsystemEpic::FOptions Options;
	// Readiness follows from this option and not from a login, so the last two checks can differ:
	// cross-play is ready while the account is still not linked.
	Options.bDesktopCrossplayReady = true;
	TSharedPtr<FOnlineSubsystemEpic, ESPMode::ThreadSafe> Epic = MakeShared<FOnlineSubsystemEpic, ESPMode::ThreadSafe>(Options);
	FOnlineSubsystemModule::Get().UnregisterPlatformService(TEXT("Epic"));
	FOnlineSubsystemModule::Get().RegisterPlatformService(TEXT("Epic"), [Epic](FName) -> IOnlineSubsystemPtr { return Epic; });
	EXPECT_TRUE(Manager->IsEOSDesktopCrossplayReady());
	EXPECT_FALSE(Manager->IsEpicAccountLinked()) << "not logged in yet";
}
