// The host player's proficiency: points over the level costs up to the cap and down to 0, the
// modifiers' and the biome's factors, the level set and reset, and the console's cap.
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/FlyingEnemyBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "HAL/IConsoleManager.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "PickupWorldTest.h"
#include "ProficiencyTestTypes.h"

#include <limits>

namespace
{
	// Puts known settings into the player's own proficiency component and records what it
	// announces. Tests start from a level and points of their choice, act, and then compare both
	// the state and the recorded events.
	class FProficiencyTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			Player = HostCharacter();
			Settings = NewObject<UProficiencySettings>();
			// The fixture is no UObject, so the garbage collector does not see its pointers;
			// rooting keeps the settings alive until TearDown. The recorder needs the same, as a
			// dynamic delegate holds its listener only weakly.
			Settings->AddToRoot();
			// The index is the level being left: 10 points lead from 0 to 1, 20 from 1 to 2 and 30
			// from 2 to 3.
			Settings->LevelUpCost = {10, 20, 30};
			Settings->MaxLevel = 3;
			Proficiency = Player->ProficiencyComponent;
			Proficiency->Settings = Settings;
			Recorder = NewObject<UProficiencyTestRecorder>();
			Recorder->AddToRoot();
			Proficiency->OnPointsChanged.AddDynamic(Recorder, &UProficiencyTestRecorder::HeardPoints);
			Proficiency->OnLevelChanged.AddDynamic(Recorder, &UProficiencyTestRecorder::HeardLevel);
		}

		virtual void TearDown() override
		{
			Recorder->RemoveFromRoot();
			Settings->RemoveFromRoot();
			FPickupWorldTest::TearDown();
		}

		void StartAt(int32 Level, float Points)
		{
			// Writing the fields directly announces nothing, and emptying the records drops
			// earlier events, so a test sees only what it causes after this call.
			Proficiency->Level = Level;
			Proficiency->LevelPoints = Points;
			Proficiency->LevelPercent = 0.f;
			Recorder->Points.Empty();
			Recorder->Levels.Empty();
		}

		UMetaModifierComponent* GiveModifier(TFunctionRef<void(UMetaModifierComponent&)> Configure) { return ConnectTestModifier(Player, Configure); }

		APlayerCharacter* Player = nullptr;
		UProficiencySettings* Settings = nullptr;
		UProficiencyComponent* Proficiency = nullptr;
		UProficiencyTestRecorder* Recorder = nullptr;
	};
}

// Costs 10, 20, 30 with the cap at 3: the reported delta is what was applied after the cuts.
TEST_F(FProficiencyTest, PointsCrossTheLevelCostsUpToAFullBarAtTheCapAndDownToZero)
{
	struct FCase
	{
		const TCHAR* Name;
		int32 Level;
		float Points;
		float Added;
		int32 ExpectedLevel;
		float ExpectedPoints;
		float ExpectedPercent;
		TArray<int32> ExpectedDeltas;
		TArray<bool> ExpectedLevels;
	};
	// 25 points at level 0 pay 10 for the level and leave 15 of 20, or 0.75. 100 points at level 2
	// pay 30 for level 3, fill its bar with 30 more and lose the other 40, so 60 is reported. A
	// loss of 12 from 5 points is 7 short, which level 0's cost of 10 turns into 3 points. At
	// level 0 a loss of 50 can take only the 5 there are.
	const FCase Cases[] = {
		{TEXT("one level up"), 0, 0.f, 25.f, 1, 15.f, 0.75f, {25}, {true}},
		{TEXT("past the last cost the bar stays full"), 2, 0.f, 100.f, 3, 30.f, 1.f, {60}, {true}},
		{TEXT("no gain at the cap"), 3, 0.f, 5.f, 3, 0.f, 0.f, {}, {}},
		{TEXT("a loss takes a level back"), 1, 5.f, -12.f, 0, 3.f, 0.3f, {-12}, {false}},
		{TEXT("no loss below level 0"), 0, 5.f, -50.f, 0, 0.f, 0.f, {-5}, {}},
	};
	for (const FCase& Case : Cases)
	{
		StartAt(Case.Level, Case.Points);
		Proficiency->AddPoints(Case.Added, false, NAME_None);
		EXPECT_EQ(Proficiency->Level, Case.ExpectedLevel) << Case.Name;
		EXPECT_FLOAT_EQ(Proficiency->LevelPoints, Case.ExpectedPoints) << Case.Name;
		EXPECT_FLOAT_EQ(Proficiency->LevelPercent, Case.ExpectedPercent) << Case.Name;
		EXPECT_EQ(Recorder->Points, Case.ExpectedDeltas) << Case.Name;
		EXPECT_EQ(Recorder->Levels, Case.ExpectedLevels) << Case.Name;
	}
}

