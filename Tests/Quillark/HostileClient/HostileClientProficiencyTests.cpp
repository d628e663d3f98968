// A hostile co-op client asks the host for proficiency points no award gives, from no known
// source, faster than play gives them, or for the host's player: the host adds nothing.
#include "HostileClientTest.h"

#include "Game/Components/ProficiencyComponent.h"
#include "Game/Player/PlayerCharacter.h"

#include <limits>

// Sends ServerAddPoints from the client's component and reads LevelPoints from the host's copy.
// One test sends calls that are refused for their amount, source or target; the other sends valid
// awards and checks how many count within a second. Both use the settings object the fixture makes
// and hands to the two components on the host.
HOSTILE_CLIENT_ROW(UProficiencyComponent, ServerAddPoints);

namespace
{
	class FHostileProficiencyTest : public FHostileClientTest
	{
	protected:
		virtual void SetUp() override
		{
			FHostileClientTest::SetUp();
			Settings = NewObject<UProficiencySettings>();
			// A raw pointer in a test fixture is not seen by the garbage collector, so the root
			// set has to keep the settings alive until TearDown.
			Settings->AddToRoot();
			// The awards accepted in these tests add up to 15 at most, far below 1000, so no
			// level-up interferes with LevelPoints.
			Settings->LevelUpCost = {1000};
			Settings->MaxLevel = 3;
			OnHost = ClientPawnOnServer()->ProficiencyComponent;
			OnHost->Settings = Settings;
			HostPawn()->ProficiencyComponent->Settings = Settings;
			Own = ClientPC()->GetPawn<APlayerCharacter>()->ProficiencyComponent;
		}

		virtual void TearDown() override
		{
			// Undoes AddToRoot; a rooted object would otherwise outlive the test.
			Settings->RemoveFromRoot();
			FHostileClientTest::TearDown();
		}

		FString Points() const { return FString::SanitizeFloat(OnHost->LevelPoints); }

		UProficiencySettings* Settings = nullptr;
		UProficiencyComponent* OnHost = nullptr;
		UProficiencyComponent* Own = nullptr;
	};
}

// The largest single award of the default settings is the first weapon upgrade's 5.
TEST_F(FHostileProficiencyTest, PointsNoAwardGivesFromNoKnownSourceOrForTheHostAreRefused)
{
	UProficiencyComponent* Hosts = HostPawn()->ProficiencyComponent;
	// 5.5 lies just above the largest award. A NaN fails every ordered comparison, so a plain
	// "greater than" check would let it pass, and negative infinity shows that the size of a loss
	// is bounded too.
	const FHostileCall Cases[] = {
		{TEXT("more than the largest award"), TEXT("LogProficiency"), "more points than any single award", [&] { Own->ServerAddPoints(5.5f, true, TEXT("EnemyKill")); },
			[&] { return Points(); }},
		{TEXT("points that are no number"), TEXT("LogProficiency"), "more points than any single award",
			[&] { Own->ServerAddPoints(std::numeric_limits<float>::quiet_NaN(), false, NAME_None); }, [&] { return Points(); }},
		{TEXT("a loss past the largest award"), TEXT("LogProficiency"), "more points than any single award",
			[&] { Own->ServerAddPoints(-std::numeric_limits<float>::infinity(), false, NAME_None); }, [&] { return Points(); }},
		{TEXT("a source of its own making"), TEXT("LogProficiency"), "no known source", [&] { Own->ServerAddPoints(1.f, false, TEXT("Jackpot")); },
			[&] { return Points(); }},
		{TEXT("points for the host's player"), TEXT("LogNet"), "the actor is not its own",
			[&] { SendToServer(ENetMessageKind::Rpc, ForgeCall(Hosts, TEXT("ServerAddPoints"), [](FNetPacketWriter&) {})); },
			[&] { return FString::SanitizeFloat(Hosts->LevelPoints); }},
	};
	ExpectEachRefused(Cases);
}

TEST_F(FHostileProficiencyTest, AwardsPastTenASecondAreRefused)
{
	// Lets any second already being counted run out, so that the fifteen calls start a fresh one.
	AdvanceTime(1.5f);
	for (int32 Call = 0; Call < 15; ++Call)
	{
		Own->ServerAddPoints(1.f, false, TEXT("EnemyKill"));
	}
	ASSERT_TRUE(StepUntil([&] { return OnHost->LevelPoints >= 10.f; }));
	// StepUntil returns as soon as ten points are there; these steps give the other five calls
	// time to show up if they were taken.
	Step(10);
	EXPECT_FLOAT_EQ(OnHost->LevelPoints, 10.f) << "ten in the second, the rest dropped";
	AdvanceTime(1.5f);
	Own->ServerAddPoints(5.f, false, TEXT("WeaponUpgrade"));
	EXPECT_TRUE(StepUntil([&] { return OnHost->LevelPoints >= 15.f; })) << "a new second takes awards again";
}
