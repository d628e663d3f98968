// The session manager on the online test platform: its requests and states, the sessions a
// search offers (join status, host address, texts a peer sends), the destroy notification and
// the comparison that decides when the advertised settings are sent again.
#include "Game/Social/SocialSessionManager.h"
#include "GeneralProjectSettings.h"
#include "SocialPlatformTest.h"

#include <string>

namespace
{
	FString Repeated(int32 Count, char Char)
	{
		return FString(std::string(Count, Char).c_str());
	}

	// Fixture with two sides: the guest hosts sessions straight on the platform's interface, and
	// the manager under test searches for them and joins them from the host's side.
	class FSocialSessionTest : public FSocialPlatformTest
	{
	protected:
		USocialSessionManager* Sessions() const { return Social()->SessionManager; }

		// The guest hosts a session under Name with these settings; it is findable once created.
		FString GuestHosts(FName Name, TFunctionRef<void(FOnlineSessionSettings&)> Fill)
		{
			FOnlineSessionSettings Settings;
			Settings.NumPublicConnections = 4;
			Fill(Settings);
			GuestSessions().CreateSession(0, Name, Settings);
			// The create request gets its turn here, before the named session is read for its id.
			Platform->Pump();
			return GuestSessions().GetNamedSession(Name)->GetSessionIdStr();
		}

		TArray<FSocialSessionResult> Find()
		{
			// The callbacks write to these locals by reference, so the search has to end inside
			// this method; the check on bDone guards that. The result stays empty when the search
			// does not succeed.
			TArray<FSocialSessionResult> Found;
			bool bDone = false;
			Sessions()->FindSessions().OnSuccess([&](const FSocialFindSessionsResult& Result) { Found = Result.Sessions; }).OnComplete([&] { bDone = true; });
			Run();
			EXPECT_TRUE(bDone);
			return Found;
		}

		// Read from the project settings, so the cases hold whatever version the project carries.
		const FString& Version() const { return GetDefault<UGeneralProjectSettings>()->ProjectVersion; }
	};
}

// The status is a number from 0, joinable, to 5, and a later test overwrites an earlier one. A
// session in the editor, not unlocked and without a version meets the conditions for 1, 2 and 3,
// and reports 3.
TEST_F(FSocialSessionTest, AFoundSessionsJoinStatusFollowsItsKeysTheLastHoldingTestWinning)
{
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(FOnlineSessionSettings&, const FString&)> Fill;
		int32 Status;
	};
	// Version and flags treat bad data differently. A version that is missing or not a string
	// counts as a mismatch and gives 1, while a flag that is missing or of another type does not
	// block: the text "true" under InEditor still gives 0.
	const FCase Cases[] = {
		{TEXT("joinable"), [](FOnlineSessionSettings& S, const FString& V) { S.Set(FName(TEXT("ProjectVersion")), V); S.Set(FName(TEXT("HasUnlockedMultiplayer")), true); S.Set(FName(TEXT("InJoinableArea")), true); S.Set(FName(TEXT("NotInLobbyDevice")), false); }, 0},
		{TEXT("version case"), [](FOnlineSessionSettings& S, const FString& V) { S.Set(FName(TEXT("ProjectVersion")), V.ToUpper() + TEXT("")); }, 0},
		{TEXT("no version"), [](FOnlineSessionSettings& S, const FString& V) {}, 1},
		{TEXT("other version"), [](FOnlineSessionSettings& S, const FString& V) { S.Set(FName(TEXT("ProjectVersion")), V + TEXT(".9")); }, 1},
		{TEXT("version not a string"), [](FOnlineSessionSettings& S, const FString& V) { S.Set(FName(TEXT("ProjectVersion")), 7); }, 1},
		{TEXT("in editor"), [](FOnlineSessionSettings& S, const FString& V) { S.Set(FName(TEXT("ProjectVersion")), V); S.Set(FName(TEXT("InEditor")), true); }, 2},
		{TEXT("editor flag not a bool"), [](FOnlineSessionSettings& S, const FString& V) { S.Set(FName(TEXT("ProjectVersion")), V); S.Set(FName(TEXT("InEditor")), FString(TEXT("true"))); }, 0},
		{TEXT("editor, not unlocked, no version"), [](FOnlineSessionSettings& S, const FString& V) { S.Set(FName(TEXT("InEditor")), true); S.Set(FName(TEXT("HasUnlockedMultiplayer")), false); }, 3},
		{TEXT("not in joinable area"), [](FOnlineSessionSettings& S, const FString& V) { S.Set(FName(TEXT("ProjectVersion")), V); S.Set(FName(TEXT("InJoinableArea")), false); }, 4},
		{TEXT("not at a lobby device"), [](FOnlineSessionSettings& S, const FString& V) { S.Set(FName(TEXT("ProjectVersion")), V); S.Set(FName(TEXT("InJoinableArea")), false); S.Set(FName(TEXT("NotInLobbyDevice")), true); }, 5},
	};
	// All the sessions are hosted side by side under names of their own, Case0, Case1 and so on,
	// so that a single search brings them all.
	for (int32 Index = 0; Index < static_cast<int32>(UE_ARRAY_COUNT(Cases)); ++Index)
	{
		GuestHosts(FName(*FString::Printf(TEXT("Case%d"), Index)), [&](FOnlineSessionSettings& S) { Cases[Index].Fill(S, Version()); });
	}
	const TArray<FSocialSessionResult> Found = Find();
	// The loop below pairs results with cases by index, so it needs equal counts and the order of
	// hosting. Sessions that cannot be joined are still listed; only their status tells them
	// apart.
	ASSERT_EQ(Found.Num(), static_cast<int32>(UE_ARRAY_COUNT(Cases))) << "in search order, none dropped";
	for (int32 Index = 0; Index < Found.Num(); ++Index)
	{
		EXPECT_EQ(Found[Index].JoinStatus, Cases[Index].Status) << Cases[Index].Name;
		EXPECT_EQ(Found[Index].Username, Guest().GetSubsystemName().ToString());
		EXPECT_EQ(Found[Index].ConnectString, FString::Printf(TEXT("127.0.0.1:%d"), Platform->GetHostGamePort()));
	}
	// The exact text of the last platform call, so a change to the search's user, LAN flag or
	// result limit fails here.
	EXPECT_EQ(Platform->Calls().Last().Args, TEXT("0 lan=true max=100"));
}

