// The tower mode's enemy and pickup handlers: deterioration events, the multiplier's gain a kill,
// boss kills a phase and the save game's flags; on test enemies and a boss in an empty room.
// The end of a run leaves nothing bound.
#include "EnemyWorldTest.h"

#include "CorvainSaveGame.h"
#include "Game/Arcade/TimelessTowerManager.h"
#include "Game/Arcade/TimelessTowerPlayMode.h"
#include "CorvainGameplayStatics.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Components/ArtefactCollectible.h"
#include "Game/Player/PlayerCharacter.h"
#include "ZRNGameBlueprintLibrary.h"

#include <gtest/gtest.h>

namespace
{
using EEvent = EDeteriorationEventType;

// Calls the handlers of a play mode directly, without beginning a run, so that each event comes
// from the test alone. An ordinary enemy and a boss serve as the victims.
class FTowerPlayModeTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		Mode = NewObject<UTimelessTowerPlayMode>(World);
		Mode->PlrCharacter = PlaceHost(FVector::ZeroVector);
		// High enough that the kills' gains, 3.04 in all in the gain test, are not cut off by the
		// limit.
		Mode->MaxMultiplier = 100.f;
		// Each event has its own duration, so the pause read back tells which event was raised
		// last.
		Mode->DeteriorationPauseEvents = {{EEvent::CauseDamage, 1.f}, {EEvent::KillEnemy, 2.f}, {EEvent::ItemCollect, 3.f}};
		// Enters room 0 coming from none, which gives the room checks a record to work on.
		Mode->HandlePlayerRoomChanged(nullptr, 0, -1);
		Enemy = SpawnEnemy(FVector(500.f, 0.f, 100.f));
		Boss = SpawnEnemy(FVector(900.f, 0.f, 100.f), nullptr, AEnemyTestBoss::StaticClass());
	}

	bool Flag(const TCHAR* Name) const { return UCorvainSaveGame::Get(World)->GetFlag(Name); }

	UTimelessTowerPlayMode* Mode = nullptr;
	AEnemyTestEnemy* Enemy = nullptr;
	AEnemyTestEnemy* Boss = nullptr;
};
}

// A kill gains the classification's figure (0.01 unlisted) times the adrenaline level, at least 1.
TEST_F(FTowerPlayModeTest, AKillGainsItsClassificationsFigureTimesTheAdrenalineFactor)
{
	struct FCase
	{
		bool bListed;
		int32 Adrenaline;
		float Gain;
	};
	// The level multiplies the figure but counts as at least 1: unlisted at level 0 gives 0.01 *
	// 1, listed at level 2 gives 0.5 * 2 = 1.
	const FCase Cases[] = {{false, 0, 0.01f}, {false, 3, 0.03f}, {true, 0, 0.5f}, {true, 2, 1.f}, {true, 3, 1.5f}};
	for (const FCase& Case : Cases)
	{
		// Emptied for each row, or a listed figure would carry over into an unlisted row placed
		// after it.
		Mode->EnemyClassificationMultipliers.Reset();
		if (Case.bListed)
		{
			// The key is asked of the enemy itself, so the test does not depend on which
			// classification it has.
			Mode->EnemyClassificationMultipliers.Add(AEnemyBase::GetEnemyClassification(Enemy), 0.5f);
		}
		Mode->PlrCharacter->AdrenalineComponent->SetAdrenalineLevel(Case.Adrenaline);
		// The multiplier adds up over the rows, so only the difference shows this kill's gain.
		const float Before = Mode->GetRawMultiplier();
		Mode->HandlePlayerKilledActor(Enemy, FCorvainDamageEvent(), false);
		EXPECT_NEAR(Mode->GetRawMultiplier() - Before, Case.Gain, 1e-5f) << Case.bListed << " " << Case.Adrenaline;
	}
	EXPECT_FLOAT_EQ(Mode->GetPauseDuration(), 2.f) << "a kill's pause";

	// Not an enemy: no event, no gain, no flag.
	UTimelessTowerPlayMode* Fresh = NewObject<UTimelessTowerPlayMode>(World);
	// Player and pause events are supplied, so the victim is the only reason left for nothing to
	// happen.
	Fresh->PlrCharacter = Mode->PlrCharacter;
	Fresh->DeteriorationPauseEvents = Mode->DeteriorationPauseEvents;
	Fresh->HandlePlayerKilledActor(World->SpawnActor<AActor>(), FCorvainDamageEvent(), false);
	Fresh->HandlePlayerKilledActor(nullptr, FCorvainDamageEvent(), false);
	EXPECT_FLOAT_EQ(Fresh->GetRawMultiplier(), 0.f);
	// -1 is the duration of a mode that has not had an event yet.
	EXPECT_FLOAT_EQ(Fresh->GetPauseDuration(), -1.f);

	// Without a player the gain is 0.
	Fresh->PlrCharacter = nullptr;
	Fresh->HandlePlayerKilledActor(Enemy, FCorvainDamageEvent(), false);
	EXPECT_FLOAT_EQ(Fresh->GetRawMultiplier(), 0.f);
}

