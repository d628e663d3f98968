// The reverse tree generator on a shelter world with one room, a flat runtime landscape at
// height 0 and a tree generator that plants exactly one tree: which hand-placed instances go,
// which are set down on the landscape, and that its worker waits for the world and is waited for.
#include "BiomeWorldTest.h"
#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "CorvainGameState.h"
#include "Engine/StaticMesh.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Environment/MapLandscapeComponent.h"
#include "Game/Environment/ReverseTreeGeneratorComponent.h"
#include "Game/Environment/TreeGenerator.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "UObject/Package.h"
#include "ZRNRuntimeLandscape.h"

#include <gtest/gtest.h>

namespace
{
	// The room's floor lies at the landscape's height, so a pebble on the ground inside meets it.
	const FBox GroveRoomBox(FVector(0.f, 0.f, 0.f), FVector(2000.f, 2000.f, 500.f));

	class FReverseTreeTest : public FBiomeWorldTest
	{
	protected:
		const TCHAR* MapName() const override { return TEXT("Shelter_ReverseTreeTest"); }

		void SetUp() override
		{
			FBiomeWorldTest::SetUp();
			UseOneRoomMap(GroveRoomBox);
			Landscape = World->SpawnActor<AZRNRuntimeLandscape>(AZRNRuntimeLandscape::StaticClass(), FTransform(FVector::ZeroVector));
			Pebble = MakeStaticMesh(FBox(FVector(-10.f), FVector(10.f)));
			GrowOneTree();
		}

		// A pine (trunk radius 50 up to 500, canopy radius 200 up to 1,200) somewhere in the ring.
		void GrowOneTree()
		{
			Trees = World->SpawnActor<ATreeGenerator>();
			FTreeDefinition Pine;
			Pine.Mesh = MakeStaticMesh(FBox(FVector(-200.f, -200.f, 0.f), FVector(200.f, 200.f, 1200.f)));
			Pine.TrunkRadius = 50.f;
			Pine.TrunkHeight = 500.f;
			Pine.CanopyRadius = 200.f;
			Trees->TreeDefinitions = {Pine};
			FTreeDefinitionReference Far;
			Far.Mesh = Pine.Mesh;
			Far.Weight = 1.f;
			Far.MinScale = 1.f;
			Far.MaxScale = 1.f;
			Far.MaxCount = 1;
			Trees->FarElements = {Far};
			Trees->RandomSeed = 3;
			Trees->NearAdditiveExtent = FVector2D(1000.f, 1000.f);
			Trees->FarExtent = FVector2D(10000.f, 10000.f);
			Trees->Run(false);
			Biomes()->SetCurrentBiomeState(EBiomeState::Running);
			for (int32 Frame = 0; Frame < 120 && !Trees->IsComplete(); ++Frame)
			{
				Step();
			}
			ASSERT_TRUE(Trees->IsComplete());
			ASSERT_EQ(Trees->GetNumPlacedTrees(), 1);
			TreeAt = Trees->GetPlacedTrees()[0].Transform.GetLocation();
		}

		UReverseTreeGeneratorComponent* MakeReverse(AActor* Owner)
		{
			UReverseTreeGeneratorComponent* Reverse = NewObject<UReverseTreeGeneratorComponent>(Owner, TEXT("Reverse"));
			Reverse->RegisterComponent();
			return Reverse;
		}

		UHierarchicalInstancedStaticMeshComponent* MakeGrove(AActor* Owner, const TArray<FVector>& Places)
		{
			UHierarchicalInstancedStaticMeshComponent* Grove = NewObject<UHierarchicalInstancedStaticMeshComponent>(Owner);
			Grove->SetStaticMesh(Pebble);
			Owner->SetRootComponent(Grove);
			Grove->RegisterComponent();
			for (const FVector& Place : Places)
			{
				Grove->AddInstanceWorldSpace(FTransform(Place));
			}
			return Grove;
		}

		// Steps until the worker's results are applied. A frame here takes microseconds, so on a
		// loaded machine the worker may need many more of them than the game would: past the first
		// 200 frames, each waits a millisecond, for up to 30 s of wall time.
		void Settle(UReverseTreeGeneratorComponent* Reverse)
		{
			const double GiveUp = FPlatformTime::Seconds() + 30.0;
			for (int32 Frame = 0; Reverse->GetProcessingState() != 5 && FPlatformTime::Seconds() < GiveUp; ++Frame)
			{
				Step();
				if (Frame >= 200)
				{
					FPlatformProcess::Sleep(0.001f);
				}
			}
		}