TEST_F(FSocialSessionTest, AFoundSessionWithoutANumericHostAddressIsNotOfferedAndLongTextsAreCut)
{
	const FString LongMap = Repeated(300, 'm');
	GuestHosts(FName(TEXT("Named")), [&](FOnlineSessionSettings& S) { S.Set(SETTING_MAPNAME, LongMap); });
	GuestHosts(FName(TEXT("MapNotText")), [&](FOnlineSessionSettings& S) { S.Set(SETTING_MAPNAME, 5); });
	// One defect each: a host name instead of numbers, no port, port 0, a travel option after the
	// port, and a port one above the highest, 65535.
	const TCHAR* BadAddresses[] = {TEXT("host.example:7777"), TEXT("127.0.0.1"), TEXT("127.0.0.1:0"), TEXT("127.0.0.1:7777?Listen"), TEXT("127.0.0.1:65536")};
	for (int32 Index = 0; Index < static_cast<int32>(UE_ARRAY_COUNT(BadAddresses)); ++Index)
	{
		const FName Name(*FString::Printf(TEXT("Bad%d"), Index));
		GuestHosts(Name, [](FOnlineSessionSettings&) {});
		// The address is replaced in the hosted session's own info, after creation and before the
		// search. The cast relies on the test platform making its session info of this type.
		static_cast<FOnlineTestSessionInfo&>(*GuestSessions().GetNamedSession(Name)->SessionInfo).HostAddress = BadAddresses[Index];
	}
	const TArray<FSocialSessionResult> Found = Find();
	// Seven sessions are hosted and the five with bad addresses are dropped whole, not listed with
	// a status. The assert also protects the two indexed reads below.
	ASSERT_EQ(Found.Num(), 2) << "a host address a peer could have written into travel is dropped";
	EXPECT_EQ(Found[0].MapName, LongMap.Left(USocialSessionManager::MaxPeerTextBytes));
	EXPECT_EQ(Found[1].MapName, FString()) << "a map name that is not text is missing";
}

