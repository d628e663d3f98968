/*
 * Tests hazards, a moving laser and the out-of-bounds effects between a host and a client, each
 * with a world of its own. Every test spawns its actor in the host's world, waits for the client's
 * copy through ReplicateToClient and then compares what the two machines do. A change needs some
 * frames to cross, so results on the other machine are awaited with StepUntil, while results on
 * the same machine are checked straight after a step.
 */
#include "AbilitySystemComponent.h"
#include "Damage/DamageCoopTest.h"
#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "Damage/LaserTestTypes.h"
#include "Damage/OutOfBoundsTestTypes.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Components/CorvainAbilitySystemComponent.h"
#include "DamageWorldTest.h"
#include "Game/Player/PlayerCharacter.h"

namespace
{
	// Hazards overlap the players through the project's collision profiles.
	class FHazardCoopTest : public FDamageCoopTest
	{
	protected:
		static void SetUpTestSuite() { LoadDamageTestConfig(); }

		void SetUp() override
		{
			FDamageCoopTest::SetUp();
			// Two players make four pawns, as each world has its own object for both. The
			// collision profile is a local setting of the capsule, so it has to be set on all
			// four.
			for (APlayerCharacter* Pawn : {HostPawn(), ClientPawnOnServer(), OnClient<APlayerCharacter>(HostPawn()), ClientPC()->GetPawn<APlayerCharacter>()})
			{
				Pawn->GetCapsuleComponent()->SetCollisionProfileName(TEXT("Player"));
			}
		}
	};
}

TEST_F(FHazardCoopTest, TheClientsPlayerInAContactHazardGetsItsEffectsFromTheHostUntilItLeaves)
{
	// The hazard stands 3000 away from the client's player, so that the overlap begins with the
	// move below and not when the hazard spawns.
	const FVector Away = ClientPawnOnServer()->GetActorLocation() + FVector(0.f, 3000.f, 0.f);
	ADamageTestContactHazard* Hazard = ServerWorld->SpawnActor<ADamageTestContactHazard>(Away, FRotator::ZeroRotator);
	ADamageTestContactHazard* ClientHazard = ReplicateToClient<ADamageTestContactHazard>(Hazard);
	ASSERT_NE(ClientHazard, nullptr);
	APlayerCharacter* OnHost = ClientPawnOnServer();
	APlayerCharacter* Own = ClientPC()->GetPawn<APlayerCharacter>();
	const FVector Before = OnHost->GetActorLocation();
	// Counted on the client's own character, because the last checks are about what arrives there.
	const int32 EffectsBefore = Own->GetAbilitySystemComponent()->GetNumActiveGameplayEffects();

	// Moved on the host, where the overlap that matters is found. One step is enough for the
	// host's own account, but not for the effect to reach the client.
	OnHost->SetActorLocation(Away);
	Step();
	EXPECT_TRUE(Hazard->Holds(OnHost)) << "the host decides and puts them on";
	EXPECT_FALSE(ClientHazard->Holds(Own)) << "the client's copy keeps no account";
	EXPECT_TRUE(StepUntil([&] { return Own->GetAbilitySystemComponent()->GetNumActiveGameplayEffects() > EffectsBefore; }))
		<< "the effect reaches the client's own character";

	OnHost->SetActorLocation(Before);
	Step();
	EXPECT_FALSE(Hazard->Holds(OnHost));
	// Waits for the exact earlier count, so the removal has to cross to the client as well.
	EXPECT_TRUE(StepUntil([&] { return Own->GetAbilitySystemComponent()->GetNumActiveGameplayEffects() == EffectsBefore; }));
}

