/*
 * Drives the objective system through adding, ticking, saving, restoring and biome shutdown, and
 * checks which objectives and names remain. The fixture gives a test a new system in a world that
 * does not tick by itself, so time passes only through direct TickComponent calls. A state set on
 * an objective shows in its total state after the next tick, and finished objectives leave the
 * list some ticks later. Names outlive their objectives, which is why several tests look at the
 * blocked names as well as at the list.
 */
#include "ObjectiveTest.h"

#include "CorvainGameState.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Debug/ObjectiveReport.h"

namespace
{
	TEST_F(FObjectiveTest, NamesAreAdmittedOnceEvenWithoutAName)
	{
		// NAME_None counts as a name like any other, so it is admitted once and then refused.
		EXPECT_NE(System->AddObjectiveComponent(UScriptedObjective::StaticClass(), NAME_None), nullptr);
		UObjectiveComponent* Second = System->AddObjectiveComponent(UScriptedObjective::StaticClass(), NAME_None);
		EXPECT_EQ(Second, nullptr) << "the second unnamed objective is refused";

		UScriptedObjective* Done = Add(TEXT("Done"));
		Done->DestroyObjective();
		EXPECT_EQ(Add(TEXT("Done")), nullptr) << "a finished name stays taken";
		// Loading empty data clears both the list and the used names, so the unnamed objective
		// from above is gone too.
		System->LoadDataFromSaveGame(FObjectiveSystemComponentSaveData());
		EXPECT_NE(Add(TEXT("Done")), nullptr) << "a restore gives the names back";
		System->bAddUniqueNamesOnlyOnce = false;
		System->bAllowDuplicates = true;
		// The name is now both used before and still in the list, so both switches are changed for
		// this add. The two objectives named Done make the count of 2.
		EXPECT_NE(Add(TEXT("Done")), nullptr);
		EXPECT_EQ(System->GetTotalObjectiveCount(), 2);
	}

	TEST_F(FObjectiveTest, OnlyTheCurrentBiomesShutdownDropsTheList)
	{
		ACorvainGameState* GameState = World->SpawnActor<ACorvainGameState>();
		UBiomeManager* Biomes = UBiomeManager::Get(World);
		ASSERT_NE(Biomes, nullptr);
		// Called by hand because the fixture's world never begins play.
		System->BeginPlay();
		Biomes->SetCurrentBiome(EBiome::Swamp);
		UScriptedObjective* Objective = Add(TEXT("Swampy"));
		// Another biome shuts down while Swamp is current, so the list must stay as it is.
		Biomes->OnBiomeStateChanged.Broadcast(EBiome::AlienForest, EBiomeState::Shutdown);
		EXPECT_EQ(System->FindObjective(TEXT("Swampy"), false), Objective);
		Biomes->OnBiomeStateChanged.Broadcast(EBiome::Swamp, EBiomeState::Shutdown);
		EXPECT_EQ(System->GetTotalObjectiveCount(), 0);
		// No garbage collection has run yet, so the dropped objective can still be asked for its
		// system.
		EXPECT_EQ(Objective->GetObjectiveSystemComponent(), nullptr);
		EXPECT_EQ(Provider->FindEvents(TEXT("objective_end")).Num(), 0) << "dropped, not ended";
		EXPECT_NE(Add(TEXT("Swampy")), nullptr) << "the names went with the biome";
		GameState->Destroy();
	}

	TEST_F(FObjectiveTest, ATreeIsSavedInPreOrderAndRestoredWithItsStates)
	{
		UScriptedObjective* A = Add(TEXT("A"));
		UScriptedObjective* B = AddChild(A, TEXT("B"));
		UScriptedObjective* C = AddChild(B, TEXT("C"));
		B->SetSuccess();
		C->SetBlocked(true);
		C->Counter = 7;
		// A destroyed objective is not written as a record, but its name stays blocked and is
		// saved with the names.
		Add(TEXT("Gone"))->DestroyObjective();
		FObjectiveSystemComponentSaveData Data;
		System->SaveDataToSaveGame(Data);
		ASSERT_EQ(Data.Objectives.Num(), 3);
		// A parent is stored before its children and a child holds the parent's index: A is a root
		// with -1, B points at 0 and C at 1.
		const int32 Parents[] = {-1, 0, 1};
		for (int32 Index = 0; Index < 3; ++Index)
		{
			EXPECT_EQ(Data.Objectives[Index].ParentIndex, Parents[Index]) << Index;
		}
		EXPECT_EQ(Data.Objectives[2].CurrentCounter, 7);

		System->LoadDataFromSaveGame(Data);
		UScriptedObjective* NewA = Cast<UScriptedObjective>(System->FindObjective(TEXT("A"), false));
		ASSERT_NE(NewA, nullptr);
		// Loading builds new objects, so pointers from before the load no longer belong to the
		// list.
		EXPECT_NE(NewA, A);
		// C is a grandchild of A, so the search goes below the direct children.
		UScriptedObjective* NewC = Cast<UScriptedObjective>(NewA->FindChildObjective(TEXT("C"), false));
		ASSERT_NE(NewC, nullptr);
		EXPECT_EQ(NewC->GetParentObjective()->GetSelfState(), S::Success);
		EXPECT_TRUE(NewC->IsBlocked());
		EXPECT_EQ(NewC->Counter, 7);
		// Equal counts together with every saved name being present show that the two sets are the
		// same.
		EXPECT_EQ(System->BlockedObjectiveNames.Num(), Data.BlockedObjectiveNames.Num());
		for (const FName& Name : Data.BlockedObjectiveNames)
		{
			EXPECT_TRUE(System->BlockedObjectiveNames.Contains(Name)) << *Name.ToString();
		}
		EXPECT_TRUE(System->BlockedObjectiveNames.Contains(TEXT("Gone")));
	}

