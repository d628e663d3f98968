// Rows of the hostile-client table for the house's leave countdown.
#include "HostileClientTest.h"

#include "CorvainGameState.h"
#include "Game/Biomes/HouseManager.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Social/ServerRelay.h"

// Checks on which machine a leave countdown shows, and which countdowns a client may ask the host
// for. The fixture takes both players into the house, then the tests either drive the house
// manager of one world or call the client's relay directly. Each world has its own manager, so the
// results are read from the host's and the client's separately.
HOSTILE_CLIENT_ROW(AServerRelay, ServerBeginHouseLeaveCountdown);

namespace
{
	const TCHAR* const HouseRelayLog = TEXT("LogServerRelay");

	class FHostileHouseTest : public FHostileClientTest
	{
	protected:
		virtual void SetUp() override
		{
			FHostileClientTest::SetUp();
			// Both managers enter, so either player can be the one who leaves.
			HostHouse()->EnterHouse();
			ClientHouse()->EnterHouse();
		}

		AServerRelay* OwnRelay() const { return Cast<ACorvainPlayerController>(ClientPC())->ServerRelay; }
		UHouseManager* HostHouse() const { return UHouseManager::Get(ServerWorld); }
		UHouseManager* ClientHouse() const { return UHouseManager::Get(ClientWorld); }
	};
}

// The one who starts leaving never sees the countdown; its partner does, and is locked out.
TEST_F(FHostileHouseTest, OnlyThePartnerOfTheOneLeavingSeesTheCountdown)
{
	ClientHouse()->BeginLeaveCountdown(0.5f, 5.f);
	// The steps have to outlast the half-second delay but end before the five seconds are over, or
	// the host would show no countdown.
	Step(60);
	EXPECT_TRUE(HostHouse()->IsCountdownActive());
	EXPECT_FALSE(HostHouse()->CanEnterHouse());
	EXPECT_FALSE(ClientHouse()->IsCountdownActive());

	// Ends the countdown the client caused before the roles switch, so the host's last check can
	// only be about its own.
	HostHouse()->CancelLeaveCountdown();
	HostHouse()->BeginLeaveCountdown(0.f, 5.f);
	Step(10);
	EXPECT_FALSE(HostHouse()->IsCountdownActive()) << "the host's own countdown";
	EXPECT_TRUE(ClientHouse()->IsCountdownActive());
}

TEST_F(FHostileHouseTest, ACountdownForAnotherPlayerOrOfImpossibleLengthIsRefused)
{
	AServerRelay* Relay = OwnRelay();
	APlayerController* HostController = HostPC();
	// Reads the lock as well as the countdown, so a call that locked the house without starting a
	// countdown would also show.
	const auto HostCountdown = [this] { return FString::Printf(TEXT("active %d locked %d"), HostHouse()->IsCountdownActive(), HostHouse()->GetHouseData().HouseLocked); };
	// The lengths sit just outside the range: -1 below 0 and 61 above 60. NaN has its own case
	// because every ordered comparison with it is false, so a check for "below 0 or above 60"
	// alone would let it pass.
	const FHostileCall Cases[] = {
		{TEXT("a countdown naming the host's controller"), HouseRelayLog, "not the caller's own controller",
			[&] { Relay->ServerBeginHouseLeaveCountdown(ClientCopy<APlayerController>(HostController), 0.f, 5.f); }, HostCountdown},
		{TEXT("a countdown naming no controller"), HouseRelayLog, "not the caller's own controller",
			[&] { Relay->ServerBeginHouseLeaveCountdown(nullptr, 0.f, 5.f); }, HostCountdown},
		{TEXT("a delay that is not a number"), HouseRelayLog, "outside 0 to 60 s",
			[&] { Relay->ServerBeginHouseLeaveCountdown(ClientPC(), NAN, 5.f); }, HostCountdown},
		{TEXT("a negative duration"), HouseRelayLog, "outside 0 to 60 s", [&] { Relay->ServerBeginHouseLeaveCountdown(ClientPC(), 0.f, -1.f); }, HostCountdown},
		{TEXT("a duration over a minute"), HouseRelayLog, "outside 0 to 60 s", [&] { Relay->ServerBeginHouseLeaveCountdown(ClientPC(), 0.f, 61.f); }, HostCountdown},
	};
	ExpectEachRefused(Cases);
}

// In co-op neither machine lets a player into the house, even one who was never inside.
TEST_F(FHostileHouseTest, InCoopNoMachineLetsAPlayerIntoTheHouse)
{
	for (UHouseManager* House : {HostHouse(), ClientHouse()})
	{
		// Default data replaces what SetUp's EnterHouse left behind, which makes this a player who
		// was never inside.
		House->RestoreHouseData(FHouseManagerData());
		EXPECT_FALSE(House->CanEnterHouse()) << (House == HostHouse() ? "host" : "client");
	}
}
