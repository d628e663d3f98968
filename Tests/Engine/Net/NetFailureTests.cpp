/*
 * Makes a joined or joining server and client pair fail in one way after another, and checks what
 * each side's game instance records, which text the engine broadcasts and where each world ends
 * up. The fixture starts the pair unjoined and collects broadcast texts through the engine's
 * failure delegate. The table test rebuilds the pair for every row, joins first unless the row
 * says otherwise, runs the row's cause and steps until the client has recorded an error. The
 * remaining tests cover an overlong close reason with control characters, endings that must stay
 * silent, and direct calls of the disconnect handler.
 */
#include "Net/NetPairTest.h"

#include "Engine/Engine.h"
#include "Engine/GameMapsSettings.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameSession.h"
#include "NetFailureTestTypes.h"

namespace
{
	struct FFailureCase
	{
		const TCHAR* Name;
		// Before the client's first packet: false to join first, then Cause.
		bool bBeforeJoin;
		// Naming the class here also declares it in this namespace, so the row type can stand
		// before the fixture it acts on.
		TFunction<void(class FNetFailureTest&)> Cause;
		ENetworkFailure::Type Expected;
		// The host hears the same failure (a time-out is one on both sides).
		bool bServerHearsIt;
		// Only a part of the last text broadcast, so the words around it are free to change.
		const TCHAR* TextContains;
	};

	// The public using-declarations let the table's lambdas reach these members through a plain
	// fixture reference, which protected access would not allow from a test body.
	class FNetFailureTest : public FNetPairTest
	{
	public:
		using FNetPairTest::AdvanceTime;
		using FNetPairTest::DeltaSeconds;
		using FNetPairTest::Link;
		using FNetPairTest::ServerSidePC;
		using FNetPairTest::ServerWorld;

	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			// Rows that must act before the client's first packet need the pair unjoined, so every
			// test joins by itself.
			InOptions.bJoinInSetUp = false;
			InOptions.GameModeClass = ANetFailureTestGameMode::StaticClass();
			InOptions.ServerGameInstanceClass = UNetFailureTestGameInstance::StaticClass();
			InOptions.ClientGameInstanceClass = UNetFailureTestGameInstance::StaticClass();
		}

		virtual void SetUp() override
		{
			FNetPairTest::SetUp();
			// The table test sets up the same fixture object many times, so texts of the previous
			// row have to go.
			Texts.Reset();
			FailureHandle = GEngine->OnNetworkFailure().AddLambda([this](UWorld*, UNetDriver*, ENetworkFailure::Type, const FString& Text) { Texts.Add(Text); });
		}

		virtual void TearDown() override
		{
			// The lambda holds this fixture's pointer while the delegate belongs to the global
			// engine. Removing it before the worlds go also keeps anything broadcast during
			// teardown out of Texts.
			GEngine->OnNetworkFailure().Remove(FailureHandle);
			FNetPairTest::TearDown();
		}

		UNetFailureTestGameInstance* Heard(bool bServer) const { return CastChecked<UNetFailureTestGameInstance>(bServer ? ServerGameInstance : ClientGameInstance); }

		TArray<FString> Texts;
		FDelegateHandle FailureHandle;
	};

	// Where a client is sent after a failure: the default map plus the closed option. With no
	// default map set this gives "Untitled?closed".
	FString ClosedTravelURL()
	{
		const FString DefaultMap = UGameMapsSettings::GetGameDefaultMap();
		return (DefaultMap.IsEmpty() ? FString(TEXT("Untitled")) : DefaultMap) + TEXT("?closed");
	}
}

