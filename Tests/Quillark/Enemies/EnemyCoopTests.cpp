/*
 * Runs a host world and a client world joined by an in-process link, and checks what the client
 * sees of the enemies the host owns. A typical test spawns an enemy in ServerWorld, gets the
 * client's copy of it through ReplicateToClient, changes something on the host, steps the pair and
 * compares the two sides. Every actor pointer belongs to one world, so a reference that crosses
 * the link is compared with the client's own copy and not with the host's object. The fixtures
 * differ in map, game mode, game instances and in whether the client joins during set-up. ASSERT
 * stops a test where later lines would use a null pointer or a broken premise, while EXPECT lets
 * it run on.
 */
#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/EnemyAggressionComponent.h"
#include "Game/Enemies/Behaviors/EnemyRotationComponent.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Animation/AnimSequence.h"
#include "Game/Animation/LocomotionAnimCollection.h"
#include "Game/Animation/ScriptedCharacterAnimInstance.h"
#include "Game/Characters/CorvainFlyingMovementComponent.h"
#include "Game/Components/RootMotionMovementComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Weapons/PlayerGun.h"
#include "EnemyTestTypes.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/PlayerMpDowningComponent.h"
#include "Game/Components/PlayerWideTweakables.h"
#include "Game/Enemies/DataAsset_EliteEnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/Player/PlayerCharacter.h"
#include "Net/NetPairTest.h"
#include "Net/NetGUIDCache.h"
#include "Net/UnrealNetwork.h"
#include "Private/Net/NetPacketArchive.h"
#include "Private/Net/RepStateBlock.h"
#include "ZRNTweakableRegistry.h"

namespace
{
	// A host and a client on the game's game state, each with its own enemy registry.
	class FEnemyCoopTest : public FNetPairTest
	{
	protected:
		// Fixtures derived from this class call this version first and then change single options,
		// so what is set here is their default.
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			InOptions.MapName = TEXT("Enemies");
			InOptions.GameModeClass = AEnemyTestGameMode::StaticClass();
		}

		// Spawns in the host's world only; the client has no copy until replication has run, which
		// is why the tests follow this with ReplicateToClient. AlwaysSpawn keeps an overlap at the
		// given place from refusing the spawn, so callers use the result without a null check.
		AEnemyTestEnemy* SpawnHostEnemy(const FVector& Location)
		{
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			return ServerWorld->SpawnActor<AEnemyTestEnemy>(Location, FRotator::ZeroRotator, Params);
		}

		// Looks in the tick manager's entries, which are a separate list from GetEnemies, so a
		// test can tell an enemy that is registered from one that is also ticked. The search
		// compares addresses only, so it can be asked about an enemy that has already been
		// destroyed.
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
	// The result points into the manager's own array, so it is read straight away, before another
	// step can change the entries.
	const FEnemyTickTrackerEntry* Entry = ClientManager->GetEnemyTickManager().GetEntries().FindByPredicate(
		[Copy](const FEnemyTickTrackerEntry& Candidate) { return Candidate.Enemy == Copy; });
	ASSERT_NE(Entry, nullptr);
	EXPECT_NEAR(Entry->BasePriority, 1.f, 1e-4f) << "no activator: 1500 units and in view, W = 0";
	EXPECT_GT(Copy->EssentialUpdates, 0);

	Enemy->Destroy();
	// The wait's result is not checked here; the four checks below fail if the copy never goes.
	// Copy itself is only passed to IsValid from now on.
	StepUntil([&] { return !IsValid(Copy); });
	Step();
	EXPECT_FALSE(HostManager->GetEnemies().Contains(Enemy));
	EXPECT_FALSE(IsTicked(HostManager, Enemy));
	// Enemy was the one enemy spawned, so the client's lists must be empty again and not merely
	// lack this copy.
	EXPECT_EQ(ClientManager->GetEnemies().Num(), 0);
	EXPECT_EQ(ClientManager->GetEnemyTickManager().GetEntries().Num(), 0);
}

TEST_F(FEnemyCoopTest, TargetingAimAndStatusReachTheClient)
{
	AEnemyTestEnemy* Enemy = SpawnHostEnemy(FVector(500.f, 0.f, 200.f));
	APlayerCharacter* Host = HostPC()->GetPawn<APlayerCharacter>();
	ASSERT_NE(Host, nullptr);
	// The controller's full update copies its target, aggression and rotations onto the enemy.
	AEnemyControllerBase* Controller = Enemy->GetEnemyController();
	ASSERT_NE(Controller, nullptr);
	Controller->CombatEnterDistance = 0.f;
	ForceTarget(*Controller, Host);
	Controller->GetEnemyAggressionComponent()->SetAggressionState(EAggressionState::EAS_InCombat, true);
	Controller->SetFocus(Host);
	// The enemy was spawned with a zero rotation, so a yaw of 90 on the client can only have come
	// from this call and not from a default.
	Enemy->SetAimDirRot(FRotator(0.f, 90.f, 0.f));
	AEnemyTestEnemy* Copy = ReplicateToClient<AEnemyTestEnemy>(Enemy);
	ASSERT_NE(Copy, nullptr);
	// The aggression multicast at possession opened the enemy's channel before this state was
	// set: the state follows the client's acknowledgement of the open, one exchange later.
	Step();
	// An actor reference arrives as the receiving world's own object. The target and focus must
	// therefore equal the client's copy of the host's pawn; comparing them with Host would fail
	// even when replication works.
	APlayerCharacter* HostCopy = ClientCopy<APlayerCharacter>(Host);
	ASSERT_NE(HostCopy, nullptr);
	EXPECT_EQ(Copy->GetCurrentTarget(), HostCopy);
	EXPECT_EQ(Copy->GetFocusActor(), HostCopy);
	EXPECT_NEAR(Copy->GetAimDirRot().Yaw, 90.f, 0.5f);
	// The status holds the aggression state as a plain byte, hence the cast of the enum value.
	EXPECT_EQ(Copy->GetCurrentEnemyStatus().AggressionState, static_cast<uint8>(EAggressionState::EAS_InCombat));
	const TArray<FSourceRotationPair>& Copied = Copy->GetCurrentEnemyStatus().RequestedRotations;
	const TArray<FSourceRotationPair>& Sources = Controller->GetEnemyRotationComponent()->GetSourceRotations();
	// The counts must match before the loop, because it uses one index for both arrays.
	ASSERT_EQ(Copied.Num(), Sources.Num()) << "one pair per rotation source";
	for (int32 Index = 0; Index < Copied.Num(); ++Index)
	{
		EXPECT_EQ(Copied[Index].Source, Sources[Index].Source);
	}
}

