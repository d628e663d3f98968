// A weapon pickup in co-op: the host rolls it and makes the weapon for the host's player; the
// client claims it once and gets the same weapon made anew, then collects it.
#include "Components/SphereComponent.h"
#include "Game/Components/Interactable.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "Game/Components/InteractionArgs.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "PickupNetPairTest.h"
#include "WeaponPickupTestTables.h"
#include "WeaponPickupTestTypes.h"

namespace
{
	// Follows one weapon pickup on a host and client pair from the host's roll, through the
	// client's claim, to the client collecting it. Claims are made on the host's pickup with each
	// player's host-side controller, and the client's copy is then polled until the result has
	// replicated. The trait tables have to exist before a weapon is rolled, so the fixture holds
	// them for the whole test.
	class FWeaponCollectibleCoopTest : public FPickupNetPairTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupNetPairTest::SetUp();
			Tables = MakeUnique<FWeaponPickupTestTables>();
		}

		virtual void TearDown() override
		{
			// Released before the base fixture is torn down, the reverse of the order in SetUp.
			Tables.Reset();
			FPickupNetPairTest::TearDown();
		}

		bool OffersTheClaimTo(APickupTestRifle_C* Pickup, AController* Controller) const
		{
			// The claim is the pickup's secondary interaction, so it counts as offered when the
			// detector reports the Action mode for that controller.
			return IInteractable::Execute_GetInteractArgs(Pickup->CollectorDetector, Controller).ModeSecondary == EInteractionMode::Action;
		}

		TUniquePtr<FWeaponPickupTestTables> Tables;
	};
}

TEST_F(FWeaponCollectibleCoopTest, TheOtherPlayersClaimMakesTheSameWeaponOnceForThemAndTheyCollectIt)
{
	FActorSpawnParameters Params;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	APickupTestRifle_C* Pickup = ServerWorld->SpawnActor<APickupTestRifle_C>(ClientPawn()->GetActorLocation() + FVector(60.f, 0.f, 0.f), FRotator::ZeroRotator, Params);
	ASSERT_NE(Pickup, nullptr);
	// Making the weapon for the host's pawn first is what leaves the client as the other player,
	// the one who may claim.
	ASSERT_TRUE(Pickup->TrySpawnWeaponObject(HostPawn()));
	APlayerWeapon* First = Pickup->WeaponObject;
	ASSERT_TRUE(IsValid(First));
	const FString Traits = DescribePickupTestTraits(First);
	// A copy, not a reference, so the comparisons after the claim would show if the pickup's
	// arguments had been rolled again.
	const TArray<FSpawnArg> Rolled = Pickup->WeaponSpawnArgs;
	EXPECT_EQ(Traits, TEXT("Heavy 0 2, Keen 0.5 1"));
	APickupTestRifle_C* OnClient = ReplicateToClient<APickupTestRifle_C>(Pickup);
	ASSERT_NE(OnClient, nullptr);
	ASSERT_TRUE(StepUntil([&] { return OnClient->WeaponObject != nullptr && OnClient->WeaponObject == ClientCopy<APlayerWeapon>(First); }));

	// Offered to the other player only, and taken only from them.
	EXPECT_FALSE(OffersTheClaimTo(Pickup, HostPC()));
	EXPECT_TRUE(OffersTheClaimTo(Pickup, ServerSidePC()));
	// Calls the interaction directly although it is not offered, to show that the pickup itself
	// refuses the host.
	Pickup->SecondaryInteract(HostPC());
	EXPECT_EQ(Pickup->WeaponObject, First);

	Pickup->SecondaryInteract(ServerSidePC());
	APlayerWeapon* Second = Pickup->WeaponObject;
	ASSERT_TRUE(IsValid(Second));
	EXPECT_NE(Second, First);
	EXPECT_FALSE(IsValid(First)) << "the first weapon is gone";
	EXPECT_EQ(Second->HasBeenSetupForPlayer, ClientPawn());
	EXPECT_TRUE(Second->bHasBeenRerolled);
	EXPECT_EQ(DescribePickupTestTraits(Second), Traits) << "the same traits and values";
	EXPECT_EQ(Pickup->WeaponSpawnArgs, Rolled);
	EXPECT_EQ(Second->SpawnArgs, Rolled);
	// The weapon is now the client's, which makes the host the other player, yet the claim does
	// not open again.
	EXPECT_FALSE(OffersTheClaimTo(Pickup, HostPC())) << "once per pickup";
	Pickup->SecondaryInteract(HostPC());
	EXPECT_EQ(Pickup->WeaponObject, Second);

	// The client sees the new weapon, set up for its own player, and collects it through the host.
	APlayerCharacter* OwnPawn = ClientPC()->GetPawn<APlayerCharacter>();
	// The weapon, the pickup's reference to it and its player may not arrive together, so all
	// three are awaited before collecting.
	ASSERT_TRUE(StepUntil([&] {
		const APlayerWeapon* Copy = ClientCopy<APlayerWeapon>(Second);
		return Copy != nullptr && OnClient->WeaponObject == Copy && Copy->HasBeenSetupForPlayer == OwnPawn;
	}));
	// Called on the client's copy, while the wait below watches the host's pickup, so it passes
	// only once the request has reached the host.
	OnClient->Collect(OwnPawn, true);
	ASSERT_TRUE(StepUntil([&] { return Pickup->IsCollected(); }));
	EXPECT_EQ(ClientPawn()->GetCurrentWeapon(EWeaponCategory::MainWeapon), Second);
	EXPECT_EQ(DescribePickupTestTraits(Second), Traits);
}
