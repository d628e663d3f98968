#include "CoreMinimal.h"
#include "CorvainGameState.h"
#include "EnemyTestTypes.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Net/NetPairTest.h"

namespace
{
	// A host and a client on the game's game state, each with its own enemy registry.
	class FEnemyCoopTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			InOptions.MapName = TEXT("Enemies");
			InOptions.GameModeClass = AEnemyTestGameMode::StaticClass();
		}

		AEnemyTestEnemy* SpawnHostEnemy(const FVector& Location)
		{
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			return ServerWorld->SpawnActor<AEnemyTestEnemy>(Location, FRotator::ZeroRotator, Params);
		}

		static bool IsTicked(const AEnemyManager* Manager, const AEnemyBase* Enemy)
		{
			return Manager->GetEnemyTickManager().GetEntries().ContainsByPredicate([Enemy](const FEnemyTickTrackerEntry& Entry) { return Entry.Enemy == Enemy; });
		}
	};
}

TEST_F(FEnemyCoopTest, ClientCopiesJoinTheClientsRegistryAndLeaveWithTheHostsEnemy)
{
	AEnemyTestEnemy* Enemy = SpawnHostEnemy(FVector(500.f, 0.f, 200.f));
	AEnemyTestEnemy* Copy = ReplicateToClient<AEnemyTestEnemy>(Enemy);
	ASSERT_NE(Copy, nullptr);
	AEnemyManager* HostManager = AEnemyManager::Get(ServerWorld);
	AEnemyManager* ClientManager = AEnemyManager::Get(ClientWorld);
	ASSERT_NE(ClientManager, nullptr);
	EXPECT_NE(HostManager, ClientManager);
	EXPECT_TRUE(ClientManager->GetEnemies().Contains(Copy));
	EXPECT_TRUE(IsTicked(ClientManager, Copy));

	// The client ticks its copies from its own viewpoint only: no blend with a host's.
	Step(2);
	const FEnemyTickTrackerEntry* Entry = ClientManager->GetEnemyTickManager().GetEntries().FindByPredicate(
		[Copy](const FEnemyTickTrackerEntry& Candidate) { return Candidate.Enemy == Copy; });
	ASSERT_NE(Entry, nullptr);
	EXPECT_NEAR(Entry->BasePriority, 1.f, 1e-4f) << "no activator: 1500 units and in view, W = 0";
	EXPECT_GT(Copy->EssentialUpdates, 0);

	Enemy->Destroy();
	StepUntil([&] { return !IsValid(Copy); });
	Step();
	EXPECT_FALSE(HostManager->GetEnemies().Contains(Enemy));
	EXPECT_FALSE(IsTicked(HostManager, Enemy));
	EXPECT_EQ(ClientManager->GetEnemies().Num(), 0);
	EXPECT_EQ(ClientManager->GetEnemyTickManager().GetEntries().Num(), 0);
}

TEST_F(FEnemyCoopTest, TargetingAimAndStatusReachTheClient)
{
	AEnemyTestEnemy* Enemy = SpawnHostEnemy(FVector(500.f, 0.f, 200.f));
	APlayerCharacter* Host = HostPC()->GetPawn<APlayerCharacter>();
	ASSERT_NE(Host, nullptr);
	Enemy->SetCurrentTarget(Host);
	Enemy->SetFocusActor(Host);
	Enemy->SetAimDirRot(FRotator(0.f, 90.f, 0.f));
	Enemy->GetCurrentEnemyStatus().AggressionState = static_cast<uint8>(EAggressionState::EAS_InCombat);
	Enemy->GetCurrentEnemyStatus().RequestedRotations.AddDefaulted();
	AEnemyTestEnemy* Copy = ReplicateToClient<AEnemyTestEnemy>(Enemy);
	ASSERT_NE(Copy, nullptr);
	APlayerCharacter* HostCopy = ClientCopy<APlayerCharacter>(Host);
	ASSERT_NE(HostCopy, nullptr);
	EXPECT_EQ(Copy->GetCurrentTarget(), HostCopy);
	EXPECT_EQ(Copy->GetFocusActor(), HostCopy);
	EXPECT_NEAR(Copy->GetAimDirRot().Yaw, 90.f, 0.5f);
	EXPECT_EQ(Copy->GetCurrentEnemyStatus().AggressionState, static_cast<uint8>(EAggressionState::EAS_InCombat));
	EXPECT_EQ(Copy->GetCurrentEnemyStatus().RequestedRotations.Num(), 1);
}

TEST_F(FEnemyCoopTest, APreparingPhaseGivesTheClientTheSameWarningAndDodgeWindowAndADroppedOneNone)
{
	AEnemyTestEnemy* Enemy = SpawnHostEnemy(FVector(500.f, 0.f, 200.f));
	Enemy->RequestGuaranteedTick();
	AEnemyTestEnemy* Copy = ReplicateToClient<AEnemyTestEnemy>(Enemy);
	ASSERT_NE(Copy, nullptr);
	Copy->RequestGuaranteedTick();

	Enemy->MulticastSetAttackPhase(EAttackPhase::EAP_Preparing, 1.f, -1.f);
	Step();
	ASSERT_EQ(Copy->GetAttackPhase(), EAttackPhase::EAP_Preparing);
	bool bWarned = false;
	for (int32 Frame = 0; Frame < 70 && !bWarned; ++Frame)
	{
		Step();
		bWarned = Copy->GetDamageFlashPhase() > 0.f;
		EXPECT_EQ(Copy->IsInDodgeWindow(), Copy->GetTimeInAttackPhase() > 0.55f) << Copy->GetTimeInAttackPhase();
	}
	EXPECT_TRUE(bWarned);
	EXPECT_GT(Copy->GetTimeInAttackPhase(), 0.85f);

	Enemy->MulticastSetAttackPhase(EAttackPhase::EAP_NotAttacking, -1.f, -1.f);
	Step(2);
	Link->DropFilter = [](FInProcessNetLink::EDirection Direction, const TArray<uint8>&) { return Direction == FInProcessNetLink::EDirection::ToClient; };
	Enemy->MulticastSetAttackPhase(EAttackPhase::EAP_Preparing, 1.f, -1.f);
	Step(2);
	Link->DropFilter = nullptr;
	Step(2);
	EXPECT_EQ(Enemy->GetAttackPhase(), EAttackPhase::EAP_Preparing);
	EXPECT_EQ(Copy->GetAttackPhase(), EAttackPhase::EAP_NotAttacking) << "an unreliable call that is lost is not sent again";
	EXPECT_FALSE(Copy->IsInDodgeWindow());
}