TEST_F(FEnemyCoopTest, TheHostsTicketsAndAggressionDriveItsEnemiesWhileTheClientsCopiesRequestNothing)
{
	AEnemyManager* HostManager = AEnemyManager::Get(ServerWorld);
	AEnemyManager* ClientManager = AEnemyManager::Get(ClientWorld);
	ASSERT_NE(HostManager, nullptr);
	ASSERT_NE(ClientManager, nullptr);
	FEnemyAttackTicketGroupSettings Melee;
	// One ticket for two enemies that both ask for it: exactly one has to go without, which is
	// what the rest of the test relies on.
	Melee.MaxTickets = 1;
	// The client has the same settings: were its copies to ask, it would grant.
	HostManager->AttackTicketManager.PerTypeSettings.Add(EAttackTicketType::Melee, Melee);
	ClientManager->AttackTicketManager.PerTypeSettings.Add(EAttackTicketType::Melee, Melee);
	APlayerCharacter* Host = HostPC()->GetPawn<APlayerCharacter>();
	ASSERT_NE(Host, nullptr);
	// Construction is deferred because the controller class has to be set before FinishSpawning,
	// during which the pawn is given its controller. Set afterwards, the enemy would already have
	// a controller of its default class and the cast to AEnemyTestController below would fail.
	const auto SpawnDeciding = [this](const FVector& Location) {
		FActorSpawnParameters Params;
		Params.bDeferConstruction = true;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		AEnemyTestEnemy* Enemy = ServerWorld->SpawnActor<AEnemyTestEnemy>(Location, FRotator::ZeroRotator, Params);
		Enemy->AIControllerClass = AEnemyTestController::StaticClass();
		Enemy->FinishSpawning(FTransform(Location));
		return Enemy;
	};
	AEnemyTestEnemy* Enemies[] = {SpawnDeciding(FVector(300.f, 0.f, 200.f)), SpawnDeciding(FVector(900.f, 0.f, 200.f))};
	AEnemyTestController* Controllers[2] = {};
	EBehaviorRunAttemptResult Result = EBehaviorRunAttemptResult::Success;
	for (int32 Index = 0; Index < 2; ++Index)
	{
		Controllers[Index] = Cast<AEnemyTestController>(Enemies[Index]->GetEnemyController());
		ASSERT_NE(Controllers[Index], nullptr);
		// The target is set on the controller and on the enemy itself, so the ticket request finds
		// the same player whichever of the two it reads.
		ForceTarget(*Controllers[Index], Host);
		Enemies[Index]->SetCurrentTarget(Host);
		Controllers[Index]->GetEnemyAggressionComponent()->SetAggressionState(EAggressionState::EAS_InCombat, true);
		// The first ask is refused because no ticket has been handed out yet, but it leaves a
		// request behind. Both enemies must ask before UpdateTickets runs, so that they compete in
		// the same round.
		EXPECT_FALSE(Controllers[Index]->UseBehaviour(Controllers[Index]->A, Result, EAttackTicketType::Melee)) << "first ask";
	}
	HostManager->AttackTicketManager.UpdateTickets();
	// The test does not assume which enemy wins. If the first one has no ticket the index falls to
	// 1, and the assertion below then catches the case where neither holds one. Other is found as
	// 1 - HolderIndex: holder 0 gives 1, holder 1 gives 0.
	const int32 HolderIndex = HostManager->HasAttackTicket(Enemies[0], EAttackTicketType::Melee, false) ? 0 : 1;
	AEnemyTestEnemy* Holder = Enemies[HolderIndex];
	AEnemyTestEnemy* Other = Enemies[1 - HolderIndex];
	ASSERT_TRUE(HostManager->HasAttackTicket(Holder, EAttackTicketType::Melee, false));
	EXPECT_FALSE(HostManager->HasAttackTicket(Other, EAttackTicketType::Melee, false)) << "one ticket for the host's player";
	// The same call that was refused before now succeeds for the holder alone, so the ticket is
	// what makes the difference.
	EXPECT_TRUE(Controllers[HolderIndex]->UseBehaviour(Controllers[HolderIndex]->A, Result, EAttackTicketType::Melee));
	EXPECT_FALSE(Controllers[1 - HolderIndex]->UseBehaviour(Controllers[1 - HolderIndex]->A, Result, EAttackTicketType::Melee));
	// A phase call reaches only a copy that is already there.
	AEnemyTestEnemy* HolderCopy = ReplicateToClient<AEnemyTestEnemy>(Holder);
	AEnemyTestEnemy* OtherCopy = ReplicateToClient<AEnemyTestEnemy>(Other);
	ASSERT_NE(HolderCopy, nullptr);
	ASSERT_NE(OtherCopy, nullptr);
	// The holder attacks; the other one waits.
	ASSERT_TRUE(HostManager->MarkAttackTicketAsActive(Holder, EAttackTicketType::Melee));
	Holder->MulticastSetAttackPhase(EAttackPhase::EAP_Preparing, 1.f, -1.f);
	ASSERT_TRUE(StepUntil([&] { return HolderCopy->GetAttackPhase() == EAttackPhase::EAP_Preparing; }));
	// Read as soon as the holder's copy has changed. Both copies have been through the same steps,
	// so this shows the phase call went to one enemy and not to all of them.
	EXPECT_EQ(OtherCopy->GetAttackPhase(), EAttackPhase::EAP_NotAttacking);
	for (int32 Index = 0; Index < 2; ++Index)
	{
		// Controllers are indexed by spawn order while the copies are named by who holds the
		// ticket, so the index is translated here.
		const AEnemyTestEnemy* Copy = Index == HolderIndex ? HolderCopy : OtherCopy;
		EXPECT_EQ(Controllers[Index]->GetAggressionState(), EAggressionState::EAS_InCombat);
		EXPECT_EQ(Copy->GetCurrentEnemyStatus().AggressionState, static_cast<uint8>(EAggressionState::EAS_InCombat));
	}
	// The last argument is true here and false in the other queries, because the ticket was marked
	// active above.
	EXPECT_TRUE(HostManager->HasAttackTicket(Holder, EAttackTicketType::Melee, true));

	// No controller runs on the client: nothing there asks for or holds a ticket.
	EXPECT_EQ(HolderCopy->GetEnemyController(), nullptr);
	EXPECT_EQ(OtherCopy->GetEnemyController(), nullptr);
	EXPECT_TRUE(ClientManager->AttackTicketManager.GetTicketRequests().IsEmpty());
	// Tickets are looked up per attack type and per target, and the target has to be the client's
	// own copy of the host's player.
	EXPECT_EQ(ClientManager->AttackTicketManager.FindTicketSet(static_cast<uint8>(EAttackTicketType::Melee), ClientCopy<APlayerCharacter>(Host)), nullptr);
	EXPECT_FALSE(ClientManager->HasAttackTicket(HolderCopy, EAttackTicketType::Melee, false));
}