TEST_F(FProficiencyTest, ModifiersAndTheBiomesMultipliersScaleThePointsAndAHaltStopsBoth)
{
	// The additive part and the 1.5 serve gains, and the 3 serves losses. The modifier stays
	// connected for the whole test, so it also shapes the loss after the halt ends.
	GiveModifier([](UMetaModifierComponent& Mod) {
		Mod.ProficiencyAdditivePos = 2;
		Mod.ProficiencyMultiplicativePos = 1.5f;
		Mod.ProficiencyMultiplicativeNeg = 3.f;
	});
	StartAt(0, 0.f);
	Proficiency->AddPoints(1.f, true, TEXT("EnemyKill"));
	EXPECT_FLOAT_EQ(Proficiency->LevelPoints, 4.5f) << "(1 + 2) x 1.5";
	Proficiency->AddPoints(1.f, false, NAME_None);
	EXPECT_FLOAT_EQ(Proficiency->LevelPoints, 5.5f) << "without the modifiers";

	UMetaModifierComponent* Halt = GiveModifier([](UMetaModifierComponent& Mod) { Mod.bProficiencyGainHalted = true; });
	StartAt(1, 5.f);
	Proficiency->AddPoints(10.f, true, NAME_None);
	Proficiency->AddPoints(-10.f, true, NAME_None);
	EXPECT_EQ(Proficiency->Level, 1);
	EXPECT_FLOAT_EQ(Proficiency->LevelPoints, 5.f) << "neither gains nor losses";
	EXPECT_TRUE(Recorder->Points.IsEmpty());
	// With the halt gone the first modifier counts again: -1 x 3 takes 5 points down to 2, and the
	// additive 2 plays no part in a loss.
	Halt->DestroyComponent();
	Proficiency->AddPoints(-1.f, true, NAME_None);
	EXPECT_FLOAT_EQ(Proficiency->LevelPoints, 2.f) << "a loss takes the loss factor";

	// With no costs listed, a level's cost is 0. Points are then refused rather than buying levels
	// for free.
	Settings->LevelUpCost.Empty();
	StartAt(0, 0.f);
	Proficiency->AddPoints(5.f, false, NAME_None);
	EXPECT_TRUE(Recorder->Points.IsEmpty()) << "a level that costs nothing earns nothing";
}

TEST_F(FProficiencyTest, SettingAndResettingTheLevelClampsItEmptiesThePointsAndAnnouncesIt)
{
	StartAt(1, 7.f);
	// Going from level 1 to 3 is announced as one rise, not one per level, and the 7 points lost
	// with the old bar are reported as a delta of -7.
	Proficiency->SetLevel(9);
	EXPECT_EQ(Proficiency->Level, 3) << "clamped to the cap";
	EXPECT_TRUE(Proficiency->IsMaxLevel());
	EXPECT_EQ(Recorder->Points, (TArray<int32>{-7}));
	EXPECT_EQ(Recorder->Levels, (TArray<bool>{true}));
	Proficiency->SetLevel(3);
	EXPECT_EQ(Recorder->Levels.Num(), 1) << "the same level changes nothing";
	Proficiency->LevelPoints = 4.f;
	EXPECT_TRUE(Proficiency->Reset(true));
	EXPECT_EQ(Proficiency->Level, 0);
	EXPECT_FLOAT_EQ(Proficiency->LevelPoints, 0.f);
	EXPECT_EQ(Recorder->Points, (TArray<int32>{-7, -4}));
	EXPECT_EQ(Recorder->Levels, (TArray<bool>{true, false}));
	// Level and points are already 0, so this second reset has no change to announce.
	Proficiency->Reset(false);
	EXPECT_EQ(Recorder->Points.Num(), 2) << "nothing left to report";
	EXPECT_EQ(Recorder->Levels.Num(), 2);
}

