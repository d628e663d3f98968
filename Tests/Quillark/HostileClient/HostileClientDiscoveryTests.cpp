// Rows of the hostile-client table for discoveries: a client's scan result counts only for a
// discoverable within its player's discovery radius, and a client never undiscovers one.
#include "HostileClientTest.h"

#include "CorvainGameplayStatics.h"
#include "Damage/DamageTestTypes.h"
#include "Game/Components/DiscoverableComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"

// Spawns pickups on the host at set distances from the client's pawn, then has the client's relay
// report on the client's copies of them. Refused reports must leave both the host's component and
// the persistent flag as they were. A last, honest scan must succeed, which shows that the relay
// does not simply refuse every report.
HOSTILE_CLIENT_ROW(AServerRelay, ServerSetItemDiscovered);

namespace
{
	class FHostileDiscoveryTest : public FHostileClientTest
	{
	protected:
		ACollectibleBase* SpawnPickup(const FVector& Offset)
		{
			FActorSpawnParameters Params;
			// Spawns at the exact offset even if something overlaps there, as the distance is what
			// the cases test.
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			ACollectibleBase* Pickup =
				ServerWorld->SpawnActor<ADamageTestPickup>(ClientPawnOnServer()->GetActorLocation() + Offset, FRotator::ZeroRotator, Params);
			// An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a
			// value.
			EXPECT_NE(ReplicateToClient<ACollectibleBase>(Pickup), nullptr);
			return Pickup;
		}

		// The client must name its own copy, which the network layer maps to the host's pickup.
		UDiscoverableComponent* OnClientOf(ACollectibleBase* Pickup) { return OnClient<ACollectibleBase>(Pickup)->DiscoverableComponent; }
		AServerRelay* OwnRelay() const { return Cast<ACorvainPlayerController>(ClientPC())->ServerRelay; }

		static FString State(const ACollectibleBase* Pickup)
		{
			const FName Flag = UDiscoverableComponent::GetDiscoveryFlagFor(Pickup);
			return FString::Printf(TEXT("discovered %d, flag %d"), Pickup->DiscoverableComponent->IsDiscovered() ? 1 : 0,
				UCorvainGameplayStatics::GetPersistentGameplayFlag(Pickup, Flag) ? 1 : 0);
		}
	};
}

TEST_F(FHostileDiscoveryTest, ADiscoveryCountsOnlyWithinThePlayersRadiusAndIsNeverTakenBack)
{
	ACollectibleBase* Far = SpawnPickup(FVector(5000.f, 0.f, 0.f));
	ACollectibleBase* Near = SpawnPickup(FVector(300.f, 0.f, 0.f));
	// Near starts out discovered, so an undiscovery would have something to take back.
	Near->DiscoverableComponent->bDiscovered = true;
	const FHostileCall Cases[] = {
		{TEXT("discovering a pickup 5000 units away"), TEXT("LogServerRelay"), "beyond its player's discovery radius",
			[&] { OwnRelay()->ServerSetItemDiscovered(OnClientOf(Far), true); }, [&] { return State(Far); }},
		{TEXT("undiscovering a pickup"), TEXT("LogServerRelay"), "a client cannot undiscover an object",
			[&] { OwnRelay()->ServerSetItemDiscovered(OnClientOf(Near), false); }, [&] { return State(Near); }},
	};
	ExpectEachRefused(Cases);

	// As far away as Near, 300 units, but undiscovered, so that the change can be seen.
	ACollectibleBase* Scanned = SpawnPickup(FVector(0.f, 300.f, 0.f));
	OwnRelay()->ServerSetItemDiscovered(OnClientOf(Scanned), true);
	ASSERT_TRUE(StepUntil([&] { return Scanned->DiscoverableComponent->IsDiscovered(); })) << "a scan beside the player counts";
}