TEST_F(FEnemyCoopTest, APreparingPhaseGivesTheClientTheSameWarningAndDodgeWindowAndADroppedOneNone)
{
	AEnemyTestEnemy* Enemy = SpawnHostEnemy(FVector(500.f, 0.f, 200.f));
	// Asked for on each peer's own actor, since each peer's manager keeps its own tick entries and
	// a request on the host does nothing for the copy.
	Enemy->RequestGuaranteedTick();
	AEnemyTestEnemy* Copy = ReplicateToClient<AEnemyTestEnemy>(Enemy);
	ASSERT_NE(Copy, nullptr);
	Copy->RequestGuaranteedTick();

	Enemy->MulticastSetAttackPhase(EAttackPhase::EAP_Preparing, 1.f, -1.f);
	Step();
	ASSERT_EQ(Copy->GetAttackPhase(), EAttackPhase::EAP_Preparing);
	bool bWarned = false;
	// Stops at the first warning flash, or after 70 frames if none comes. The dodge window is
	// checked on every frame on the way: at 0.50 seconds into the phase it must be closed, at 0.60
	// it must be open.
	for (int32 Frame = 0; Frame < 70 && !bWarned; ++Frame)
	{
		Step();
		bWarned = Copy->GetDamageFlashPhase() > 0.f;
		EXPECT_EQ(Copy->IsInDodgeWindow(), Copy->GetTimeInAttackPhase() > 0.55f) << Copy->GetTimeInAttackPhase();
	}
	EXPECT_TRUE(bWarned);
	// The loop ended on the frame the flash began, so this time is when the warning came: late in
	// the phase, well after the dodge window opened at 0.55.
	EXPECT_GT(Copy->GetTimeInAttackPhase(), 0.85f);

	// Both sides go back to not attacking before the link is cut. Otherwise the copy would still
	// be preparing from the first call, and the lost second call could not be told from one that
	// arrived.
	Enemy->MulticastSetAttackPhase(EAttackPhase::EAP_NotAttacking, -1.f, -1.f);
	Step(2);
	// Returning true drops a packet. Only the direction towards the client is cut; what the client
	// sends still reaches the host.
	Link->DropFilter = [](FInProcessNetLink::EDirection Direction, const TArray<uint8>&) { return Direction == FInProcessNetLink::EDirection::ToClient; };
	Enemy->MulticastSetAttackPhase(EAttackPhase::EAP_Preparing, 1.f, -1.f);
	Step(2);
	// The link works again for two more steps, which is when a call that is resent would get
	// through.
	Link->DropFilter = nullptr;
	Step(2);
	// The host runs its own multicast locally, so its phase changes whatever happens on the link.
	EXPECT_EQ(Enemy->GetAttackPhase(), EAttackPhase::EAP_Preparing);
	EXPECT_EQ(Copy->GetAttackPhase(), EAttackPhase::EAP_NotAttacking) << "an unreliable call that is lost is not sent again";
	EXPECT_FALSE(Copy->IsInDodgeWindow());
}

namespace
{
	// The game's own mode on both peers' instances with social managers; the client joins when
	// the test steps.
	class FEnemyJoinTest : public FNetPairTest
	{
	protected:
		// This fixture derives from FNetPairTest directly, so it has to give the map and the mode
		// itself.
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			InOptions.MapName = TEXT("Enemies");
			InOptions.GameModeClass = AEnemyTestCoopGameMode::StaticClass();
			InOptions.ServerGameInstanceClass = UEnemyTestGameInstance::StaticClass();
			InOptions.ClientGameInstanceClass = UEnemyTestGameInstance::StaticClass();
			// Leaves the host alone at first, so a test can spawn an enemy and read its unscaled
			// health before a second player counts.
			InOptions.bJoinInSetUp = false;
		}
	};

	// A level that boots as generated on both peers: enemies wait for the biome's map.
	class FEnemyGeneratedLevelCoopTest : public FEnemyCoopTest
	{
	protected:
		// The base version goes first because it sets MapName too; called last, it would put the
		// ordinary map back.
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			FEnemyCoopTest::ConfigureNetPair(InOptions);
			InOptions.MapName = TEXT("FastBoot_Enemies");
			InOptions.ServerGameInstanceClass = UEnemyTestGameInstance::StaticClass();
			InOptions.ClientGameInstanceClass = UEnemyTestGameInstance::StaticClass();
		}

		// Starts the biome in one world only, so a test can start the two peers at different
		// moments. The map is set before the state changes to Running, so the map is already there
		// when the state change is announced.
		static void RunBiome(UWorld* World)
		{
			UBiomeManager* Biomes = World->GetGameState<ACorvainGameState>()->GetBiomeManager();
			Biomes->SetCurrentBiomeMap(NewObject<ULevelGenMapIngame>(World), nullptr);
			Biomes->SetCurrentBiomeState(EBiomeState::Running);
		}
	};
}

TEST_F(FEnemyJoinTest, AJoiningClientScalesEnemiesOnTheHostOnlyAndLeavingRestoresThem)
{
	AEnemyManager* HostManager = AEnemyManager::Get(ServerWorld);
	ASSERT_NE(HostManager, nullptr);
	// The two factors differ, so health scaled by the damage factor, or the other way round, would
	// show.
	HostManager->MultiplayerHealthScaling = 1.5f;
	HostManager->MultiplayerDamageScaling = 1.25f;
	FActorSpawnParameters Params;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	AEnemyTestEnemy* Enemy = ServerWorld->SpawnActor<AEnemyTestEnemy>(FVector(500.f, 0.f, 200.f), FRotator::ZeroRotator, Params);
	// Taken while the host is alone. This is the baseline for the scaled value after the join and
	// for the restored value after the client leaves.
	const float Health = Enemy->GetHealthComponent()->GetMaxHealth();
	EXPECT_FALSE(Enemy->IsMultiplayerScaled()) << "the host alone";

	ASSERT_TRUE(StepUntil([&] { return IsJoined(); }));
	EXPECT_TRUE(Enemy->IsMultiplayerScaled());
	EXPECT_NEAR(Enemy->GetHealthComponent()->GetMaxHealth(), Health * 1.5f, 1e-3f);
	EXPECT_NEAR(Enemy->GetDamageDealtMultiplier(), 1.25f, 1e-5f);
	AEnemyTestEnemy* Copy = ReplicateToClient<AEnemyTestEnemy>(Enemy);
	ASSERT_NE(Copy, nullptr);
	EXPECT_FALSE(Copy->IsMultiplayerScaled()) << "the client's manager leaves its copies to the host";
	// Shows that the scaling is applied once in total. A base of 100 becomes 150 on the host and
	// must read 150 here; a client that scaled its copy again would show 225.
	EXPECT_NEAR(Copy->GetHealthComponent()->GetMaxHealth(), Health * 1.5f, 1e-3f) << "the host's scaled health arrives";

	// Closes the host's end of the connection, which takes the client out of the game. One step
	// later the same enemy, still alive, must be back at its own values.
	ServerSide()->Close();
	Step();
	EXPECT_FALSE(Enemy->IsMultiplayerScaled());
	EXPECT_NEAR(Enemy->GetHealthComponent()->GetMaxHealth(), Health, 1e-3f);
	EXPECT_NEAR(Enemy->GetDamageDealtMultiplier(), 1.f, 1e-5f);
}

