/*
 * Exercises the enemy manager's bookkeeping: when enemies are registered or queued, how removal
 * and death are announced, how a second player scales health and damage, and the smaller services
 * such as kill combos, cooldowns, identifiers and speed modifiers. The fixture's map decides the
 * registration path: in the generated level enemies wait in a queue until the biome runs, in the
 * hand-made one they join as they spawn. Recorder objects bound to the manager's delegates count
 * the announcements, so a test can tell one event from a repeated one. Time passes only through
 * Step, where 60 steps make one second.
 */
#include "EnemyWorldTest.h"

#include "CorvainGameState.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Characters/CorvainMovementComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/Social/CorvainSocialManager.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"

namespace
{
	using FEnemyManagerTest = FEnemyWorldTest;

	// A level that boots as generated: enemies wait until the biome's map exists.
	class FGeneratedLevelEnemyManagerTest : public FEnemyWorldTest
	{
	protected:
		virtual const TCHAR* MapName() const override { return TEXT("FastBoot_Enemies"); }
	};
}

// Covers the queue from filling to release. Of 200 spawned enemies one is added a second time and
// another destroyed while waiting, so 200 stay queued and 199 join.
TEST_F(FGeneratedLevelEnemyManagerTest, EnemiesBeforeTheBiomeMapQueueOnceAndJoinWhenTheBiomeRuns)
{
	AEnemyManager* EnemyManager = Manager();
	ASSERT_NE(EnemyManager, nullptr);
	UEnemyTestRecorder* Recorder = NewObject<UEnemyTestRecorder>();
	EnemyManager->OnEnemyAdded.AddDynamic(Recorder, &UEnemyTestRecorder::OnEnemy);
	TArray<AEnemyTestEnemy*> Enemies;
	for (int32 Index = 0; Index < 200; ++Index)
	{
		Enemies.Add(SpawnEnemy(FVector(50.f * Index, 0.f, 0.f)));
	}
	// This enemy queued itself when it spawned, so a second entry would make the count 201.
	EnemyManager->AddEnemy(Enemies[7]);
	EXPECT_EQ(EnemyManager->GetQueuedEnemies().Num(), 200) << "queued once each";
	EXPECT_TRUE(EnemyManager->GetEnemies().IsEmpty());
	EXPECT_TRUE(Recorder->Enemies.IsEmpty());
	// Destroyed while still queued. Its entry stays, as the count of 200 below shows, and is
	// dropped only when the queue is released.
	Enemies[3]->Destroy();

	UBiomeManager* Biomes = GameState()->GetBiomeManager();
	Biomes->SetCurrentBiomeState(EBiomeState::Booting);
	EXPECT_EQ(EnemyManager->GetQueuedEnemies().Num(), 200) << "only Running releases the queue";
	// The map is set before the state turns to Running, because that change releases the queue and
	// the enemies need the map to exist by then.
	Biomes->SetCurrentBiomeMap(NewObject<ULevelGenMapIngame>(World), nullptr);
	Biomes->SetCurrentBiomeState(EBiomeState::Running);
	EXPECT_TRUE(EnemyManager->GetQueuedEnemies().IsEmpty());
	EXPECT_EQ(EnemyManager->GetEnemies().Num(), 199);
	// One announcement for each enemy that joined, and none for the destroyed one.
	EXPECT_EQ(Recorder->Enemies.Num(), 199);
	EXPECT_FALSE(EnemyManager->GetEnemies().Contains(Enemies[3]));
	EXPECT_EQ(EnemyManager->GetEnemyTickManager().GetEntries().Num(), 199);

	// Later enemies join at once.
	AEnemyTestEnemy* Late = SpawnEnemy();
	EXPECT_TRUE(EnemyManager->GetEnemies().Contains(Late));
}

TEST_F(FEnemyManagerTest, EnemiesJoinAtOnceInAHandMadeLevelAndLeaveWithOneKillAnnouncementWhenDead)
{
	AEnemyManager* EnemyManager = Manager();
	UEnemyTestRecorder* Killed = NewObject<UEnemyTestRecorder>();
	EnemyManager->OnEnemyKilled.AddDynamic(Killed, &UEnemyTestRecorder::OnEnemy);
	AEnemyTestEnemy* Alive = SpawnEnemy();
	AEnemyTestEnemy* Dead = SpawnEnemy(FVector(0.f, 300.f, 0.f));
	ASSERT_EQ(EnemyManager->GetEnemies().Num(), 2);

	// Removing a living enemy takes it off the list without a kill announcement; whether it is
	// dead decides that, not the removal itself.
	EnemyManager->RemoveEnemy(Alive);
	EXPECT_TRUE(Killed->Enemies.IsEmpty());
	EXPECT_EQ(EnemyManager->GetEnemies().Num(), 1);
	// The enemy's own death removes it, then each further removal announces it again.
	Dead->GetHealthComponent()->Die();
	EXPECT_EQ(Killed->Enemies.Num(), 1);
	EnemyManager->RemoveEnemy(Dead);
	EnemyManager->RemoveEnemy(Dead);
	EXPECT_EQ(Killed->Enemies.Num(), 3) << "a dead enemy is announced on every removal, registered or not";
	EXPECT_TRUE(EnemyManager->GetEnemies().IsEmpty());

	// End of play leaves both registries.
	AEnemyTestEnemy* Gone = SpawnEnemy();
	Gone->Destroy();
	EXPECT_FALSE(EnemyManager->GetEnemies().Contains(Gone));
	// The enemy list is checked right after the destroy, the tick registry only after one step.
	Step();
	// Only the pointer is compared, so the destroyed enemy is not read. A null result means that
	// no entry matched.
	EXPECT_EQ(EnemyManager->GetEnemyTickManager().GetEntries().FindByPredicate([Gone](const FEnemyTickTrackerEntry& Entry) { return Entry.Enemy == Gone; }),
		nullptr);
}