TEST_F(FProficiencyTest, TheConsoleCapOverridesTheSettingsAndNoSettingsMeansNoLevelsAbove0)
{
	IConsoleVariable* Override = IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.Proficiency.OverrideMaxLevel"));
	ASSERT_NE(Override, nullptr);
	// The console variable is global and outlives this world, so it has to return to 0, which
	// means no override, before the test ends.
	Override->Set(7);
	EXPECT_EQ(Proficiency->GetMaxLevel(), 7);
	Proficiency->SetLevel(9);
	EXPECT_EQ(Proficiency->Level, 7);
	EXPECT_TRUE(Proficiency->IsMaxLevel());
	EXPECT_EQ(Proficiency->GetUltimateMaxLevel(), 3) << "the settings keep their own cap";
	Override->Set(0);
	EXPECT_EQ(Proficiency->GetMaxLevel(), 3);
	EXPECT_FALSE(Proficiency->IsMaxLevel());

	Proficiency->Settings = nullptr;
	// The level is still above 0 from the override, so it is put back before the checks without
	// settings. A missing settings object gives a cap and a cost of 0, and so no points.
	StartAt(0, 0.f);
	EXPECT_EQ(Proficiency->GetMaxLevel(), 0);
	EXPECT_EQ(Proficiency->GetLevelUpCost(0), 0);
	Proficiency->AddPoints(5.f, false, NAME_None);
	EXPECT_TRUE(Recorder->Points.IsEmpty());
}

TEST_F(FProficiencyTest, AKillTakesTheNearestOverrideUpToTheEnemyBaseTruncated)
{
	// The lookup climbs from the killed class through its parents and stops at the enemy base. The
	// flying enemy has no entry and inherits 2.5, while the pawn's 9 is there to show that the
	// climb never gets that far.
	Settings->OverridePointsForEnemyKill.Add(FSoftClassPath(AEnemyBase::StaticClass()), 2.5f);
	Settings->OverridePointsForEnemyKill.Add(FSoftClassPath(APawn::StaticClass()), 9.f);
	EXPECT_FLOAT_EQ(Proficiency->GetPointsForEnemyKill(AFlyingEnemyBase::StaticClass()), 2.5f) << "the parent's override";
	EXPECT_FLOAT_EQ(Proficiency->GetPointsForEnemyKill(nullptr), 1.f) << "no class: the plain points";
	Settings->OverridePointsForEnemyKill.Remove(FSoftClassPath(AEnemyBase::StaticClass()));
	EXPECT_FLOAT_EQ(Proficiency->GetPointsForEnemyKill(AFlyingEnemyBase::StaticClass()), 1.f) << "nothing above the enemy base counts";

	Settings->OverridePointsForEnemyKill.Add(FSoftClassPath(AEnemyBase::StaticClass()), 2.5f);
	AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>();
	ASSERT_NE(Enemy, nullptr);
	StartAt(0, 0.f);
	// The broadcast takes the same path as a real kill. The lookup itself returns 2.5, and the
	// fraction is dropped only when the points are awarded.
	Player->OnEnemyKilled.Broadcast(Enemy, FCorvainDamageEvent(), false);
	EXPECT_FLOAT_EQ(Proficiency->LevelPoints, 2.f) << "2.5 truncated";
}