TEST_F(FEnemyGeneratedLevelCoopTest, EnemiesQueueOnBothPeersUntilTheBiomeRunsThere)
{
	AEnemyTestEnemy* Enemy = SpawnHostEnemy(FVector(500.f, 0.f, 200.f));
	AEnemyTestEnemy* Copy = ReplicateToClient<AEnemyTestEnemy>(Enemy);
	ASSERT_NE(Copy, nullptr);
	AEnemyManager* HostManager = AEnemyManager::Get(ServerWorld);
	AEnemyManager* ClientManager = AEnemyManager::Get(ClientWorld);
	ASSERT_NE(ClientManager, nullptr);
	// While it waits, an enemy is in the queue and not among the registered enemies; the next
	// checks hold both halves of that on both peers.
	EXPECT_TRUE(HostManager->GetQueuedEnemies().Contains(Enemy));
	EXPECT_TRUE(ClientManager->GetQueuedEnemies().Contains(Copy));
	EXPECT_TRUE(HostManager->GetEnemies().IsEmpty());
	EXPECT_TRUE(ClientManager->GetEnemies().IsEmpty());

	RunBiome(ServerWorld);
	// No step lies between RunBiome and these checks, so the queue has to be emptied within the
	// state change itself.
	EXPECT_TRUE(HostManager->GetEnemies().Contains(Enemy));
	EXPECT_TRUE(ClientManager->GetQueuedEnemies().Contains(Copy)) << "each peer waits for its own biome";
	RunBiome(ClientWorld);
	EXPECT_TRUE(ClientManager->GetEnemies().Contains(Copy));
	EXPECT_TRUE(ClientManager->GetQueuedEnemies().IsEmpty());
	EXPECT_TRUE(IsTicked(ClientManager, Copy));
}

// The host's death call can reach a client before the replicated life flag: the client's copy
// must read dead in its death handlers, so its registry counts the kill as the host's does.
TEST_F(FEnemyCoopTest, AKillOnTheHostIsAKillOnTheClient)
{
	AEnemyTestEnemy* Enemy = SpawnHostEnemy(FVector(500.f, 0.f, 200.f));
	AEnemyTestEnemy* Copy = ReplicateToClient<AEnemyTestEnemy>(Enemy);
	ASSERT_NE(Copy, nullptr);
	AEnemyManager* ClientManager = AEnemyManager::Get(ClientWorld);
	UEnemyTestRecorder* Killed = NewObject<UEnemyTestRecorder>();
	// Bound on the client's manager and before the kill, so the recorder hears only what the
	// client's registry announces.
	ClientManager->OnEnemyKilled.AddDynamic(Killed, &UEnemyTestRecorder::OnEnemy);
	Step(2);

	// Nothing is killed on the client by hand; whatever happens to the copy comes from the host.
	Enemy->GetHealthComponent()->Die();
	ASSERT_TRUE(StepUntil([&] { return !ClientManager->GetEnemies().Contains(Copy); }));
	// The whole list is compared: one entry, and that entry the client's copy. An announcement
	// made twice, or one naming another enemy, fails.
	EXPECT_EQ(Killed->Enemies, TArray<AEnemyBase*>({Copy}));
	EXPECT_FALSE(Copy->GetHealthComponent()->IsAlive());
}

// The host's enemy chases the client's player: the client sees the target and hears the
// aggression change, and one touch costs that player its damage once on both peers, however
// many of them see the touch.
TEST_F(FEnemyCoopTest, TheHostsEnemyChasesTheClientsPlayerAndOneTouchCostsItOnce)
{
	// The client's player exists twice. Guest is the host's actor for it, reached through the
	// host's controller for that connection; GuestHere further down is the client's own pawn. Each
	// is used only with the enemy of its own world.
	APlayerCharacter* Guest = Cast<APlayerCharacter>(ServerSidePC()->GetPawn());
	ASSERT_NE(Guest, nullptr);
	// A known start makes the final sum easy to read: from 100, one touch of 5 leaves 95 and two
	// would leave 90.
	Guest->GetHealthComponent()->MaximumMaxHealth = 100.f;
	Guest->GetHealthComponent()->ResetMaxHealth(100.f);
	AEnemyTestEnemy* Enemy = SpawnHostEnemy(FVector(500.f, 0.f, 200.f));
	// The settings are written through reflection by property name. FindPropertyByName gives null
	// for a name that does not exist, so renaming either property stops the test at the assertion
	// below.
	const FProperty* Touch = AEnemyBase::StaticClass()->FindPropertyByName(TEXT("TouchDamageSettings"));
	const FProperty* Damage = AEnemyBase::StaticClass()->FindPropertyByName(TEXT("PlayerCollisionDamage"));
	ASSERT_TRUE(Touch != nullptr && Damage != nullptr);
	Touch->ImportText_InContainer(TEXT("(bAllowTouchDamage=True)"), Enemy, Enemy, 0);
	Damage->ImportText_InContainer(TEXT("5"), Enemy, Enemy, 0);
	AEnemyTestEnemy* Copy = ReplicateToClient<AEnemyTestEnemy>(Enemy);
	ASSERT_NE(Copy, nullptr);
	// Content gives both peers' enemies the same settings.
	Touch->ImportText_InContainer(TEXT("(bAllowTouchDamage=True)"), Copy, Copy, 0);
	Damage->ImportText_InContainer(TEXT("5"), Copy, Copy, 0);
	APlayerCharacter* GuestHere = Cast<APlayerCharacter>(ClientPC()->GetPawn());
	ASSERT_NE(GuestHere, nullptr);
	// Set on the copy only, because the test reads which sounds the copy posted.
	Copy->SpottedPlayerSfx = SoundNamed(TEXT("Spotted"));
	Step(2);

	AEnemyControllerBase* Controller = Enemy->GetEnemyController();
	ASSERT_NE(Controller, nullptr);
	ForceTarget(*Controller, Guest);
	// The controller is ticked by hand so that it takes up the forced target and enters combat at
	// once; the next line insists on it before anything is expected of the client.
	Controller->Tick(DeltaSeconds);
	ASSERT_TRUE(Controller->IsInCombat());
	ASSERT_TRUE(StepUntil([&] { return Copy->GetCurrentTarget() == GuestHere; })) << "the client sees whom the host's enemy chases";
	// Either combat state will do, since this test does not arrange for an attack ticket.
	EXPECT_TRUE(Copy->GetAggressionState() == EAggressionState::EAS_InCombat || Copy->GetAggressionState() == EAggressionState::EAS_InCombat_NoTicket);
	EXPECT_TRUE(Posted(Copy).Contains(TEXT("Spotted"))) << "and hears it turn on them";

	// The same touch seen by the host's enemy and by the client's copy, with no invulnerability
	// after a hit to hide a second one.
	PlayerWideTweakables::DamageInvulnerabilityTime.GetMutable() = 0.f;
	FHitResult Hit;
	Hit.bBlockingHit = true;
	Hit.ImpactPoint = Guest->GetActorLocation();
	Hit.ImpactNormal = FVector(-1.f, 0.f, 0.f);
	Enemy->NotifyHit(nullptr, Guest, nullptr, true, Hit.ImpactPoint, Hit.ImpactNormal, FVector::ZeroVector, Hit);
	Copy->NotifyHit(nullptr, GuestHere, nullptr, true, Hit.ImpactPoint, Hit.ImpactNormal, FVector::ZeroVector, Hit);
	ASSERT_TRUE(StepUntil([&] { return Guest->GetHealthComponent()->GetHealth() < 100.f; })) << "the touch reached the host through the client";
	// The wait above ends at the first loss of health. These extra steps give a second damage
	// call, still on its way from the other peer, time to land and spoil the 95.
	Step(10);
	EXPECT_FLOAT_EQ(Guest->GetHealthComponent()->GetHealth(), 95.f);
	EXPECT_FLOAT_EQ(GuestHere->GetHealthComponent()->GetHealth(), 95.f);
	// The invulnerability time is a registry value and outlives this test's worlds, so it is put
	// back for the tests that follow. The call resets all tweakables, not just that one.
	FZRNTweakableRegistry::Get().ResetAllToDefaults();
}