TEST_F(FNetFailureTest, EachCauseReachesTheGameOnceAndTheClientLeaves)
{
	// In the version rows the server's number moves and the client's stays: one higher makes the
	// client the outdated side, one lower makes it the server. The build row's 0x1234 is expected
	// in the text padded to eight hex digits.
	const FFailureCase Cases[] = {
		{TEXT("host quits"), false, [](FNetFailureTest& T) { T.ServerWorld->GetNetDriver()->Shutdown(); }, ENetworkFailure::ConnectionLost, false, TEXT("closed")},
		{TEXT("kicked"), false,
			[](FNetFailureTest& T) { EXPECT_TRUE(T.ServerWorld->GetAuthGameMode()->GameSession->KickPlayer(T.ServerSidePC(), FText::FromString(TEXT("cheating")))); },
			ENetworkFailure::FailureReceived, false, TEXT("kicked")},
		{TEXT("silence after the join"), false,
			[](FNetFailureTest& T)
			{
				// Holding both directions leaves each side in silence, which is why this row alone
				// expects the host to hear the failure too.
				T.Link->SetHeld(FInProcessNetLink::EDirection::ToClient, true);
				T.Link->SetHeld(FInProcessNetLink::EDirection::ToServer, true);
				T.DeltaSeconds = 0.25f;
				T.AdvanceTime(29.f);
				// The two advances bracket the limit: after 29 s the server still has its player,
				// and 2 s more make 31, past the 30.
				EXPECT_TRUE(T.ServerSidePC() != nullptr) << "30 s, not sooner";
				T.AdvanceTime(2.f);
			},
			ENetworkFailure::ConnectionTimeout, true, TEXT("timed out")},
		{TEXT("no welcome"), true,
			[](FNetFailureTest& T)
			{
				// Only the way to the client is held, so the client alone runs into its 10 s
				// limit, and 11 s are enough to pass it.
				T.Link->SetHeld(FInProcessNetLink::EDirection::ToClient, true);
				T.DeltaSeconds = 0.25f;
				T.AdvanceTime(11.f);
			},
			ENetworkFailure::ConnectionTimeout, false, TEXT("within 10 s")},
		{TEXT("host full"), true, [](FNetFailureTest& T) { T.ServerWorld->GetNetDriver()->MaxClientConnections = 0; }, ENetworkFailure::PendingConnectionFailure, false,
			TEXT("Server full.")},
		{TEXT("host newer"), true, [](FNetFailureTest& T) { T.ServerWorld->GetNetDriver()->LocalProtocolVersion = UNetDriver::ProtocolVersion + 1; },
			ENetworkFailure::OutdatedClient, false, TEXT("protocol")},
		{TEXT("host older"), true, [](FNetFailureTest& T) { T.ServerWorld->GetNetDriver()->LocalProtocolVersion = UNetDriver::ProtocolVersion - 1; },
			ENetworkFailure::OutdatedServer, false, TEXT("protocol")},
		{TEXT("another build"), true, [](FNetFailureTest& T) { T.ServerWorld->GetNetDriver()->LocalNetworkVersion = 0x1234u; }, ENetworkFailure::NetChecksumMismatch, false,
			TEXT("build 00001234")},
	};
	for (const FFailureCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The framework has already set up one pair; it is dropped here so each row starts from a
		// new one. The last row's pair is left for the framework's own teardown.
		TearDown();
		SetUp();
		if (!Case.bBeforeJoin)
		{
			ASSERT_TRUE(StepUntil([&] { return IsJoined(); }));
		}
		Case.Cause(*this);
		// Some causes lengthen the frame to 0.25 s; the steps below need the configured length
		// again.
		DeltaSeconds = Options.DeltaSeconds;
		StepUntil([&] { return Heard(false)->Heard.Num() > 0; });
		// Extra frames after the first report, so that a second one would show up in the count of
		// exactly one.
		Step(5);

		ASSERT_EQ(Heard(false)->Heard.Num(), 1);
		EXPECT_EQ(Heard(false)->Heard[0].Type, Case.Expected) << ENetworkFailure::ToString(Heard(false)->Heard[0].Type);
		EXPECT_FALSE(Heard(false)->Heard[0].bIsServer);
		ASSERT_EQ(Heard(true)->Heard.Num(), Case.bServerHearsIt ? 1 : 0);
		if (Case.bServerHearsIt)
		{
			EXPECT_EQ(Heard(true)->Heard[0].Type, Case.Expected);
			EXPECT_TRUE(Heard(true)->Heard[0].bIsServer);
		}
		ASSERT_FALSE(Texts.IsEmpty());
		EXPECT_TRUE(Texts.Last().Contains(Case.TextContains)) << *Texts.Last();
		// The engine's default: the client's driver is gone and it travels home, the host stays.
		EXPECT_EQ(ClientWorld->GetNetDriver(), nullptr);
		EXPECT_EQ(ClientGameInstance->GetWorldContext()->TravelURL, ClosedTravelURL());
		EXPECT_TRUE(ServerGameInstance->GetWorldContext()->TravelURL.IsEmpty());
	}
}