		static TArray<FVector> InstancePlaces(const UInstancedStaticMeshComponent& Component)
		{
			TArray<FVector> Places;
			for (int32 Index = 0; Index < Component.GetInstanceCount(); ++Index)
			{
				FTransform Transform;
				Component.GetInstanceTransform(Index, Transform, true);
				Places.Add(Transform.GetLocation());
			}
			return Places;
		}

		AZRNRuntimeLandscape* Landscape = nullptr;
		ATreeGenerator* Trees = nullptr;
		UStaticMesh* Pebble = nullptr;
		FVector TreeAt = FVector::ZeroVector;
	};

	TEST_F(FReverseTreeTest, RemovesWhatStandsInARoomOrATrunkAndKeepsWhatOnlyMeetsACanopy)
	{
		AActor* Owner = World->SpawnActor<AActor>();
		const FVector InRoom(1000.f, 1000.f, 0.f);
		const FVector InTrunk = TreeAt + FVector(0.f, 0.f, 100.f);
		// 150 from the trunk's axis: beyond the trunk (50 + 10), inside the canopy (200).
		const FVector InCanopy = TreeAt + FVector(150.f, 0.f, 800.f);
		const FVector Free = TreeAt + FVector(3000.f, 0.f, 0.f);
		UHierarchicalInstancedStaticMeshComponent* Grove = MakeGrove(Owner, {InRoom, InTrunk, InCanopy, Free});
		const int32 BuildsBefore = Grove->GetNumTreeBuilds();
		UReverseTreeGeneratorComponent* Reverse = MakeReverse(Owner);
		Reverse->bPlaceOnLandscape = false;
		Settle(Reverse);
		ASSERT_EQ(Reverse->GetProcessingState(), 5);
		EXPECT_EQ(InstancePlaces(*Grove), (TArray<FVector>{InCanopy, Free}));
		EXPECT_EQ(Grove->GetNumTreeBuilds(), BuildsBefore + 1) << "one build for the batch";
		EXPECT_TRUE(Grove->bAutoRebuildTreeOnInstanceChanges) << "the flag is given back";
		EXPECT_TRUE(Grove->IsVisible());
		EXPECT_FALSE(Grove->IsHiddenInGame()) << "shown again once processed";
		EXPECT_FALSE(Reverse->IsActive());
	}

	TEST_F(FReverseTreeTest, FlagsThatKeepEverythingOrSetItDown)
	{
		struct FCase
		{
			const TCHAR* Name;
			bool bAlwaysAcceptable;
			bool bPlaceOnLandscape;
			float ThresholdTop;
			TArray<float> ExpectedHeights;
		};
		// Above the landscape by 30 and 0, and one on the room's floor.
		const TArray<FVector> Places = {TreeAt + FVector(3000.f, 0.f, 30.f), TreeAt + FVector(3500.f, 0.f, 0.f), FVector(1000.f, 1000.f, 5.f)};
		for (const FCase& Case : {FCase{TEXT("always acceptable, flags off"), true, false, 0.f, {30.f, 0.f, 5.f}},
				 FCase{TEXT("thresholds 0 set every other height down"), false, true, 0.f, {0.f, 0.f}},
				 FCase{TEXT("within the top threshold"), false, true, 50.f, {30.f, 0.f}}})
		{
			SCOPED_TRACE(Case.Name);
			AActor* Owner = World->SpawnActor<AActor>();
			UHierarchicalInstancedStaticMeshComponent* Grove = MakeGrove(Owner, Places);
			UReverseTreeGeneratorComponent* Reverse = MakeReverse(Owner);
			Reverse->bAlwaysAcceptable = Case.bAlwaysAcceptable;
			Reverse->bPlaceOnLandscape = Case.bPlaceOnLandscape;
			Reverse->ThresholdTop = Case.ThresholdTop;
			Settle(Reverse);
			TArray<float> Heights;
			for (const FVector& Place : InstancePlaces(*Grove))
			{
				Heights.Add(Place.Z);
			}
			EXPECT_EQ(Heights, Case.ExpectedHeights);
		}
	}