namespace
{
	// The pair with the game's instances, whose save games keep the players' flags.
	class FEnemyCoopEliteTest : public FEnemyCoopTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			FEnemyCoopTest::ConfigureNetPair(InOptions);
			InOptions.ServerGameInstanceClass = UEnemyTestGameInstance::StaticClass();
			InOptions.ClientGameInstanceClass = UEnemyTestGameInstance::StaticClass();
		}

		// The elite flag has to be set between the deferred spawn and FinishSpawning, because the
		// enemy sets itself up as elite or common while it finishes. The spawn is given no
		// transform; the place comes with FinishSpawning. Passing false gives a common enemy made
		// in exactly the same way.
		AEnemyTestEnemy* SpawnElite(bool bElite = true)
		{
			FActorSpawnParameters Params;
			Params.bDeferConstruction = true;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			AEnemyTestEnemy* Elite = Cast<AEnemyTestEnemy>(ServerWorld->SpawnActor(AEnemyTestEnemy::StaticClass(), static_cast<const FTransform*>(nullptr), Params));
			Elite->bElite = bElite;
			Elite->FinishSpawning(FTransform(FVector(500.f, 0.f, 200.f)));
			return Elite;
		}

		// Sends a hit through the game's own damage path on the host. Player is who gets the
		// credit and may be null, while Source is the thing that did the damage; keeping them
		// apart lets a case pair a player with a grenade or with someone else's gun.
		static void Hit(AEnemyBase* Enemy, APlayerCharacter* Player, AActor* Source, float Damage)
		{
			FCorvainDamageEvent Event;
			Event.Descriptor.Damage = Damage;
			Event.Descriptor.DamageTarget = static_cast<uint8>(EDamageTarget::Enemy);
			Event.DamageInstigatorActor = Player;
			Event.DamageSource = Source;
			UCorvainDamageUtil::ApplyCorvainPointDamage(Enemy, Event, FHitResult());
		}
	};
}

// Both players, each with the gun it had when the elite appeared (of one kind), hit it and one
// kills it: the flag. A player who never hit it, a grenade, or a change of gun spoils it; an
// adrenaline weapon's hits count for nothing either way.
TEST_F(FEnemyCoopEliteTest, AnEliteKilledByBothPlayersWithTheirFirstGunsGrantsTheCoopFlag)
{
	APlayerCharacter* Host = HostPC()->GetPawn<APlayerCharacter>();
	APlayerCharacter* Guest = Cast<APlayerCharacter>(ServerSidePC()->GetPawn());
	ASSERT_TRUE(Host != nullptr && Guest != nullptr);
	// The guns are of one class, as the flag requires. They are still separate actors, so a case
	// can tell whose gun was used.
	APlayerGun* HostGun = ServerWorld->SpawnActor<AEnemyTestPlayerGun>();
	APlayerGun* GuestGun = ServerWorld->SpawnActor<AEnemyTestPlayerGun>();
	APlayerGun* Adrenaline = ServerWorld->SpawnActor<AEnemyTestPlayerGun>();
	Adrenaline->bIsAdrenalineWeapon = true;
	AActor* Grenade = ServerWorld->SpawnActor<AActor>();
	// Both guns must be in hand before an elite is spawned, since the elite goes by what the
	// players held when it appeared.
	Host->CurrentGun = HostGun;
	Guest->CurrentGun = GuestGun;
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(ServerWorld);
	ASSERT_NE(SaveGame, nullptr);
	// The flag's name ends in the gun's class name, so each kind of gun has a flag of its own.
	const FName Flag(*(TEXT("CoopElite") + HostGun->GetClass()->GetName()));
	// Hits are dealt in order and the last one is the kill, so the order within a case matters.
	struct FCase
	{
		const TCHAR* Name;
		TArray<TPair<APlayerCharacter*, AActor*>> Hits;
		bool bChangeGun;
		bool bFlag;
	};
	// The grenade case spoils the flag although both players also hit with their own guns. The
	// case with the other player's gun uses a gun of the right class and still fails, so the gun
	// itself has to match and not only its kind.
	const FCase Cases[] = {
		{TEXT("both with their guns"), {{Host, HostGun}, {Guest, GuestGun}}, false, true},
		{TEXT("the client never hit it"), {{Host, HostGun}, {Host, HostGun}}, false, false},
		{TEXT("a grenade"), {{Host, Grenade}, {Guest, GuestGun}, {Host, HostGun}}, false, false},
		{TEXT("the other player's gun"), {{Host, GuestGun}, {Guest, GuestGun}}, false, false},
		{TEXT("an adrenaline weapon between"), {{Host, HostGun}, {Guest, Adrenaline}, {Guest, GuestGun}}, false, true},
		{TEXT("a change of gun"), {{Host, HostGun}, {Guest, GuestGun}}, true, false},
	};
	for (const FCase& Case : Cases)
	{
		// The cases share one save game, so a flag granted by an earlier case would otherwise
		// carry over into the next.
		SaveGame->ClearFlag(Flag);
		AEnemyTestEnemy* Elite = SpawnElite();
		ASSERT_TRUE(Elite->IsCoopSameWeaponKillOpen()) << TCHAR_TO_UTF8(Case.Name);
		if (Case.bChangeGun)
		{
			// Only the announcement is made: old and new gun are the same and CurrentGun stays as
			// it was. Hearing of a change is enough to spoil the flag, even when both later hits
			// come from the first guns.
			Guest->OnMainWeaponChanged.Broadcast(GuestGun, GuestGun);
		}
		for (int32 Index = 0; Index < Case.Hits.Num(); ++Index)
		{
			const bool bLast = Index == Case.Hits.Num() - 1;
			// Every hit but the last is too small to kill. With three hits the damages are 0.01,
			// 0.01 and 1000000, so the elite is alive for each player's hit and surely dead after
			// the last.
			Hit(Elite, Case.Hits[Index].Key, Case.Hits[Index].Value, bLast ? 1e6f : 0.01f);
		}
		ASSERT_FALSE(Elite->GetHealthComponent()->IsAlive()) << TCHAR_TO_UTF8(Case.Name);
		EXPECT_EQ(SaveGame->GetFlag(Flag), Case.bFlag) << TCHAR_TO_UTF8(Case.Name);
	}
}