TEST_F(FTowerPlayModeTest, BossKillsCountOnTheClampedPhaseAndSetTheirFlagsOnce)
{
	struct FCase
	{
		int32 Phase;
		TArray<int32> Expected;
	};
	// The counts carry over from row to row. Phase 7 is clamped to the last slot, 3, and -2 to
	// slot 0, so the third row holds one kill each in slots 0, 1 and 3.
	const FCase Cases[] = {{1, {0, 1, 0, 0}}, {7, {0, 1, 0, 1}}, {-2, {1, 1, 0, 1}}};
	// Phases exist only in the tower's biome; elsewhere the phase is INDEX_NONE, as a later test
	// shows.
	UBiomeManager::Get(World)->SetCurrentBiome(EBiome::TimelessTower);
	for (const FCase& Case : Cases)
	{
		// Set before BiomeStarted and the kill, so that both run with this row's phase.
		UZRNGameBlueprintLibrary::SetGameInstanceCounter(World, TEXT("TTPhaseCount"), Case.Phase);
		Mode->BiomeStarted();
		Mode->HandlePlayerKilledActor(Boss, FCorvainDamageEvent(), false);
		EXPECT_EQ(Mode->GetScoreData().TTBossKillsPerPhase, Case.Expected) << Case.Phase;
	}

	// The room is empty: the boss's death earns what the room's record allows.
	Mode->TimeElapsed = 20.f;
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(World);
	const int32 FlagsBefore = SaveGame->GameState.GameplayFlags.Num();
	Mode->NumEnemiesChanged(Boss);
	EXPECT_TRUE(Flag(TEXT("QuickKill")));
	EXPECT_TRUE(Flag(TEXT("BossSurviver")));
	EXPECT_TRUE(Flag(TEXT("CleanRoomMelee"))) << "no other weapon used in the room";
	EXPECT_FALSE(Flag(TEXT("CleanRoom"))) << "20 s in the room, over the 15 s limit";
	const int32 FlagsAfter = SaveGame->GameState.GameplayFlags.Num();
	// The three are QuickKill, BossSurviver and CleanRoomMelee; CleanRoom was missed on time.
	EXPECT_EQ(FlagsAfter, FlagsBefore + 3);
	Mode->NumEnemiesChanged(Boss);
	EXPECT_EQ(SaveGame->GameState.GameplayFlags.Num(), FlagsAfter) << "a flag set twice is held once";

	// A new room starts a new record: the clock still reads 20, but no time has passed since
	// entering, so CleanRoom can now be earned.
	Mode->HandlePlayerRoomChanged(nullptr, 1, 0);
	Mode->HandlePlayerDamageTaken(Mode->PlrCharacter, FCorvainDamageEvent());
	// The first room set this flag and flags stay set, so it must be cleared for the check below
	// to mean anything.
	SaveGame->ClearFlag(TEXT("BossSurviver"));
	Mode->NumEnemiesChanged(Boss);
	EXPECT_FALSE(Flag(TEXT("BossSurviver"))) << "hit in this room";
	EXPECT_TRUE(Flag(TEXT("CleanRoom"))) << "cleared at once";
}