TEST_F(FEnemyManagerTest, TwoPlayersScaleEachEnemyOnceAndLeavingUndoesExactlyThat)
{
	AEnemyManager* EnemyManager = Manager();
	EnemyManager->MultiplayerHealthScaling = 1.5f;
	EnemyManager->MultiplayerDamageScaling = 1.25f;
	// Only the health override is switched on, so this enemy should take 2 for health and still
	// the manager's 1.25 for damage.
	UEnemyTestSettingsAsset* Override = NewObject<UEnemyTestSettingsAsset>();
	Override->MultiplayerScalingSettings.bOverrideDefaultHealthScaling = true;
	Override->MultiplayerScalingSettings.HealthScalingOverride = 2.f;
	AEnemyTestEnemy* Plain = SpawnEnemy();
	AEnemyTestEnemy* Tough = SpawnEnemy(FVector(0.f, 300.f, 0.f), [Override](AEnemyTestEnemy* New) { New->SetSettingsDataAsset(Override); });
	// Taken while there is one player; these are the values that both the scaling and its undoing
	// are measured against.
	const float PlainHealth = Plain->GetHealthComponent()->GetMaxHealth();
	const float ToughHealth = Tough->GetHealthComponent()->GetMaxHealth();
	UEnemyTestRecorder* Recorder = NewObject<UEnemyTestRecorder>();
	EnemyManager->OnEnemyMultiplayerScalingApplied.AddDynamic(Recorder, &UEnemyTestRecorder::OnSignal);

	UCorvainSocialManager* Social = UCorvainSocialManager::Get(World);
	ASSERT_NE(Social, nullptr);
	APlayerController* Second = AddLocalPlayer(1);
	ASSERT_NE(Second, nullptr);
	// Sent twice for one new player. Scaling on both would give health 1.5 * 1.5 = 2.25 times the
	// base and two signals instead of one.
	Social->OnMultiplayerStatusChanged.Broadcast();
	Social->OnMultiplayerStatusChanged.Broadcast();
	EXPECT_EQ(Recorder->Signals, 1) << "only a real change acts";
	EXPECT_NEAR(Plain->GetHealthComponent()->GetMaxHealth(), PlainHealth * 1.5f, 1e-3f);
	EXPECT_NEAR(Tough->GetHealthComponent()->GetMaxHealth(), ToughHealth * 2.f, 1e-3f);
	EXPECT_NEAR(Plain->GetDamageDealtMultiplier(), 1.25f, 1e-5f);
	EXPECT_NEAR(Tough->GetDamageDealtMultiplier(), 1.25f, 1e-5f) << "no damage override: the default factor";

	// An enemy joining now is scaled as it joins, and only once.
	AEnemyTestEnemy* Joiner = SpawnEnemy(FVector(0.f, 600.f, 0.f));
	// Read after joining, so it already includes the scaling; the explicit call that follows must
	// leave it as it is.
	const float JoinerHealth = Joiner->GetHealthComponent()->GetMaxHealth();
	EnemyManager->ApplyMultiplayerScalingToActor(Joiner);
	EXPECT_NEAR(Joiner->GetHealthComponent()->GetMaxHealth(), JoinerHealth, 1e-3f);

	// The player state is reached through the controller, so it is destroyed first. Both are gone
	// before the broadcast, which makes the manager see a single player again.
	Second->PlayerState->Destroy();
	Second->Destroy();
	Social->OnMultiplayerStatusChanged.Broadcast();
	EXPECT_NEAR(Plain->GetHealthComponent()->GetMaxHealth(), PlainHealth, 1e-3f);
	EXPECT_NEAR(Tough->GetHealthComponent()->GetMaxHealth(), ToughHealth, 1e-3f);
	EXPECT_NEAR(Plain->GetDamageDealtMultiplier(), 1.f, 1e-5f);
	EXPECT_FALSE(Plain->IsMultiplayerScaled());
}

