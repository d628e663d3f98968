// The table's rows for a co-op client's pings: the host passes on to every machine a ping its
// player could make (an id, a pingable actor or a spot within the ping's reach, at a player's
// pace) and refuses the rest.
#include "HostileClientTest.h"

#include "Game/Components/PingableComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/Actor.h"
#include "Player/PlayerCharacterTestAccess.h"
#include <limits>

HOSTILE_CLIENT_ROW(APlayerCharacter, ServerPingActor);
HOSTILE_CLIENT_ROW(APlayerCharacter, ServerPingLocation);
HOSTILE_CLIENT_ROW(APlayerCharacter, ServerCancelPing);

namespace
{
	class FHostileClientPingTest : public FHostileClientTest
	{
	protected:
		virtual void SetUp() override
		{
			FHostileClientTest::SetUp();
			Own = ClientPC()->GetPawn<APlayerCharacter>();
			OwnOnHost = ClientPawnOnServer();
			Own->LocationPingActor = AActor::StaticClass();
			OwnOnHost->LocationPingActor = AActor::StaticClass();
		}

		FString HostState() const { return FString::FromInt(FPlayerCharacterTestAccess::GetPingHistory(*OwnOnHost).Num()); }

		APlayerCharacter* Own = nullptr;
		APlayerCharacter* OwnOnHost = nullptr;
	};
}

TEST_F(FHostileClientPingTest, APingOfTheClientReachesTheHost)
{
	Own->ServerPingLocation(Own->GetActorLocation() + FVector(300.f, 0.f, 0.f), FVector::UpVector, FGuid::NewGuid());
	EXPECT_TRUE(StepUntil([&] { return FPlayerCharacterTestAccess::GetPingHistory(*OwnOnHost).Num() == 1; }, 30));
}

// No id, a spot or actor out of reach, a normal that no surface has, nothing to ping, or more
// pings a second than a player makes: nothing reaches the host's history.
TEST_F(FHostileClientPingTest, PingsNoPlayerCouldMakeAreRefused)
{
	const float NotANumber = std::numeric_limits<float>::quiet_NaN();
	const FVector Near = Own->GetActorLocation() + FVector(300.f, 0.f, 0.f);
	const auto State = [&] { return HostState(); };
	const FHostileCall Cases[] = {
		{TEXT("a ping without an id"), TEXT("LogTemp"), "the ping has no id", [&] { Own->ServerPingLocation(Near, FVector::UpVector, FGuid()); }, State},
		{TEXT("a spot out of reach"), TEXT("LogTemp"), "out of the ping's reach", [&] { Own->ServerPingLocation(Near + FVector(1.e6f, 0.f, 0.f), FVector::UpVector, FGuid::NewGuid()); }, State},
		{TEXT("a spot that is no number"), TEXT("LogTemp"), "out of the ping's reach", [&] { Own->ServerPingLocation(FVector(NotANumber, 0.f, 0.f), FVector::UpVector, FGuid::NewGuid()); }, State},
		{TEXT("a normal of no length"), TEXT("LogTemp"), "no unit vector", [&] { Own->ServerPingLocation(Near, FVector::ZeroVector, FGuid::NewGuid()); }, State},
		{TEXT("an actor without a pingable component"), TEXT("LogTemp"), "cannot be pinged", [&] { Own->ServerPingActor(Own, FGuid::NewGuid()); }, State},
		{TEXT("a cancel without an id"), TEXT("LogTemp"), "the ping has no id", [&] { Own->ServerCancelPing(FGuid()); }, State},
	};
	ExpectEachRefused(Cases);
}

TEST_F(FHostileClientPingTest, PingsFasterThanAPlayerMakesThemAreRefused)
{
	const FVector Near = Own->GetActorLocation() + FVector(300.f, 0.f, 0.f);
	// The flood's first calls of each second are taken (a player's pace), the rest refused.
	ExpectRefused({TEXT("a flood of spot pings"), TEXT("LogTemp"), "faster than a player can",
		[&] { Own->ServerPingLocation(Near, FVector::UpVector, FGuid::NewGuid()); }, [&] { return FString(TEXT("-")); }});
	EXPECT_LE(FPlayerCharacterTestAccess::GetPingHistory(*OwnOnHost).Num(), 1) << "the history holds one ping by default";
}