TEST_F(FTowerPlayModeTest, PickupsCountProficiencyAndExcludedClassesRaiseNoEvent)
{
	ACollectibleBase* Proficiency = World->SpawnActor<AArtefactCollectible>();
	ASSERT_NE(Proficiency, nullptr);
	Proficiency->Tags.Add(TEXT("ProficiencyCollectable"));
	// The player's level of 0 meets this threshold, which makes the pickup count as an extra one.
	Mode->ExtraProficiencyLevelThreshold = 0;
	Mode->HandlePlayerItemCollected(Proficiency, true);
	EXPECT_EQ(Mode->GetScoreData().TTExtraProficiencyCollectionCount, 1) << "level 0 reaches a threshold of 0";
	Mode->PlrCharacter = nullptr;
	Mode->HandlePlayerItemCollected(Proficiency, true);
	EXPECT_EQ(Mode->GetScoreData().TTNormalProficiencyCollectionCount, 1) << "without a player: a regular one";
	EXPECT_FLOAT_EQ(Mode->GetPauseDuration(), 3.f);

	UTimelessTowerPlayMode* Fresh = NewObject<UTimelessTowerPlayMode>(World);
	Fresh->DeteriorationPauseEvents = Mode->DeteriorationPauseEvents;
	// The null entry must be passed over without harm, and the base class must also exclude the
	// artefact, which derives from it.
	Fresh->ItemCollectionDeteriorationExcludeClasses = {nullptr, ACollectibleBase::StaticClass()};
	Fresh->HandlePlayerItemCollected(Proficiency, false);
	EXPECT_FLOAT_EQ(Fresh->GetPauseDuration(), -1.f) << "an excluded class";
	Fresh->HandlePlayerItemCollected(nullptr, false);
	EXPECT_FLOAT_EQ(Fresh->GetPauseDuration(), 3.f) << "a missing item still raises the event";
}

TEST_F(FTowerPlayModeTest, OutsideTheTowerThereIsNoPhaseAndTheScoreIsTheTotal)
{
	UTimelessTowerManager* Manager = NewObject<UTimelessTowerManager>(GameInstance);
	// A valid phase is in the counter, so INDEX_NONE can only come from the biome.
	UZRNGameBlueprintLibrary::SetGameInstanceCounter(World, TEXT("TTPhaseCount"), 2);
	EXPECT_EQ(Manager->GetPhase(), INDEX_NONE) << "not a tower biome";
	Mode->TotalScore = 1234;
	EXPECT_EQ(Mode->GetCurrentScore(), 1234);
}

// The run binds the player's, the rooms' and the enemies' events; its end takes every one away,
// so a boss killed afterwards sets nothing.
TEST_F(FTowerPlayModeTest, AFinishedRunHearsNoKill)
{
	UTimelessTowerPlayMode* Run = NewObject<UTimelessTowerPlayMode>(World);
	Run->BeginPlayMode();
	// The run finds the player by itself; the test needs it to be the same one, whose events are
	// broadcast below.
	ASSERT_EQ(Run->PlrCharacter, Mode->PlrCharacter);
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(World);
	// Mode was never begun, so only Run can react. This shows that the binding worked, without
	// which the silence after the end would prove nothing.
	Manager()->OnEnemyKilled.Broadcast(Boss);
	EXPECT_TRUE(Flag(TEXT("QuickKill"))) << "bound while the run is on";
	// A flag that is already set is not added again, so leftovers would hide a handler that is
	// still bound from the count below.
	SaveGame->ClearFlag(TEXT("QuickKill"));
	SaveGame->ClearFlag(TEXT("BossSurviver"));
	SaveGame->ClearFlag(TEXT("CleanRoom"));
	SaveGame->ClearFlag(TEXT("CleanRoomMelee"));

	Run->EndPlayMode();
	// Counted after the end of the run, so that only the broadcasts below can change the number.
	const int32 Flags = SaveGame->GameState.GameplayFlags.Num();
	// Each broadcast goes through a different source, since one binding left on any of them would
	// be enough to keep the run listening.
	Manager()->OnEnemyKilled.Broadcast(Boss);
	Mode->PlrCharacter->OnActorKilled.Broadcast(Boss, FCorvainDamageEvent(), false);
	Mode->PlrCharacter->AdrenalineComponent->OnAdrenalineReset.Broadcast();
	EXPECT_EQ(SaveGame->GameState.GameplayFlags.Num(), Flags);
	EXPECT_FLOAT_EQ(Run->GetRawMultiplier(), 0.f);
	EXPECT_EQ(Run->GetMaxAdrenalineRoomCount(), -1);
}