TEST_F(FEnemyManagerTest, KillCombosCooldownsTowerPhasesAndIDs)
{
	AEnemyManager* EnemyManager = Manager();
	// Given with the higher threshold first, so the lookup may not rely on the entries arriving in
	// ascending order.
	EnemyManager->SetKillComboEntries({{10, 3}, {5, 2}});
	// Below the first threshold a combo still yields 1 collectible and points to 5. Reaching a
	// threshold counts, so 5 already gives the second tier, and 9 stays there with 10 as the next.
	// Past the last entry, as with 12, the next count is 0.
	const struct
	{
		int32 Combo;
		int32 KillCount;
		int32 Collectibles;
		int32 Next;
	} Combos[] = {{3, 0, 1, 5}, {5, 5, 2, 10}, {9, 5, 2, 10}, {12, 10, 3, 0}};
	for (const auto& Case : Combos)
	{
		FKillComboContextInfo Info;
		EnemyManager->GetKillComboInfo(Case.Combo, Info);
		EXPECT_EQ(Info.CurrentInfo.KillCount, Case.KillCount) << Case.Combo;
		EXPECT_EQ(Info.CurrentInfo.CollectiblesToSpawn, Case.Collectibles) << Case.Combo;
		EXPECT_EQ(Info.NextKillCount, Case.Next) << Case.Combo;
	}

	// A cooldown of 1 s, then 2 s more on top of what is left: it ends 3 s from now.
	const FGameplayTag Tag;
	// True means that the tag is free: it is the answer before any cooldown was added and again
	// once the time has run out.
	EXPECT_TRUE(EnemyManager->GetGlobalEnemyTagCooldown(Tag));
	EnemyManager->AddGlobalEnemyTagCooldown(Tag, 1.f, false);
	EnemyManager->AddGlobalEnemyTagCooldown(Tag, 2.f, true);
	// 174 steps are 2.9 s, so the cooldown still holds. Had the second call replaced the first, it
	// would have ended at 2 s. The 8 steps that follow bring the total to about 3.03 s.
	Step(174);
	EXPECT_FALSE(EnemyManager->GetGlobalEnemyTagCooldown(Tag));
	Step(8);
	EXPECT_TRUE(EnemyManager->GetGlobalEnemyTagCooldown(Tag));

	EnemyManager->SetTimelessTowerPhaseEnemyTypeAsSpawned(AEnemyTestBoss::StaticClass(), true);
	// A null class must be accepted without disturbing the record made just before it.
	EnemyManager->SetTimelessTowerPhaseEnemyTypeAsSpawned(nullptr, true);
	EXPECT_TRUE(EnemyManager->HasTimelessTowerPhaseEnemySpawnedYet(AEnemyTestBoss::StaticClass()));
	EXPECT_FALSE(EnemyManager->HasTimelessTowerPhaseEnemySpawnedYet(AEnemyTestEnemy::StaticClass()));
	EnemyManager->ClearTimelessTowerPhaseEnemySpawns();
	EXPECT_FALSE(EnemyManager->HasTimelessTowerPhaseEnemySpawnedYet(AEnemyTestBoss::StaticClass()));

	const uint32 First = AEnemyManager::GetNewEnemyID(World);
	// Consecutive values from a call with a world and one without show that both draw on the same
	// counter.
	EXPECT_EQ(AEnemyManager::GetNewEnemyID(nullptr), First + 1) << "process-wide, whatever the context";

	AActor* Threat = World->SpawnActor<AActor>();
	EnemyManager->AddNonEnemyThreatAggroed(Threat);
	EXPECT_TRUE(EnemyManager->IsNonEnemyThreatAggroed());
	Threat->Destroy();
	EXPECT_FALSE(EnemyManager->IsNonEnemyThreatAggroed()) << "a gone threat is dropped";
}

TEST_F(FEnemyManagerTest, TheManagersSpeedModifierReachesEnemiesPresentAndLater)
{
	AEnemyManager* EnemyManager = Manager();
	AEnemyTestEnemy* Early = SpawnEnemy();
	// The modifiers add up: 25 - 75 = -50. One enemy is present for both changes and the other
	// spawns afterwards, yet both must end with the same sum.
	EnemyManager->AddSpeedModifier(25);
	EnemyManager->AddSpeedModifier(-75);
	AEnemyTestEnemy* Late = SpawnEnemy(FVector(0.f, 300.f, 0.f));
	for (AEnemyTestEnemy* Enemy : {Early, Late})
	{
		const UCorvainMovementComponent* Movement = Cast<UCorvainMovementComponent>(Enemy->GetCharacterMovement());
		ASSERT_NE(Movement, nullptr);
		EXPECT_EQ(Movement->SpeedModifier, -50);
	}
}