// An elite a player kills counts one "EliteKill" in the host's statistics of its kind; an elite no
// player killed, or a common enemy, counts none.
TEST_F(FEnemyCoopEliteTest, AnEliteKilledByAPlayerCountsAnEliteKillOfItsKind)
{
	APlayerCharacter* Host = HostPC()->GetPawn<APlayerCharacter>();
	ASSERT_NE(Host, nullptr);
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(ServerWorld);
	ASSERT_NE(SaveGame, nullptr);
	struct FCase
	{
		const TCHAR* Name;
		bool bElite;
		bool bByPlayer;
		int32 Added;
	};
	// The second elite at the end shows that the statistic is added to and not merely set to one.
	const FCase Cases[] = {
		{TEXT("an elite killed by a player"), true, true, 1},
		{TEXT("an elite killed by nobody's hand"), true, false, 0},
		{TEXT("a common enemy killed by a player"), false, true, 0},
		{TEXT("a second elite killed by a player"), true, true, 1},
	};
	int32 Expected = 0;
	for (const FCase& Case : Cases)
	{
		AEnemyTestEnemy* Enemy = SpawnElite(Case.bElite);
		const FName Kind = UCorvainGameplayStatics::GetThingStatsName(Enemy);
		// The hit by nobody still has the host's gun as its source. Without an instigating player
		// the kill must not count, so the weapon alone earns no credit.
		Hit(Enemy, Case.bByPlayer ? Host : nullptr, Host->CurrentGun, 1e6f);
		ASSERT_FALSE(Enemy->GetHealthComponent()->IsAlive()) << TCHAR_TO_UTF8(Case.Name);
		// The statistic is never cleared between cases, so a running total is compared: 1, 1, 1,
		// then 2. This works because SpawnElite makes the same class each time.
		Expected += Case.Added;
		EXPECT_EQ(FMath::Max(SaveGame->GetThingStatCount(Kind, AEnemyBase::EliteKillStatName), 0), Expected) << TCHAR_TO_UTF8(Case.Name);
	}
}

// A boss marks both players' fight as it begins play; its death sets "CoopBoss" and its class
// name only when neither player went down meanwhile (the player side clears its mark).
TEST_F(FEnemyCoopEliteTest, ABossKilledWithNeitherPlayerDownGrantsTheCoopBossFlag)
{
	// Both entries are the host's actors, because the marks and the save game checked here are the
	// host's.
	APlayerCharacter* Players[] = {HostPC()->GetPawn<APlayerCharacter>(), Cast<APlayerCharacter>(ServerSidePC()->GetPawn())};
	UPlayerMpDowningComponent* Downing[2] = {};
	for (int32 Index = 0; Index < 2; ++Index)
	{
		ASSERT_NE(Players[Index], nullptr);
		Downing[Index] = Players[Index]->FindComponentByClass<UPlayerMpDowningComponent>();
		// A pawn without the component is given one, so the test does not depend on how the pawn
		// was set up. It must be there before the boss spawns, or there would be nothing to mark.
		if (Downing[Index] == nullptr)
		{
			Downing[Index] = NewObject<UPlayerMpDowningComponent>(Players[Index]);
			Downing[Index]->RegisterComponent();
		}
	}
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(ServerWorld);
	ASSERT_NE(SaveGame, nullptr);
	const FName Flag(*(TEXT("CoopBoss") + AEnemyTestBoss::StaticClass()->GetName()));
	for (const bool bOneWentDown : {true, false})
	{
		SaveGame->ClearFlag(Flag);
		// The marks from the previous pass are wiped, so the assertion after the spawn proves that
		// this boss set them.
		Downing[0]->bBossFight = Downing[1]->bBossFight = false;
		FActorSpawnParameters Params;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		AEnemyTestBoss* Boss = ServerWorld->SpawnActor<AEnemyTestBoss>(FVector(500.f, 0.f, 200.f), FRotator::ZeroRotator, Params);
		ASSERT_TRUE(Downing[0]->bBossFight && Downing[1]->bBossFight) << "both marked as the boss begins play";
		// Stands in for the second player going down. In the first pass the mark is cleared and
		// the kill must leave the flag unset; in the second it stays and the flag must be set.
		Downing[1]->bBossFight = !bOneWentDown;
		Boss->GetHealthComponent()->Die();
		EXPECT_EQ(SaveGame->GetFlag(Flag), !bOneWentDown) << bOneWentDown;
	}
}