TEST_F(FNetFailureTest, AHostileFailureTextIsCutToPrintableCharacters)
{
	ASSERT_TRUE(StepUntil([&] { return IsJoined(); }));
	// Nine characters, two of them control characters, plus 400 more make 409, so the length check
	// below holds only if the text was cut. Each control character becomes one question mark.
	FString Reason = TEXT("bad\x01\nline");
	Reason += FString::ChrN(400, TEXT('x'));
	ServerSide()->Close(Reason);
	ASSERT_TRUE(StepUntil([&] { return !Texts.IsEmpty(); }));
	EXPECT_EQ(Texts[0].Len(), UNetDriver::MaxCloseReasonLength);
	EXPECT_TRUE(Texts[0].StartsWith(TEXT("bad??line")));
	for (TCHAR Char : Texts[0])
	{
		EXPECT_TRUE(Char >= 0x20 && Char <= 0x7E);
	}
}

TEST_F(FNetFailureTest, TeardownAndRepeatedOrUnknownCancelsAreQuiet)
{
	ASSERT_TRUE(StepUntil([&] { return IsJoined(); }));
	// Once joined the client has nothing pending, so an unknown driver name and two cancels in a
	// row must all leave the connection alone.
	GEngine->DestroyNamedNetDriver(ClientWorld, FName(TEXT("NoSuchDriver")));
	GEngine->CancelPending(ClientWorld);
	GEngine->CancelPending(ClientWorld);
	Step(3);
	EXPECT_TRUE(IsJoined());

	// This side ending its own driver is no failure.
	GEngine->DestroyNamedNetDriver(ClientWorld, NAME_GameNetDriver);
	EXPECT_EQ(ClientWorld->GetNetDriver(), nullptr);
	// Gives the host time to notice that the client has gone before both sides are checked for
	// silence.
	Step(10);
	EXPECT_TRUE(Heard(false)->Heard.IsEmpty());
	EXPECT_TRUE(ClientGameInstance->GetWorldContext()->TravelURL.IsEmpty());
	EXPECT_TRUE(Heard(true)->Heard.IsEmpty()) << "a client that leaves is no failure of the host";
}

TEST_F(FNetFailureTest, HandleDisconnectOfAHostStaysAndOfAClientTravelsClosed)
{
	ASSERT_TRUE(StepUntil([&] { return IsJoined(); }));
	// Called directly, with no failure behind it, to show that the outcome depends on which side's
	// world is passed: the host keeps its driver and has no travel set.
	GEngine->HandleDisconnect(ServerWorld, ServerWorld->GetNetDriver());
	EXPECT_NE(ServerWorld->GetNetDriver(), nullptr);
	EXPECT_TRUE(ServerGameInstance->GetWorldContext()->TravelURL.IsEmpty());
	// The online session's default hands a world's disconnect to its game mode.
	EXPECT_EQ(ServerWorld->GetAuthGameMode<ANetFailureTestGameMode>()->Disconnects, 1);

	GEngine->HandleDisconnect(ClientWorld, ClientWorld->GetNetDriver());
	EXPECT_EQ(ClientWorld->GetNetDriver(), nullptr);
	EXPECT_EQ(ClientGameInstance->GetWorldContext()->TravelURL, ClosedTravelURL());
	EXPECT_EQ(ClientGameInstance->GetWorldContext()->TravelType, TRAVEL_Absolute);
}