TEST_F(FSocialSessionTest, PeerTextsAreCutOnACharacterBoundaryAndAddressesCheckedAndRewritten)
{
	const FString Ascii = Repeated(200, 'a');
	// 127 bytes and a two-byte character: the character would straddle the limit.
	const FString Straddling = Repeated(127, 'a') + TEXT("\xC3\xA9") + TEXT("b");
	// The limit is 128 bytes, and plain letters take one byte each, so 200 are cut to 128.
	EXPECT_EQ(USocialSessionManager::CutPeerText(Ascii).Len(), 128);
	// The two-byte character would fill bytes 128 and 129. Cutting at 128 would leave half of it,
	// so it is dropped whole and 127 letters remain.
	EXPECT_EQ(USocialSessionManager::CutPeerText(Straddling), Repeated(127, 'a'));
	EXPECT_EQ(USocialSessionManager::CutPeerText(TEXT("short")), TEXT("short"));

	struct FAddress
	{
		const TCHAR* Text;
		bool bValid;
	};
	// A valid address is exactly four numbers from 0 to 255, a colon and a port from 1 to 65535.
	// Nothing may stand before or after, so a trailing space or a leading minus is enough to
	// refuse it.
	const FAddress Addresses[] = {
		{TEXT("127.0.0.1:7777"), true}, {TEXT("10.1.2.3:1"), true}, {TEXT("255.255.255.255:65535"), true},
		{TEXT("256.0.0.1:7777"), false}, {TEXT("1.2.3:80"), false}, {TEXT("1.2.3.4.5:80"), false}, {TEXT(":7777"), false},
		{TEXT("1.2.3.4:"), false}, {TEXT("1.2.3.4:80 "), false}, {TEXT("-1.2.3.4:80"), false}, {TEXT(""), false},
	};
	for (const FAddress& Address : Addresses)
	{
		EXPECT_EQ(USocialSessionManager::IsValidConnectString(Address.Text), Address.bValid) << Address.Text;
	}

	struct FRewrite
	{
		const TCHAR* Found;
		const TCHAR* LocalIp;
		const TCHAR* Expected;
	};
	const FRewrite Rewrites[] = {
		{TEXT("192.168.1.5:7777"), TEXT("192.168.1.5"), TEXT("127.0.0.1:7777")},
		{TEXT("192.168.1.5"), TEXT("192.168.1.5"), TEXT("127.0.0.1")},
		{TEXT("192.168.1.6:7777"), TEXT("192.168.1.5"), TEXT("192.168.1.6:7777")},
		{TEXT("192.168.1.5:7777"), TEXT(""), TEXT("192.168.1.5:7777")},
	};
	for (const FRewrite& Rewrite : Rewrites)
	{
		EXPECT_EQ(USocialSessionManager::RewriteLocalAddress(Rewrite.Found, Rewrite.LocalIp), Rewrite.Expected) << Rewrite.Found;
	}
}