// The client's copy is made and initialised before the host's first state arrives: the elite flag
// comes with that state, and with it the elite's look; the health stays the host's.
TEST_F(FEnemyCoopEliteTest, AnElitesCopyArrivesLookingElite)
{
	FActorSpawnParameters Params;
	Params.bDeferConstruction = true;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	// Like SpawnElite, but with a class whose elite look can be measured by its scale, and with a
	// place of its own for each enemy.
	auto Spawn = [&](bool bElite, const FVector& Location) {
		AEnemyTestEnemy* Made = Cast<AEnemyTestEnemy>(ServerWorld->SpawnActor(AEnemyTestEliteLookEnemy::StaticClass(), static_cast<const FTransform*>(nullptr), Params));
		Made->bElite = bElite;
		Made->FinishSpawning(FTransform(Location));
		return Made;
	};
	AEnemyTestEnemy* Elite = Spawn(true, FVector(500.f, 0.f, 200.f));
	// A common enemy of the same class serves as the control: its copy must keep a scale of 1.
	AEnemyTestEnemy* Plain = Spawn(false, FVector(800.f, 0.f, 200.f));
	// Steps only until the copy exists, so that its health is read as it first arrives. The same
	// values are checked again after more steps, which would reveal a bonus added later.
	StepUntil([&] { return FindClientCopy(Elite) != nullptr; });
	AEnemyTestEnemy* Arrived = ClientCopy<AEnemyTestEnemy>(Elite);
	ASSERT_NE(Arrived, nullptr);
	EXPECT_FLOAT_EQ(Arrived->GetHealthComponent()->GetHealth(), Elite->GetHealthComponent()->GetHealth()) << "on arrival";
	EXPECT_FLOAT_EQ(Arrived->GetHealthComponent()->GetMaxHealth(), Elite->GetHealthComponent()->GetMaxHealth()) << "on arrival";
	AEnemyTestEnemy* EliteCopy = ReplicateToClient<AEnemyTestEnemy>(Elite);
	AEnemyTestEnemy* PlainCopy = ReplicateToClient<AEnemyTestEnemy>(Plain);
	ASSERT_TRUE(EliteCopy != nullptr && PlainCopy != nullptr);
	EXPECT_TRUE(EliteCopy->IsElite());
	EXPECT_FALSE(PlainCopy->IsElite());
	EXPECT_NEAR(Elite->GetActorScale3D().X, 1.5f, 1e-4f);
	// The elite look multiplies the scale by 1.5, so a copy that applied it twice would stand at
	// 2.25.
	EXPECT_NEAR(EliteCopy->GetActorScale3D().X, 1.5f, 1e-4f) << "the look once, on the copy too";
	EXPECT_NEAR(PlainCopy->GetActorScale3D().X, 1.f, 1e-4f);
	Step(2);
	EXPECT_FLOAT_EQ(EliteCopy->GetHealthComponent()->GetMaxHealth(), Elite->GetHealthComponent()->GetMaxHealth()) << "the host's health, not a second elite bonus";
	EXPECT_FLOAT_EQ(EliteCopy->GetHealthComponent()->GetHealth(), Elite->GetHealthComponent()->GetHealth());
}

TEST_F(FEnemyCoopTest, APortalCountsDownOnBothButOnlyTheHostSpawnsAndBothLoseTheCorpse)
{
	FActorSpawnParameters Params;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	AEnemyTestPortal* Portal = ServerWorld->SpawnActor<AEnemyTestPortal>(FVector(500.f, 0.f, 200.f), FRotator::ZeroRotator, Params);
	AEnemyTestPortal* PortalCopy = ReplicateToClient<AEnemyTestPortal>(Portal);
	ASSERT_NE(PortalCopy, nullptr);
	EXPECT_GT(PortalCopy->GetTimeLeftUntilMaterialize(), 0.f) << "the client runs the countdown's visuals";
	// Below the full two seconds, so the copy's countdown is running and not just set to its
	// start.
	EXPECT_LT(PortalCopy->GetTimeLeftUntilMaterialize(), 2.f);

	AEnemyBase* Enemy = nullptr;
	// The condition also stores what it finds: Enemy stays null while the host's registry is empty
	// and becomes its first entry once the portal has spawned something.
	StepUntil([&] { return (Enemy = AEnemyManager::Get(ServerWorld)->GetEnemies().IsEmpty() ? nullptr : AEnemyManager::Get(ServerWorld)->GetEnemies()[0]) != nullptr; }, 200);
	ASSERT_NE(Enemy, nullptr);
	EXPECT_TRUE(Enemy->IsElite());
	AEnemyBase* Copy = ReplicateToClient<AEnemyBase>(Enemy);
	ASSERT_NE(Copy, nullptr);
	EXPECT_TRUE(Copy->IsElite()) << "the copy of the portal's elite is elite";
	// Gives the client's copy time to reach the end of its own countdown, so the checks below see
	// what it does at zero and not merely that it has not got there yet.
	Step(30);
	EXPECT_TRUE(PortalCopy->GetTimeLeftUntilMaterialize() == 0.f && !PortalCopy->HasMaterialized()) << "the client's copy spawns nothing";
	// Had the client's portal spawned an enemy too, the registry would hold two.
	EXPECT_EQ(AEnemyManager::Get(ClientWorld)->GetEnemies().Num(), 1) << "only the host's enemy, as its copy";
	StepUntil([&] { return !IsValid(PortalCopy); }, 120);
	EXPECT_FALSE(IsValid(PortalCopy)) << "the host's portal went, and with it the client's";

	Enemy->GetHealthComponent()->Die();
	StepUntil([&] { return !IsValid(Copy); }, 600);
	EXPECT_FALSE(IsValid(Enemy)) << "the corpse goes on the host";
	EXPECT_FALSE(IsValid(Copy)) << "and on the client";
}

// A flyer whose movement the engine does not replicate: the client takes the host's limits, and
// snaps to the host's place only when it is the snap distance or more away.
TEST_F(FEnemyCoopTest, AFlyersSyncedValuesReachTheClientWhichSnapsFrom300UnitsOff)
{
	AEnemyTestEnemy* Enemy = SpawnHostEnemy(FVector(500.f, 0.f, 1200.f));
	// Switched off here and on the copy below, so that the flying component's synced values are
	// the only thing that can move the copy to the host's place.
	Enemy->SetReplicateMovement(false);
	UCorvainFlyingMovementComponent* HostFlying = Enemy->GetFlyingMovementComponent();
	HostFlying->SetMovementMode(MOVE_Flying);
	HostFlying->SetMovementParameterValue(EFlyingMovementParameter::MaxSpeedXY, 650.f);
	AEnemyTestEnemy* Copy = ReplicateToClient<AEnemyTestEnemy>(Enemy);
	ASSERT_NE(Copy, nullptr);
	Copy->SetReplicateMovement(false);
	UCorvainFlyingMovementComponent* ClientFlying = Copy->GetFlyingMovementComponent();
	// The array may still be empty on the client, so the index is tested before the value is read.
	// The test expects the horizontal speed limit in slot 4.
	ASSERT_TRUE(StepUntil([&] { return ClientFlying->SyncedMovementValues.IsValidIndex(4) && ClientFlying->SyncedMovementValues[4] == 650.f; }));
	EXPECT_EQ(ClientFlying->GetMovementParameterValue(EFlyingMovementParameter::MaxSpeedXY), 650.f);

	struct FCase
	{
		float Offset;
		bool bSnaps;
	};
	// One unit on either side of the 300 in the test's name: from 301 the copy must end within one
	// unit of the host's place, from 299 it must stay off it.
	const FCase Cases[] = {{301.f, true}, {299.f, false}};
	for (const FCase& Case : Cases)
	{
		// The host moves on; the client's copy is put off the new place before it hears of it.
		const FVector HostPlace = Enemy->GetActorLocation() + FVector(0.f, 50.f, 0.f);
		Enemy->SetActorLocation(HostPlace);
		// The offset is taken from the host's new place and not from its old one, because that is
		// the distance the client will measure when the new location arrives. Moving the copy
		// after the next step would be too late.
		Copy->SetActorLocation(HostPlace + FVector(Case.Offset, 0.f, 0.f));
		ASSERT_TRUE(StepUntil([&] { return ClientFlying->SyncedLocation.Equals(HostPlace, 0.1f); })) << Case.Offset;
		// Measured as soon as the synced location has arrived, so that a slower correction has no
		// time to close the gap and look like a snap.
		const float Off = FVector::Dist(Copy->GetActorLocation(), HostPlace);
		EXPECT_EQ(Off < 1.f, Case.bSnaps) << Case.Offset << " ended " << Off << " off";
	}
}