TEST_F(FHazardCoopTest, AClientsMovingLaserAgreesWithTheHostsAtEveryTurn)
{
	// Round both players wherever they go, so that both machines' lasers run from their begin play.
	const FTransform Transform(HostPawn()->GetActorLocation());
	// Spawning is deferred so that the end point, the speed and the trigger's size are in place
	// before the laser begins play.
	ADamageTestMovingLaser* Laser = ServerWorld->SpawnActorDeferred<ADamageTestMovingLaser>(ADamageTestMovingLaser::StaticClass(), Transform);
	Laser->End() = FVector(150.f, 0.f, 0.f);
	Laser->DefaultSpeed() = 400.f;
	Laser->TriggerSphere()->InitSphereRadius(100000.f);
	Laser->FinishSpawning(Transform);
	ADamageTestMovingLaser* ClientLaser = ReplicateToClient<ADamageTestMovingLaser>(Laser);
	ASSERT_NE(ClientLaser, nullptr);
	ASSERT_TRUE(Laser->IsActorTickEnabled());
	ASSERT_TRUE(ClientLaser->IsActorTickEnabled()) << "its own trigger runs the client's";
	EXPECT_TRUE(ClientLaser->Start().Equals(Laser->Start(), 1e-3f)) << "the points arrive in world space";

	// This has to be an assertion that stops the test: the loop below reads the first four turn
	// points of both lasers, and they must exist.
	ASSERT_TRUE(StepUntil([&] { return Laser->Turns >= 4 && ClientLaser->Turns >= 4; }, 1200));
	for (int32 Turn = 0; Turn < 4; ++Turn)
	{
		EXPECT_TRUE(ClientLaser->TurnPoints[Turn].Equals(Laser->TurnPoints[Turn], 1e-3f)) << "turn " << Turn;
	}
	EXPECT_EQ(ClientLaser->MovingUp(), Laser->MovingUp());
	// The two lasers run separately and need not be at the same spot in a given frame. The turning
	// points are therefore compared to a thousandth, the current position only loosely.
	EXPECT_LT(FVector::Dist(ClientLaser->Current(), Laser->Current()), 20.f) << "one frame's travel at most";
}

TEST_F(FHazardCoopTest, AClientsOutOfBoundsEffectsGoOnItsPawnOnTheHostThroughItsRelay)
{
	ADamageTestReplicatedOutOfBoundsManager* Manager = ServerWorld->SpawnActor<ADamageTestReplicatedOutOfBoundsManager>();
	ADamageTestReplicatedOutOfBoundsManager* ClientManager = ReplicateToClient<ADamageTestReplicatedOutOfBoundsManager>(Manager);
	ASSERT_NE(ClientManager, nullptr);
	// Without authority the client's manager cannot put effects on by itself; the host has to do
	// it on its request.
	ASSERT_FALSE(ClientManager->HasAuthority());
	APlayerCharacter* OnHost = ClientPawnOnServer();
	const auto Pushes = [](AActor* Actor, UClass* Effect) {
		const UCorvainAbilitySystemComponent* Abilities = UCorvainAbilityBlueprintLibrary::FindCorvainAbilitySystem(Actor);
		// A missing ability system gives -1, which equals neither 0 nor 1, so it fails the checks
		// instead of passing for an effect that was never pushed.
		return Abilities != nullptr ? Abilities->GetGameplayEffectPushCount(Effect) : -1;
	};

	// The client's manager finds its player 150 out, in the first band.
	ClientManager->Follow(ClientPC()->GetPawn<APlayerCharacter>());
	// The distance is passed in directly, so nobody has to move out of bounds.
	ClientManager->UpdateEffects(150.f);
	EXPECT_TRUE(StepUntil([&] { return Pushes(OnHost, UDamageTestBandEffect::StaticClass()) == 1 && Pushes(OnHost, UDamageTestAlwaysOnEffect::StaticClass()) == 1; }));
	// The host's own player must not get the effects that the client asked for.
	EXPECT_EQ(Pushes(HostPawn(), UDamageTestBandEffect::StaticClass()), 0);

	ClientManager->UpdateEffects(450.f);
	// At 450 the far band's effect takes the place of the first band's. Both conditions are
	// awaited together, since the push and the removal may arrive in different frames.
	EXPECT_TRUE(StepUntil([&] { return Pushes(OnHost, UDamageTestFarBandEffect::StaticClass()) == 1 && Pushes(OnHost, UDamageTestBandEffect::StaticClass()) == 0; }));
	EXPECT_EQ(Pushes(OnHost, UDamageTestAlwaysOnEffect::StaticClass()), 1) << "held once on the host";

	// A distance of 0 is back in bounds, where even the always-on effect has to come off.
	ClientManager->UpdateEffects(0.f);
	EXPECT_TRUE(StepUntil([&] { return Pushes(OnHost, UDamageTestFarBandEffect::StaticClass()) == 0 && Pushes(OnHost, UDamageTestAlwaysOnEffect::StaticClass()) == 0; }));
}