TEST_F(FSocialSessionTest, OnlyTheSixComparedKeysMakeTheAdvertisedSettingsDifferent)
{
	// Base holds the six compared keys (unlocked, joinable area, version, editor, lobby device and
	// map) and two that must not count, the host name and the voice channel.
	FOnlineSessionSettings Base;
	Base.Set(FName(TEXT("HOSTUSERNAME")), FString(TEXT("Host")));
	Base.Set(FName(TEXT("VoiceChannelId")), FString(TEXT("acc-1")));
	Base.Set(FName(TEXT("HasUnlockedMultiplayer")), true);
	Base.Set(FName(TEXT("InJoinableArea")), true);
	Base.Set(FName(TEXT("ProjectVersion")), FString(TEXT("1.0")));
	Base.Set(FName(TEXT("InEditor")), false);
	Base.Set(FName(TEXT("NotInLobbyDevice")), false);
	Base.Set(SETTING_MAPNAME, FString(TEXT("Hub")));
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(FOnlineSessionSettings&)> Change;
		bool bDifferent;
	};
	// A missing flag reads as false, so the effect of removing one depends on Base: InEditor is
	// false there and its removal changes nothing, while InJoinableArea is true and its removal
	// makes a difference. Map names compare without case, so "HUB" equals "Hub".
	const FCase Cases[] = {
		{TEXT("host name"), [](FOnlineSessionSettings& S) { S.Set(FName(TEXT("HOSTUSERNAME")), FString(TEXT("Other"))); }, false},
		{TEXT("voice channel"), [](FOnlineSessionSettings& S) { S.Set(FName(TEXT("VoiceChannelId")), FString(TEXT("acc-2"))); }, false},
		{TEXT("slots"), [](FOnlineSessionSettings& S) { S.NumPublicConnections = 9; S.bAllowJoinInProgress = !S.bAllowJoinInProgress; }, false},
		{TEXT("map case"), [](FOnlineSessionSettings& S) { S.Set(SETTING_MAPNAME, FString(TEXT("HUB"))); }, false},
		{TEXT("version case"), [](FOnlineSessionSettings& S) { S.Set(FName(TEXT("ProjectVersion")), FString(TEXT("1.0"))); }, false},
		{TEXT("editor flag missing reads false"), [](FOnlineSessionSettings& S) { S.Remove(FName(TEXT("InEditor"))); }, false},
		{TEXT("unlocked"), [](FOnlineSessionSettings& S) { S.Set(FName(TEXT("HasUnlockedMultiplayer")), false); }, true},
		{TEXT("joinable area"), [](FOnlineSessionSettings& S) { S.Remove(FName(TEXT("InJoinableArea"))); }, true},
		{TEXT("lobby device"), [](FOnlineSessionSettings& S) { S.Set(FName(TEXT("NotInLobbyDevice")), true); }, true},
		{TEXT("version"), [](FOnlineSessionSettings& S) { S.Set(FName(TEXT("ProjectVersion")), FString(TEXT("1.1"))); }, true},
		{TEXT("editor"), [](FOnlineSessionSettings& S) { S.Set(FName(TEXT("InEditor")), true); }, true},
		{TEXT("map"), [](FOnlineSessionSettings& S) { S.Set(SETTING_MAPNAME, FString(TEXT("Arena"))); }, true},
	};
	for (const FCase& Case : Cases)
	{
		// A new copy for each case, so that one change does not carry over into the next.
		FOnlineSessionSettings Changed = Base;
		Case.Change(Changed);
		EXPECT_EQ(USocialSessionManager::AreSessionSettingsDifferent(Base, Changed), Case.bDifferent) << Case.Name;
		// Asked both ways round, since a key that is present on one side only must give the same
		// answer from either side.
		EXPECT_EQ(USocialSessionManager::AreSessionSettingsDifferent(Changed, Base), Case.bDifferent) << Case.Name;
	}
}

TEST_F(FSocialSessionTest, ACreatedSessionIsActiveOnlyOnceStartedAndAdvertisesItsRecord)
{
	struct FCase
	{
		const TCHAR* Failing;
		ESocialSessionState After;
	};
	// A failure at either step, creating or starting, must end without an entry. A session that
	// was created but could not be started is not left behind as Creating.
	const FCase Cases[] = {{nullptr, ESocialSessionState::Active}, {TEXT("CreateSession"), ESocialSessionState::DoesNotExist}, {TEXT("StartSession"), ESocialSessionState::DoesNotExist}};
	for (const FCase& Case : Cases)
	{
		const FName Name = USocialSessionManager::NAME_PrimarySession;
		if (Case.Failing != nullptr)
		{
			// Set before the request, because the failure is meant for the platform call that this
			// request leads to.
			Platform->FailNext(Case.Failing);
		}
		Sessions()->CreateSession(Name);
		// The state changes within the call itself, before any task is polled, so a caller can see
		// at once that the name is taken.
		EXPECT_EQ(Sessions()->GetSessionState(Name), ESocialSessionState::Creating);
		Run();
		EXPECT_EQ(Sessions()->GetSessionState(Name), Case.After) << (Case.Failing ? Case.Failing : TEXT("no failure"));
		if (Case.After == ESocialSessionState::Active)
		{
			const FOnlineSessionSettings& Advertised = HostSessions().GetNamedSession(Name)->SessionSettings;
			EXPECT_EQ(Advertised.NumPublicConnections, 2);
			EXPECT_TRUE(Advertised.bShouldAdvertise && Advertised.bAllowInvites && Advertised.bUseLobbiesIfAvailable);
			EXPECT_FALSE(Advertised.bIsLANMatch || Advertised.bUsesPresence);
			EXPECT_EQ(USocialSessionManager::StringSetting(Advertised, FName(TEXT("HOSTUSERNAME"))), Host().GetSubsystemName().ToString());
			// Other players can read the voice channel from a search result only if the setting is
			// advertised through the online service.
			EXPECT_EQ(Advertised.GetAdvertisementType(FName(TEXT("VoiceChannelId"))), EOnlineDataAdvertisementType::ViaOnlineService);
			// Both sides are put back by hand, the platform's session and the manager's state,
			// because the next case creates a session under the same name.
			HostSessions().RemoveNamedSession(Name);
			Sessions()->SetSessionState(Name, ESocialSessionState::DoesNotExist);
		}
	}
}