TEST_F(FProficiencyTest, AConnectingModifierPaysItsProficiencyOnceAndTakesNothingBackWhenItGoes)
{
	StartAt(0, 0.f);
	UMetaModifierComponent* Gift = GiveModifier([](UMetaModifierComponent& Mod) { Mod.ModifyProficiency = 5; });
	EXPECT_FLOAT_EQ(Proficiency->LevelPoints, 5.f);
	Player->GetMetaModifierConnection()->RemoveMetaModifier(Gift);
	EXPECT_FLOAT_EQ(Proficiency->LevelPoints, 5.f) << "kept as written: nothing is taken back";
	// The second 5 brings the total to 10, exactly the cost of level 0, so reaching the cost is
	// enough to rise and the new bar starts empty.
	Player->GetMetaModifierConnection()->AddMetaModifier(Gift);
	EXPECT_EQ(Proficiency->Level, 1) << "connecting again pays again: 10 fills level 0";
	EXPECT_EQ(Recorder->Points, (TArray<int32>{5, 5}));
}

TEST_F(FProficiencyTest, DeathDropsToTheStartingLevelWithNoPoints)
{
	StartAt(2, 7.f);
	// Two levels are lost but one fall is announced. The delta covers only the 7 points in the
	// current bar, not the 10 and 20 paid for the lost levels.
	Player->OnDeathHandled.Broadcast(Player, FCorvainDamageEvent());
	EXPECT_EQ(Proficiency->Level, 0) << "outside a generated map the start is level 0";
	EXPECT_FLOAT_EQ(Proficiency->LevelPoints, 0.f);
	EXPECT_EQ(Recorder->Points, (TArray<int32>{-7}));
	EXPECT_EQ(Recorder->Levels, (TArray<bool>{false}));
}

TEST_F(FProficiencyTest, APersistentBlockComesBackClampedAndAShortOrNonNumberOneChangesNothing)
{
	// A block is four 4-byte values in this order, 16 bytes in all, and has to match the order in
	// which the component reads them.
	const auto Block = [](int32 Level, float Points, float Percent, int32 Paid) {
		TArray<uint8> Bytes;
		FMemoryWriter Writer(Bytes);
		Writer << Level << Points << Percent << Paid;
		return Bytes;
	};
	struct FCase
	{
		const TCHAR* Name;
		TArray<uint8> Bytes;
		int32 ExpectedLevel;
		float ExpectedPoints;
	};
	TArray<uint8> Short = Block(2, 4.f, 0.2f, 0);
	// Cutting to 12 bytes removes just the last value. Level, points and percent could still be
	// read, yet the whole block must be ignored.
	Short.SetNum(12);
	// Levels are clamped to 0 and the cap of 3 while the points are kept. The rows expecting level
	// 1 and 1 point are the refused blocks, since those are the values each case starts from.
	const FCase Cases[] = {
		{TEXT("a block as written"), Block(2, 4.f, 0.2f, 3), 2, 4.f},
		{TEXT("a level past the cap"), Block(99, 4.f, 0.2f, 0), 3, 4.f},
		{TEXT("a level below 0"), Block(-4, 4.f, 0.2f, 0), 0, 4.f},
		{TEXT("points that are no number"), Block(2, std::numeric_limits<float>::quiet_NaN(), 0.2f, 0), 1, 1.f},
		{TEXT("a short block"), Short, 1, 1.f},
	};
	for (const FCase& Case : Cases)
	{
		StartAt(1, 1.f);
		FMemoryReader Reader(Case.Bytes);
		Proficiency->SerializePersistentData(Reader);
		EXPECT_EQ(Proficiency->Level, Case.ExpectedLevel) << Case.Name;
		EXPECT_FLOAT_EQ(Proficiency->LevelPoints, Case.ExpectedPoints) << Case.Name;
	}
	// The same method saves when its archive is a writer, so the size checked here is that of the
	// block read above.
	TArray<uint8> Saved;
	FMemoryWriter Writer(Saved);
	Proficiency->SerializePersistentData(Writer);
	EXPECT_EQ(Saved.Num(), 16);
}
