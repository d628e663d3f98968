/*
 * Sets and clears persistent gameplay flags from either side of a host and client pair, then looks
 * in both save games to see where each change landed. A client's routed change travels through its
 * server relay to the host and comes back into its own save from there. The host accepts only
 * certain families of names from a client and drops the rest without ending the connection.
 * Arrivals are waited for, while absences are checked after a fixed number of steps.
 */
#include "CorvainGameInstance.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Game/Social/RelayedGameplayFlags.h"
#include "Game/Social/ServerRelay.h"
#include "Logging/CapturedLog.h"
#include "Net/NetPairTest.h"
#include "StaticsTestTypes.h"

namespace
{
	using UStatics = UCorvainGameplayStatics;

	// A co-op session of two game instances with save games of their own.
	class FCoopFlagTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			InOptions.GameModeClass = AStaticsTestGameMode::StaticClass();
			InOptions.ServerGameInstanceClass = UStaticsTestGameInstance::StaticClass();
			InOptions.ClientGameInstanceClass = UStaticsTestGameInstance::StaticClass();
		}

		virtual void SetUp() override
		{
			FNetPairTest::SetUp();
			// The client's calls go through its local relay, so the tests must not begin until it
			// has replicated along with both player states.
			ASSERT_TRUE(StepUntil([&] { return ClientGameState() && ClientGameState()->PlayerArray.Num() == 2 && AServerRelay::GetLocalServerRelay(ClientWorld); }));
			Step(2);
		}

		UCorvainSaveGame* HostSave() const { return Cast<UCorvainGameInstance>(ServerGameInstance)->SaveGame; }
		UCorvainSaveGame* ClientSave() const { return Cast<UCorvainGameInstance>(ClientGameInstance)->SaveGame; }
		bool BothHave(FName Flag) const { return HostSave()->GetFlag(Flag) && ClientSave()->GetFlag(Flag); }
	};
}

TEST_F(FCoopFlagTest, AClientsRoutedFlagLandsInBothSaveGamesThroughTheHost)
{
	const FName Flag(TEXT("collectible_collected__BP_ColKey_C"));
	// On the client the pair true, false sends the change by way of the host, and false, true
	// keeps it local. On the host the effects are the other way round: true, false stays there and
	// false, true reaches both.
	UStatics::SetPersistentGameplayFlag(ClientWorld, Flag, true, false);
	EXPECT_FALSE(ClientSave()->GetFlag(Flag)) << "nothing is set directly on the client";
	ASSERT_TRUE(StepUntil([&] { return BothHave(Flag); }));

	UStatics::ClearPersistentGameplayFlag(ClientWorld, Flag, true, false);
	ASSERT_TRUE(StepUntil([&] { return !HostSave()->GetFlag(Flag) && !ClientSave()->GetFlag(Flag); }));
}

TEST_F(FCoopFlagTest, UnroutedChangesStayOnTheCallingMachine)
{
	const FName ClientOnly(TEXT("Discovery_Relic"));
	UStatics::SetPersistentGameplayFlag(ClientWorld, ClientOnly, false, true);
	const FName HostOnly(TEXT("Discovery_Altar"));
	UStatics::SetPersistentGameplayFlag(ServerWorld, HostOnly, true, false);
	// Something that should not arrive cannot be waited for, so ten steps give a stray message
	// time to show up.
	Step(10);
	EXPECT_TRUE(ClientSave()->GetFlag(ClientOnly));
	EXPECT_FALSE(HostSave()->GetFlag(ClientOnly));
	EXPECT_TRUE(HostSave()->GetFlag(HostOnly));
	EXPECT_FALSE(ClientSave()->GetFlag(HostOnly));

	const FName FromHost(TEXT("avenged_ghost"));
	UStatics::SetPersistentGameplayFlag(ServerWorld, FromHost, false, true);
	EXPECT_TRUE(StepUntil([&] { return BothHave(FromHost); }));
}

TEST_F(FCoopFlagTest, AHostileClientsFlagsOutsideTheRoutedFamiliesLandNowhere)
{
	AServerRelay* Relay = AServerRelay::GetLocalServerRelay(ClientWorld);
	// An accepted prefix followed by as many characters as the whole name may have, so it exceeds
	// the limit whatever the limit is, and fails by length alone.
	const FString TooLong = TEXT("collectible_collected__") + FString::ChrN(FRelayedGameplayFlags::MaxNameLength, TEXT('x'));
	const FName Refused[] = {FName(TEXT("EvilFlag")), FName(TEXT("FirstPlay")), FName(*TooLong), FName(TEXT("Discovery_a b")), FName(TEXT("Discovery_%s"))};
	FCapturedLog Log(TEXT("LogServerRelay"));
	for (const FName& Flag : Refused)
	{
		// Called on the relay itself rather than through the statics, so it is the host's own
		// check that decides.
		Relay->ServerSetPersistentGameplayFlag(Flag);
	}
	// A routed flag sent after them arrives: the refused ones were dropped, not queued or fatal.
	const FName Accepted(TEXT("CoopBoss_Warden"));
	Relay->ServerSetPersistentGameplayFlag(Accepted);
	ASSERT_TRUE(StepUntil([&] { return BothHave(Accepted); }));
	for (const FName& Flag : Refused)
	{
		EXPECT_FALSE(HostSave()->GetFlag(Flag)) << *Flag.ToString();
		EXPECT_FALSE(ClientSave()->GetFlag(Flag)) << *Flag.ToString();
	}
	EXPECT_TRUE(IsJoined());
	EXPECT_EQ(Log.CountLinesWith("ServerSetPersistentGameplayFlag dropped"), 1) << "refusals in a burst are logged once a second, not once each";

	// A routed flag the host holds cannot be cleared under a name outside the families either.
	HostSave()->SetFlag(TEXT("FirstPlay"));
	// The flag was set in the host's save alone just before, so finding it still there after the
	// steps shows that the clear was refused.
	Relay->ServerClearPersistentGameplayFlag(TEXT("FirstPlay"));
	Step(10);
	EXPECT_TRUE(HostSave()->GetFlag(TEXT("FirstPlay")));
}