TEST_F(FSocialSessionTest, JoinsAreKeyedByTheSessionIdTextByResultAndById)
{
	const FString Id = GuestHosts(FName(TEXT("Hosted")), [](FOnlineSessionSettings&) {});
	const TArray<FSocialSessionResult> Found = Find();
	ASSERT_EQ(Found.Num(), 1);
	ASSERT_EQ(Found[0].SessionId, Id);

	Sessions()->JoinSession(Found[0]);
	// The state is kept under the session's id as a name, not under "Hosted", the name the guest
	// gave it. A joining player knows the id from the search or the invitation.
	EXPECT_EQ(Sessions()->GetSessionState(FName(*Id)), ESocialSessionState::Joining);
	Run();
	EXPECT_EQ(Sessions()->GetSessionState(FName(*Id)), ESocialSessionState::Active) << "joined without a world: active, no travel";
	// Without this the join by id below would start from a session that is already active under
	// the same key.
	HostSessions().RemoveNamedSession(FName(*Id));
	Sessions()->SetSessionState(FName(*Id), ESocialSessionState::DoesNotExist);

	Sessions()->JoinSessionById(Id);
	EXPECT_EQ(Sessions()->GetSessionState(FName(*Id)), ESocialSessionState::Joining);
	Run();
	EXPECT_EQ(Sessions()->GetSessionState(FName(*Id)), ESocialSessionState::Active);
	// Only the join by id needs a lookup on the platform. The earlier join had the search result
	// in hand, so the total over both is 1.
	EXPECT_EQ(Platform->CountCalls(TEXT("FindSessionById")), 1);

	bool bFailed = false;
	Sessions()->JoinSessionById(TEXT("InvalidSession")).OnFailure([&] { bFailed = true; });
	// The entry exists before the lookup has shown whether there is such a session, so the failed
	// lookup has to take it away again, as checked after the run.
	EXPECT_EQ(Sessions()->GetSessionState(FName(TEXT("InvalidSession"))), ESocialSessionState::Joining);
	Run();
	EXPECT_TRUE(bFailed);
	EXPECT_EQ(Sessions()->GetSessionState(FName(TEXT("InvalidSession"))), ESocialSessionState::DoesNotExist);
}

TEST_F(FSocialSessionTest, AJoinThatCompletesForASessionNoLongerTrackedChangesNothing)
{
	const FString Id = GuestHosts(FName(TEXT("Hosted")), [](FOnlineSessionSettings&) {});
	Sessions()->JoinSessionById(Id);
	// The entry is dropped while the join is still under way. Its later completion must not bring
	// the session back as Active.
	Sessions()->SetSessionState(FName(*Id), ESocialSessionState::DoesNotExist);
	Run();
	EXPECT_EQ(Sessions()->GetSessionState(FName(*Id)), ESocialSessionState::DoesNotExist);
}

TEST_F(FSocialSessionTest, ThePlatformsDestroyNotificationDisconnectsOnlyForAFailureOrAnActiveSession)
{
	struct FCase
	{
		ESocialSessionState State;
		bool bSuccess;
		int32 Disconnects;
	};
	// A success is expected while Destroying or once the entry is gone, so nothing follows. A
	// success for an Active session means it ended without the manager asking, and that
	// disconnects. A failure disconnects in each state listed here.
	const FCase Cases[] = {
		{ESocialSessionState::Destroying, true, 0},
		{ESocialSessionState::DoesNotExist, true, 0},
		{ESocialSessionState::Active, true, 1},
		{ESocialSessionState::Destroying, false, 1},
		{ESocialSessionState::DoesNotExist, false, 1},
	};
	const FName Name(TEXT("Watched"));
	for (const FCase& Case : Cases)
	{
		Sessions()->SetSessionState(Name, Case.State);
		// The disconnect is queued as a task, so it shows as a difference in the number of pending
		// tasks, taken before anything is polled.
		const int32 Before = Social()->GetNumPendingTasks();
		// The notification is raised by hand, without a destroy request, so that nothing but the
		// state set above decides the outcome.
		HostSessions().TriggerOnDestroySessionCompleteDelegates(Name, Case.bSuccess);
		EXPECT_EQ(Social()->GetNumPendingTasks() - Before, Case.Disconnects) << static_cast<int32>(Case.State) << " " << Case.bSuccess;
		Run();
	}
}

