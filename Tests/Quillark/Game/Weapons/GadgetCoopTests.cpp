/*
 * Plays gadgets over a real server and client pair held in one process, to show that the host
 * alone decides explosions and beam damage. The fixture starts the match and waits until the
 * client's player has a pawn on the server. A test then spawns a gadget on the server, waits for
 * the client's copy, and acts on one side while checking the other. ATestGrenade::Explosions is a
 * static list that both peers write to, so it is cleared before each test.
 */
#include "Components/SphereComponent.h"
#include "GadgetTestTypes.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Bullets/BeamInstance.h"
#include "Game/Bullets/BeamManager.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/PlayerController.h"
#include "Net/NetPairTest.h"
#include "WeaponTestTypes.h"

namespace
{
	// A listen server and one joined client whose player uses the gadgets.
	class FGadgetCoopTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			InOptions.MapName = TEXT("GadgetCoop");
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
			// Joining takes several steps, and the tests use this pawn as thrower or gun owner
			// straight away.
			ASSERT_TRUE(StepUntil([&] { return ServerSidePC() != nullptr && ServerSidePC()->GetPawn() != nullptr; }));
			ATestGrenade::Explosions.Reset();
		}
	};
}

TEST_F(FGadgetCoopTest, AGrenadeThrownByTheClientsPlayerExplodesOnceOnTheHostAndGoesOnBothPeers)
{
	APawn* Thrower = ServerSidePC()->GetPawn();
	FActorSpawnParameters Params;
	Params.Owner = Thrower;
	Params.Instigator = Thrower;
	ATestGrenade* Grenade = ServerWorld->SpawnActor<ATestGrenade>(FVector(0.f, 0.f, 5000.f), FRotator::ZeroRotator, Params);
	// With physics off the grenade hangs high in the air, and the impacts are the ones the test
	// reports by hand.
	Grenade->Collision->SetSimulatePhysics(false);
	Grenade->MaxBounces = 0;
	ASSERT_TRUE(StepUntil([&] { return ClientCopy<ATestGrenade>(Grenade) != nullptr; }));
	ATestGrenade* Copy = ClientCopy<ATestGrenade>(Grenade);

	// The client's copy hears its impacts but leaves the explosion to the host.
	FHitResult Hit;
	// With no bounces allowed, an impact would normally explode, so the copy's silence can't be
	// explained by a bounce it had left.
	Copy->MaxBounces = 0;
	Copy->OnImpact(Copy->Collision, nullptr, nullptr, FVector::ZeroVector, Hit);
	// The end of the life span is the second way to go off. An actor normally destroys itself
	// here, yet the copy must stay until the host acts.
	Copy->LifeSpanExpired();
	Step(2);
	EXPECT_TRUE(ATestGrenade::Explosions.IsEmpty());
	ASSERT_TRUE(IsValid(Copy));

	Grenade->OnImpact(Grenade->Collision, nullptr, nullptr, FVector::ZeroVector, Hit);
	// One entry means one explosion, and true means that it ran with authority. It is there
	// without a step, because the impact explodes within the call.
	EXPECT_EQ(ATestGrenade::Explosions, (TArray<bool>{true}));
	EXPECT_FALSE(IsValid(Grenade));
	EXPECT_TRUE(StepUntil([&] { return ClientCopy<ATestGrenade>(Grenade) == nullptr || !IsValid(Copy); })) << "the host's explosion removes the client's copy";
	// Checked again after the wait, since an explosion on the client would have added a false to
	// the list.
	EXPECT_EQ(ATestGrenade::Explosions, (TArray<bool>{true}));
}

TEST_F(FGadgetCoopTest, AClientsBeamGunShowsItsBeamOnTheHostAndHurtsOnlyThroughTheHostsSweeps)
{
	ServerWorld->SpawnActor<ABeamManager>();
	ClientWorld->SpawnActor<ABeamManager>();
	APlayerCharacter* Player = ServerSidePC()->GetPawn<APlayerCharacter>();
	ABeamTestGun* Gun = SpawnOnServer<ABeamTestGun>(Player);
	Gun->OnCollected(Player);
	ASSERT_TRUE(StepUntil([&] { return ClientCopy<ABeamTestGun>(Gun) != nullptr && ClientPC()->GetPawn() != nullptr; }));
	ABeamTestGun* Copy = ClientCopy<ABeamTestGun>(Gun);
	// The client's copy is collected by hand with the client's own pawn, as the server's gun was
	// with the server's.
	Copy->OnCollected(ClientPC()->GetPawn<APlayerCharacter>());
	ASSERT_TRUE(StepUntil([&] { return Copy->CachedOwnerCharacter != nullptr && Copy->BeamBarrel->Beam != nullptr; }));
	ASSERT_NE(Gun->BeamBarrel->Beam, nullptr);
	// 400 along the aim, well within the beam's range of 3000.
	AEnemyBase* Enemy = ServerWorld->SpawnActor<AEnemyBase>(Gun->GetBulletOutLocation() + Gun->GetAimDir().Vector() * 400.f, FRotator::ZeroRotator);
	ASSERT_NE(Enemy, nullptr);
	const float Full = Enemy->GetHealthComponent()->GetHealth();

	// The trigger is pulled on the client's copy, while the beam and the enemy's health are
	// watched on the host.
	Copy->RequestStartFiring();
	ASSERT_TRUE(StepUntil([&] { return Gun->BeamBarrel->Beam->IsActive(); })) << "the host shows the client's beam";
	ASSERT_TRUE(StepUntil([&] { return Enemy->GetHealthComponent()->GetHealth() < Full; })) << "the host's sweeps hurt";
	Copy->RequestStopFiring();
	ASSERT_TRUE(StepUntil([&] { return !Gun->BeamBarrel->Beam->IsActive(); }));
	// Lets any damage still on its way land before the health is read again.
	Step(10);

	// Without the host's beam the client's own sweeps hurt nothing.
	Gun->BeamBarrel->Beam->Destroy();
	// Cleared so that the barrel isn't left pointing at the destroyed beam.
	Gun->BeamBarrel->Beam = nullptr;
	const float Before = Enemy->GetHealthComponent()->GetHealth();
	Copy->RequestStartFiring();
	// The client's beam must be on during the steps that follow, or unchanged health would prove
	// nothing.
	ASSERT_TRUE(StepUntil([&] { return Copy->BeamBarrel->Beam->IsActive(); }));
	Step(60);
	EXPECT_EQ(Enemy->GetHealthComponent()->GetHealth(), Before);
	Copy->RequestStopFiring();
}
