/*
 * Follows one grenade across a server and a client in the same process, to show that it explodes
 * once, on the host, and then disappears from both. The fixture waits for the client's player to
 * have a pawn on the server and empties the shared explosion list. The test first tries to set off
 * the client's copy and expects nothing, then lets the host's grenade hit something.
 */
#include "Components/SphereComponent.h"
#include "GadgetTestTypes.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/PlayerController.h"
#include "Net/NetPairTest.h"
#include "WeaponTestTypes.h"

namespace
{
	// A listen server and one joined client; the client's player throws a grenade the host spawned.
	class FGrenadeCoopTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			InOptions.MapName = TEXT("GrenadeCoop");
			InOptions.GameModeClass = AWeaponTestGameMode::StaticClass();
			InOptions.ServerGameInstanceClass = UWeaponTestGameInstance::StaticClass();
			InOptions.ClientGameInstanceClass = UWeaponTestGameInstance::StaticClass();
		}

		virtual void SetUp() override
		{
			LoadWeaponTestConfig();
			FNetPairTest::SetUp();
			AGameMode* GameMode = ServerWorld->GetAuthGameMode<AGameMode>();
			if (!GameMode->HasMatchStarted())
			{
				GameMode->StartMatch();
			}
			ASSERT_TRUE(StepUntil([&] { return ServerSidePC() != nullptr && ServerSidePC()->GetPawn() != nullptr; }));
			// The list is static and outlives a test, so entries from earlier grenades would break
			// the exact comparisons.
			ATestGrenade::Explosions.Reset();
		}
	};
}

TEST_F(FGrenadeCoopTest, AGrenadeThrownByTheClientsPlayerExplodesOnceOnTheHostAndGoesOnBothPeers)
{
	APawn* Thrower = ServerSidePC()->GetPawn();
	FActorSpawnParameters Params;
	Params.Owner = Thrower;
	Params.Instigator = Thrower;
	ATestGrenade* Grenade = ServerWorld->SpawnActor<ATestGrenade>(FVector(0.f, 0.f, 5000.f), FRotator::ZeroRotator, Params);
	Grenade->Collision->SetSimulatePhysics(false);
	Grenade->MaxBounces = 0;
	// The copy reaches the client only through replication, which takes some steps.
	ASSERT_TRUE(StepUntil([&] { return ClientCopy<ATestGrenade>(Grenade) != nullptr; }));
	ATestGrenade* Copy = ClientCopy<ATestGrenade>(Grenade);

	// The client's copy hears its impacts but leaves the explosion to the host.
	FHitResult Hit;
	Copy->MaxBounces = 0;
	Copy->OnImpact(Copy->Collision, nullptr, nullptr, FVector::ZeroVector, Hit);
	Copy->LifeSpanExpired();
	// Gives a wrongly started explosion or removal time to show before the list and the copy are
	// checked.
	Step(2);
	EXPECT_TRUE(ATestGrenade::Explosions.IsEmpty());
	ASSERT_TRUE(IsValid(Copy));

	Grenade->OnImpact(Grenade->Collision, nullptr, nullptr, FVector::ZeroVector, Hit);
	EXPECT_EQ(ATestGrenade::Explosions, (TArray<bool>{true}));
	EXPECT_FALSE(IsValid(Grenade));
	// Either sign will do: the client no longer finds a copy for the grenade, or the copy it had
	// is no longer valid.
	EXPECT_TRUE(StepUntil([&] { return ClientCopy<ATestGrenade>(Grenade) == nullptr || !IsValid(Copy); })) << "the host's explosion removes the client's copy";
	EXPECT_EQ(ATestGrenade::Explosions, (TArray<bool>{true}));
}