	TEST_F(FReverseTreeTest, AllRejectedIsClearedAndHiddenAndIgnoredComponentsAreLeftAlone)
	{
		AActor* Owner = World->SpawnActor<AActor>();
		UHierarchicalInstancedStaticMeshComponent* Grove = MakeGrove(Owner, {FVector(500.f, 500.f, 0.f), FVector(1500.f, 500.f, 0.f)});
		UReverseTreeGeneratorComponent* Reverse = MakeReverse(Owner);
		Settle(Reverse);
		EXPECT_EQ(Grove->GetInstanceCount(), 0);
		EXPECT_FALSE(Grove->IsVisible());

		AActor* Tagged = World->SpawnActor<AActor>();
		UHierarchicalInstancedStaticMeshComponent* Kept = MakeGrove(Tagged, {FVector(500.f, 500.f, 0.f)});
		Kept->ComponentTags.Add(TEXT("ReverseTreeGeneratorIgnore"));
		UReverseTreeGeneratorComponent* Idle = MakeReverse(Tagged);
		Step();
		EXPECT_EQ(Idle->GetProcessingState(), 5);
		EXPECT_FALSE(Idle->IsActive());
		EXPECT_EQ(Kept->GetInstanceCount(), 1);
		EXPECT_TRUE(Kept->IsVisible());
	}

	TEST_F(FReverseTreeTest, APlainMeshInARoomIsHiddenAndAMovableOneIsSetDown)
	{
		AActor* Owner = World->SpawnActor<AActor>();
		UStaticMeshComponent* InRoom = NewObject<UStaticMeshComponent>(Owner);
		InRoom->SetStaticMesh(Pebble);
		Owner->SetRootComponent(InRoom);
		InRoom->RegisterComponent();
		InRoom->SetWorldLocation(FVector(1000.f, 1000.f, 0.f));
		AActor* Other = World->SpawnActor<AActor>();
		UStaticMeshComponent* Floating = NewObject<UStaticMeshComponent>(Other);
		Floating->SetStaticMesh(Pebble);
		Other->SetRootComponent(Floating);
		Floating->RegisterComponent();
		Floating->SetWorldLocation(TreeAt + FVector(3000.f, 0.f, 75.f));
		UReverseTreeGeneratorComponent* First = MakeReverse(Owner);
		UReverseTreeGeneratorComponent* Second = MakeReverse(Other);
		Settle(First);
		Settle(Second);
		EXPECT_FALSE(InRoom->IsVisible());
		EXPECT_TRUE(Floating->IsVisible());
		EXPECT_EQ(Floating->GetComponentLocation().Z, 0.f);
	}

	// Run under the thread sanitizer: the worker waits on its event while the landscape is busy,
	// nothing is applied meanwhile, and destroying the component lets a waiting worker out.
	TEST_F(FReverseTreeTest, TheWorkerWaitsForTheWorldAndIsWaitedForAtDestruction)
	{
		AActor* Owner = World->SpawnActor<AActor>();
		TArray<FVector> Places;
		for (int32 Index = 0; Index < 200; ++Index)
		{
			Places.Add(TreeAt + FVector(3000.f + Index * 30.f, 0.f, 40.f));
		}
		UHierarchicalInstancedStaticMeshComponent* Grove = MakeGrove(Owner, Places);
		UReverseTreeGeneratorComponent* Reverse = MakeReverse(Owner);
		Landscape->AddPendingWork();
		Step(5);
		EXPECT_NE(Reverse->GetProcessingState(), 5);
		EXPECT_EQ(InstancePlaces(*Grove), Places) << "nothing applied while the landscape works";
		Landscape->FinishPendingWork();
		Settle(Reverse);
		EXPECT_EQ(Reverse->GetProcessingState(), 5);
		EXPECT_EQ(InstancePlaces(*Grove)[199].Z, 0.f);

		AActor* Second = World->SpawnActor<AActor>();
		MakeGrove(Second, Places);
		UReverseTreeGeneratorComponent* Waiting = MakeReverse(Second);
		Step(2);
		Landscape->AddPendingWork();
		Step(2);
		Waiting->ConditionalBeginDestroy();
		Landscape->FinishPendingWork();
	}
}