	TEST_F(FObjectiveTest, ABadRecordRestoresWhatItCanAndStopsAtItsBounds)
	{
		FObjectiveSystemComponentSaveData Data;
		auto Record = [&Data](UClass* Class, const FString& Name, int32 Parent) {
			FSerializedObjectiveComponent& R = Data.Objectives.AddDefaulted_GetRef();
			R.ObjectiveClass = Class;
			R.ObjectiveName = FName(*Name);
			R.ParentIndex = Parent;
		};
		// The first record is no objective class, the second has that skipped record as parent,
		// and the third names a parent that comes after it. These are passed over and reading goes
		// on to Top. The 300-character name ends the restore, so the well-formed record behind it
		// is not reached.
		Record(AActor::StaticClass(), TEXT("NotAnObjective"), -1);
		Record(UScriptedObjective::StaticClass(), TEXT("OrphanOfTheSkipped"), 0);
		Record(UScriptedObjective::StaticClass(), TEXT("Forward"), 5);
		Record(UScriptedObjective::StaticClass(), TEXT("Top"), -1);
		Record(UScriptedObjective::StaticClass(), FString::ChrN(300, 'x'), -1);
		Record(UScriptedObjective::StaticClass(), TEXT("AfterTheLongName"), -1);
		System->LoadDataFromSaveGame(Data);
		TArray<UObjectiveComponent*> Objectives;
		System->GetObjectives(Objectives);
		ASSERT_EQ(Objectives.Num(), 1);
		EXPECT_EQ(Objectives[0]->GetObjectiveName(), TEXT("Top"));

		Data.Objectives.Reset();
		// 1100 valid records go past the limit: 1024 are restored and the last 76 are not. Top is
		// not among them, because a load replaces the list.
		for (int32 Index = 0; Index < 1100; ++Index)
		{
			Record(UScriptedObjective::StaticClass(), FString::Printf(TEXT("O%d"), Index), -1);
		}
		System->LoadDataFromSaveGame(Data);
		EXPECT_EQ(System->GetTotalObjectiveCount(), 1024);
	}

	TEST_F(FObjectiveTest, AnActorThatAlreadyHoldsTheObjectiveGivesItWithItsOwnName)
	{
		// This actor class brings its own objective named Placed, so the system takes that one and
		// the requested name has no effect.
		System->DefaultObjectiveActorClass = AObjectiveHostActor::StaticClass();
		UObjectiveComponent* Objective = System->SpawnObjectiveComponent(UScriptedObjective::StaticClass(), TEXT("Asked"));
		ASSERT_NE(Objective, nullptr);
		EXPECT_EQ(Objective->GetObjectiveName(), TEXT("Placed"));
		EXPECT_EQ(System->GetTotalObjectiveCount(), 0) << "spawned, not added";
	}

	TEST_F(FObjectiveTest, TheTickUpdatesEveryObjectiveAndFinishedOnesLeave)
	{
		UScriptedObjective* A = Add(TEXT("A"));
		UScriptedObjective* B = Add(TEXT("B"));
		A->SetSuccess();
		B->SetFailure();
		EXPECT_FLOAT_EQ(System->PrimaryComponentTick.TickInterval, 1.f / 15.f);
		// One update is enough to carry the states into the totals: a leaf's own success becomes
		// Complete, a failure stays Failure.
		System->TickComponent(1.f / 15.f, LEVELTICK_All, nullptr);
		EXPECT_EQ(A->GetTotalState(), S::Complete);
		EXPECT_EQ(B->GetTotalState(), S::Failure);
		// Twenty ticks of 1/15 s make about 1.33 s, longer than finished objectives stay in the
		// list.
		for (int32 Tick = 0; Tick < 20; ++Tick)
		{
			System->TickComponent(1.f / 15.f, LEVELTICK_All, nullptr);
		}
		EXPECT_EQ(System->GetTotalObjectiveCount(), 0) << "both finished a second ago";
	}

	TEST_F(FObjectiveTest, TheRefereesReportTellsABeginningAndOneEnd)
	{
		TArray<FString> Lines;
		UObjectiveReport* Report = UObjectiveReport::Create(GetTransientPackage(), [&Lines](const FString& Line) { Lines.Add(Line); });
		// Watching starts before the objective is added, so that its beginning is reported.
		Report->Watch(System);
		// A null system is accepted and adds no line.
		Report->Watch(nullptr);
		UScriptedObjective* Objective = Add(TEXT("ClearRooms"));
		Objective->SetSuccess();
		for (int32 Tick = 0; Tick < 20; ++Tick)
		{
			System->TickComponent(1.f / 15.f, LEVELTICK_All, nullptr);
		}
		ASSERT_EQ(System->GetTotalObjectiveCount(), 0) << "finished, then gone from the list";
		// The whole list is compared, so a second end line from one of the later ticks would fail
		// the test.
		EXPECT_EQ(Lines, TArray<FString>({TEXT("objective ClearRooms began"), TEXT("objective ClearRooms ended Success")}));
	}
}