TEST_F(FSocialSessionTest, ADestroyRemovesTheEntryAndOnlyAFailedOneDisconnects)
{
	const FName Name = USocialSessionManager::NAME_PrimarySession;
	for (const bool bFail : {false, true})
	{
		Sessions()->CreateSession(Name);
		Run();
		ASSERT_EQ(Sessions()->GetSessionState(Name), ESocialSessionState::Active);
		if (bFail)
		{
			// Set only after the session has become active, so that the creation above is
			// unaffected.
			Platform->FailNext(TEXT("DestroySession"));
		}
		// Connected first, in each pass, because otherwise a disconnect could not be told from
		// never having been connected.
		Social()->SetConnected(true);
		Sessions()->DestroySession(Name);
		// Destroying has to be in place before the platform answers: it marks the notification as
		// one that was asked for, where Active would lead to a disconnect.
		EXPECT_EQ(Sessions()->GetSessionState(Name), ESocialSessionState::Destroying);
		Run();
		EXPECT_EQ(Sessions()->GetSessionState(Name), ESocialSessionState::DoesNotExist) << "failed: " << bFail;
		EXPECT_EQ(Social()->IsConnectedToServers(), !bFail) << "only the failed destroy disconnects";
		// The same notification again: the entry is gone, so a success still changes nothing.
		const int32 Before = Social()->GetNumPendingTasks();
		HostSessions().TriggerOnDestroySessionCompleteDelegates(Name, true);
		EXPECT_EQ(Social()->GetNumPendingTasks(), Before);
		// Clears the platform's own session whichever way the destroy ended, so the next pass can
		// create the name again.
		HostSessions().RemoveNamedSession(Name);
	}
}

TEST_F(FSocialSessionTest, ACancelledSearchCancelsThePlatformsAndStillCompletes)
{
	GuestHosts(FName(TEXT("Hosted")), [](FOnlineSessionSettings&) {});
	bool bCancelled = false;
	bool bCompleted = false;
	Sessions()->FindSessions().OnCancelled([&] { bCancelled = true; }).OnComplete([&] { bCompleted = true; });
	// A single poll, enough to start the platform's search. A full run would let it finish and
	// leave nothing to cancel.
	Social()->PollTasks(0.f);
	ASSERT_EQ(Platform->CountCalls(TEXT("FindSessions")), 1);
	Social()->CancelAllTasks();
	// The platform's search is cancelled within CancelAllTasks itself; no further poll is needed
	// for that.
	EXPECT_EQ(Platform->CountCalls(TEXT("CancelFindSessions")), 1);
	Run();
	// Both callbacks are due: OnCancelled tells how the search ended, and OnComplete comes as
	// well, so clean-up placed there also runs after a cancellation.
	EXPECT_TRUE(bCancelled);
	EXPECT_TRUE(bCompleted);
	EXPECT_EQ(Social()->GetNumActiveTasks(), 0);
}

TEST_F(FSocialSessionTest, WithoutASessionInterfaceEverySessionRequestFailsAndItsEntryGoes)
{
	Platform.Reset();
	// Initialized again once the platform is gone, so that the manager looks for the session
	// interface anew and finds none.
	Sessions()->Initialize(Social());
	EXPECT_FALSE(Sessions()->GetSessionInterface().IsValid());
	int32 Failures = 0;
	Sessions()->CreateSession(FName(TEXT("A"))).OnFailure([&] { ++Failures; });
	Sessions()->JoinSessionById(TEXT("B")).OnFailure([&] { ++Failures; });
	Sessions()->FindSessions().OnFailure([&] { ++Failures; });
	// The tasks are polled directly here, and the three requests have four polls in which to fail.
	// A request left waiting for a platform answer would miss the count.
	for (int32 Frame = 0; Frame < 4; ++Frame)
	{
		Social()->PollTasks(0.f);
	}
	EXPECT_EQ(Failures, 3);
	// Creating and joining by id each enter a state for their name as soon as they are called, so
	// an empty map shows that both failures removed theirs.
	EXPECT_EQ(Sessions()->GetSessionStates().Num(), 0);
}