// A grunt walking by root motion on the host reaches the client by the engine's movement
// replication: no prediction of its root motion there.
TEST_F(FEnemyCoopTest, ARootMotionGruntWalkingOnTheHostIsWhereTheClientSeesIt)
{
	FActorSpawnParameters Params;
	Params.bDeferConstruction = true;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	// Deferred so that the animation instance class and the locomotion collection are in place
	// before the enemy finishes spawning.
	AEnemyTestEnemy* Enemy = ServerWorld->SpawnActor<AEnemyTestEnemy>(Params);
	Enemy->GetMesh()->SetAnimInstanceClass(UScriptedCharacterAnimInstance::StaticClass());
	ULocomotionAnimCollection* Collection = NewObject<ULocomotionAnimCollection>(Enemy);
	FLocomotionAnim& Walk = Collection->LocomotionAnimations.AddDefaulted_GetRef();
	Walk.AnimSequence = Walk.Data.AnimSequence = NewObject<UAnimSequence>(Collection);
	// One second long with 200 units of forward root motion between its two keys, so the clip
	// moves at 200 units a second. That equals the velocity recorded for it and the velocity the
	// test asks for, so the clip fits the request as it is.
	Walk.AnimSequence->SequenceLength = 1.f;
	Walk.AnimSequence->bEnableRootMotion = true;
	Walk.AnimSequence->SetRootMotionKeys({FRootMotionKey{0.f, FVector::ZeroVector, 0.f}, FRootMotionKey{1.f, FVector(200.f, 0.f, 0.f), 0.f}});
	Walk.Data.AnimType = ELocomotionAnimType::Loop;
	Walk.Data.AnimMovementType = ELocomotionAnimMovementType::Movement;
	Walk.Data.AverageInfo.AnimInfo.Velocity = FVector(200.f, 0.f, 0.f);
	Enemy->GetRootMotionMovementComponent()->LocomotionAnimCollection = Collection;
	Enemy->FinishSpawning(FTransform(FVector(500.f, 0.f, 600.f)));
	// The enemy hangs in the air at a height of 600; flying keeps gravity from pulling it down and
	// mixing a fall into the distance that is compared.
	Enemy->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
	Enemy->SetTargetLocomotionVelocity(FVector(200.f, 0.f, 0.f));
	AEnemyTestEnemy* Copy = ReplicateToClient<AEnemyTestEnemy>(Enemy);
	ASSERT_NE(Copy, nullptr);
	const FVector Start = Enemy->GetActorLocation();
	for (int32 Frame = 0; Frame < 60; ++Frame)
	{
		Enemy->SetTargetLocomotionVelocity(FVector(200.f, 0.f, 0.f));
		Step();
	}
	// A low bar on purpose: 50 units are a quarter of a second of this walk. It only makes sure
	// that the host moved, since two peers standing still would agree as well.
	EXPECT_GT(Enemy->GetActorLocation().X - Start.X, 50.f) << "the host's grunt walks";
	// What the client has heard of by now: the last replicated place, a frame or two behind.
	Step(3);
	EXPECT_LT(FVector::Dist(Copy->GetActorLocation(), Enemy->GetActorLocation()), 5.f);
}

// A flyer's movement request as a hostile or broken host could send it: a request the client
// knows is taken, the count past the last one and a value the enum does not define keep what
// the client had, and the connection stays.
TEST_F(FEnemyCoopTest, AClientTakesOnlyAFlyersMovementRequestsItKnows)
{
	AEnemyTestEnemy* Enemy = SpawnHostEnemy(FVector(500.f, 0.f, 1200.f));
	AEnemyTestEnemy* Copy = ReplicateToClient<AEnemyTestEnemy>(Enemy);
	ASSERT_NE(Copy, nullptr);
	UCorvainFlyingMovementComponent* HostFlying = Enemy->GetFlyingMovementComponent();
	const UCorvainFlyingMovementComponent* ClientFlying = Copy->GetFlyingMovementComponent();
	// The component is addressed by its actor's net id plus an id of its own within that actor.
	// The assertion makes sure it has one, as the state block below is sent under it.
	const FNetObjectRef Ref = Link->GetServerDriver()->GetGuidCache().FindRef(HostFlying);
	ASSERT_NE(Ref.SubId, 0);
	const UClass* Class = UCorvainFlyingMovementComponent::StaticClass();
	// The index is looked up by property name, so the packet still names the right property when
	// others are added to the class.
	const uint16 RepIndex = static_cast<uint16>(UE::Net::GetRepIndex(Class, Class->FindPropertyByName(TEXT("CurrentRequest"))));

	struct FCase
	{
		uint8 Sent;
		EFlyingMovementRequest Expected;
	};
	// The order matters, because each case starts from what the one before left. The first sets
	// MoveTowardsLocation, the two unknown values must keep it, and the last shows that a known
	// request is still taken after the refused ones.
	const FCase Cases[] = {
		{static_cast<uint8>(EFlyingMovementRequest::MoveTowardsLocation), EFlyingMovementRequest::MoveTowardsLocation},
		{static_cast<uint8>(EFlyingMovementRequest::MaxValue), EFlyingMovementRequest::MoveTowardsLocation},
		{200, EFlyingMovementRequest::MoveTowardsLocation},
		{static_cast<uint8>(EFlyingMovementRequest::ForceVelocity), EFlyingMovementRequest::ForceVelocity},
	};
	for (const FCase& Case : Cases)
	{
		// Builds an actor update by hand, in the order the client reads it: net id, role, then a
		// state block with one object and one property. Going round the host's component allows
		// bytes that its enum property would not normally hold.
		FNetPacketWriter Writer;
		Writer.WriteUInt32(Ref.NetId);
		Writer.WriteByte(static_cast<uint8>(ROLE_SimulatedProxy));
		FRepObjectState State;
		State.SubId = Ref.SubId;
		State.Properties.Add(FRepPropertyBytes{RepIndex, TArray<uint8>{Case.Sent}});
		UE::Net::WriteStateBlock(Writer, TArray<FRepObjectState>{State});
		SendToClient(ENetMessageKind::ActorUpdate, MoveTemp(Writer.Bytes));
		Step(3);
		// The byte is cast to an integer so that a failure prints a number and not a character.
		EXPECT_EQ(ClientFlying->GetCurrentRequest(), Case.Expected) << int32(Case.Sent);
		// A refused value must cost only that value: had the client dropped the connection, the
		// cases after it could not arrive.
		EXPECT_FALSE(ClientSide()->IsClosed()) << int32(Case.Sent);
	}
}
