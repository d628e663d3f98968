// The tree generator on a shelter-booted world with one room: its start-up, its passes and what
// they plant, the seeded stream, the finish with its components and the instances it makes.
#include "BiomeWorldTest.h"
#include "Collision/CollisionMesh.h"
#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "CorvainGameState.h"
#include "Engine/StaticMesh.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Environment/MapLandscapeComponent.h"
#include "Game/Environment/TreeGenerator.h"
#include "Game/Environment/TreeGeneratorFogComponent.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "HAL/IConsoleManager.h"
#include "KZWParticleComponent.h"
#include "Logging/CapturedLog.h"
#include "Math/RandomStream.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	const FBox RoomBox(FVector(0.f, 0.f, 0.f), FVector(2000.f, 2000.f, 500.f));

	/*
	 * One room 2,000 square and 500 high at the origin. The generator's near area reaches 1,000
	 * beyond it and its far area 10,000 further; trees are 400 across and 1,200 high with a
	 * canopy above 500. The clock the slices read moves 0.1 ms each time it is read, so a frame
	 * holds the same steps on any machine.
	 */
	class FTreeGeneratorTest : public FBiomeWorldTest
	{
	protected:
		const TCHAR* MapName() const override { return TEXT("Shelter_TreeTest"); }

		void SetUp() override
		{
			FBiomeWorldTest::SetUp();
			Ingame = UseOneRoomMap(RoomBox);
			Pine = MakeStaticMesh(FBox(FVector(-200.f, -200.f, 0.f), FVector(200.f, 200.f, 1200.f)));
			Bush = MakeStaticMesh(FBox(FVector(-150.f, -150.f, 0.f), FVector(150.f, 150.f, 400.f)));
		}

		void TearDown() override
		{
			// At the priority a synchronous generator sets it by: a lower one would be refused.
			IConsoleManager::Get().FindConsoleVariable(TEXT("TreeGenerator.TreesPerFrame"))->Set(TEXT("5"), ECVF_SetByConsole);
			FBiomeWorldTest::TearDown();
		}

		static FTreeDefinitionReference Entry(UStaticMesh* Mesh, float Weight = 1.f, int32 MaxCount = 0)
		{
			FTreeDefinitionReference Reference;
			Reference.Mesh = Mesh;
			Reference.Weight = Weight;
			Reference.MinScale = 1.f;
			Reference.MaxScale = 1.f;
			Reference.MaxCount = MaxCount;
			return Reference;
		}

		// A generator of both meshes with seed 7, its areas as described above, few far trees.
		ATreeGenerator* MakeGenerator()
		{
			ATreeGenerator* Trees = World->SpawnActor<ATreeGenerator>();
			FTreeDefinition PineDefinition;
			PineDefinition.Mesh = Pine;
			PineDefinition.TrunkRadius = 50.f;
			PineDefinition.TrunkHeight = 500.f;
			FTreeDefinition BushDefinition;
			BushDefinition.Mesh = Bush;
			BushDefinition.CanopyRadius = -1.f;
			Trees->TreeDefinitions = {PineDefinition, BushDefinition};
			Trees->RandomSeed = 7;
			Trees->NearAdditiveExtent = FVector2D(1000.f, 1000.f);
			Trees->FarExtent = FVector2D(10000.f, 10000.f);
			Trees->NearElements = {Entry(Pine, 3.f), Entry(Bush)};
			Trees->MaxNearElementCount = 40;
			Trees->NearRandomElements = {Entry(Bush)};
			Trees->MinNearRandomTreeCount = 10;
			Trees->MaxNearRandomTreeCount = 10;
			Trees->FarElements = {Entry(Pine)};
			Trees->MinFarElementCount = 60;
			Trees->MaxFarElementCount = 60;
			Trees->MinClusterTreeCount = 20;
			Trees->MaxClusterTreeCount = 20;
			Trees->SetClock([this] { return FakeTime += 0.0001; });
			return Trees;
		}

		// The biome runs; the landscape component builds its room records after its 5 s wait
		// (there is no runtime landscape) and reports ready, and the trees grow.
		void Grow(ATreeGenerator* Trees, int32 MaxFrames = 60 * 8)
		{
			Biomes()->SetCurrentBiomeState(EBiomeState::Running);
			for (int32 Frame = 0; Frame < MaxFrames && !Trees->IsComplete(); ++Frame)
			{
				Step();
			}
		}

		void RemoveLandscapeComponent() { GameState()->GetMapLandscape()->DestroyComponent(); }

		static TArray<FVector> Locations(const ATreeGenerator& Trees)
		{
			TArray<FVector> Out;
			for (const FTreeGeneratorPlacedTree& Tree : Trees.GetPlacedTrees())
			{
				Out.Add(Tree.Transform.GetLocation());
			}
			return Out;
		}

		ULevelGenMapIngame* Ingame = nullptr;
		UStaticMesh* Pine = nullptr;
		UStaticMesh* Bush = nullptr;
		double FakeTime = 0.0;
	};

	TEST_F(FTreeGeneratorTest, RunModes)
	{
		ATreeGenerator* Idle = World->SpawnActor<ATreeGenerator>();
		Idle->RunMode = ETreeGeneratorRunMode::DontRun;
		Idle->Run(false);
		EXPECT_TRUE(Idle->IsComplete());
		EXPECT_TRUE(Idle->HierarchicalInstancedMeshComponents.IsEmpty());

		ATreeGenerator* Fast = MakeGenerator();
		Fast->RunMode = ETreeGeneratorRunMode::Synchronous;
		Fast->Run(false);
		EXPECT_EQ(IConsoleManager::Get().FindConsoleVariable(TEXT("TreeGenerator.TreesPerFrame"))->GetInt(), 1000000);
		Grow(Fast);
		EXPECT_TRUE(Fast->IsComplete()) << "a synchronous generator still grows under the slice";
		EXPECT_GT(Fast->GetFramesToComplete(), 1);
	}

	TEST_F(FTreeGeneratorTest, GrowsAForestClearOfTheRoomAndFinishesOnce)
	{
		ATreeGenerator* Trees = MakeGenerator();
		FCapturedLog Log(TEXT("TreeGenerator"));
		Trees->Run(false);
		Grow(Trees);
		ASSERT_TRUE(Trees->IsComplete());
		const TArray<FTreeGeneratorPlacedTree> Placed = Trees->GetPlacedTrees();
		EXPECT_EQ(Trees->GetNumPlacedBy(ETreeGeneratorPass::Near), 40) << "the near rows stop at their cap";
		EXPECT_EQ(Trees->GetNumPlacedBy(ETreeGeneratorPass::Far), 60);
		EXPECT_GT(Trees->GetNumPlacedBy(ETreeGeneratorPass::NearRandom), 0);
		const FBox Far = Trees->GetFarArea();
		const UMapLandscapeComponent* Landscape = GameState()->GetMapLandscape();
		for (const FTreeGeneratorPlacedTree& Tree : Placed)
		{
			const FVector Location = Tree.Transform.GetLocation();
			EXPECT_TRUE(Location.X > Far.Min.X && Location.X < Far.Max.X && Location.Y > Far.Min.Y && Location.Y < Far.Max.Y) << *Location.ToString();
			const FTreeGeneratorKind& Kind = Trees->GetKinds()[Tree.KindIndex];
			const FBox Trunk(FVector(-Kind.TrunkRadius, -Kind.TrunkRadius, 0.f), FVector(Kind.TrunkRadius, Kind.TrunkRadius, Kind.TrunkHeight));
			EXPECT_FALSE(Landscape->IntersectsRoom(FCollisionMesh(Trunk, Tree.Transform))) << "a trunk in the room at " << *Location.ToString();
			EXPECT_TRUE(Tree.bCreated);
		}
		// Pine serves the near rows and the far clusters: one component, one kind.
		ASSERT_EQ(Trees->HierarchicalInstancedMeshComponents.Num(), 2);
		EXPECT_EQ(Trees->GetKinds().Num(), 2);
		int32 Instances = 0;
		for (UInstancedStaticMeshComponent* Component : Trees->HierarchicalInstancedMeshComponents)
		{
			const auto* Hierarchical = Cast<UHierarchicalInstancedStaticMeshComponent>(Component);
			ASSERT_NE(Hierarchical, nullptr);
			EXPECT_FALSE(Hierarchical->bAutoRebuildTreeOnInstanceChanges);
			EXPECT_TRUE(Hierarchical->IsTreeFullyBuilt());
			EXPECT_LE(Hierarchical->GetNumTreeBuilds(), Trees->GetFramesToComplete()) << "one build per batch, not per instance";
			Instances += Component->GetInstanceCount();
		}
		EXPECT_EQ(Instances, Placed.Num());
		EXPECT_EQ(Trees->HierarchicalInstancedMeshComponents[0]->GetName(), TEXT("HierarchicalInstancedMeshComp1"));
		const FString Summary = FString::Printf(TEXT("complete, %d trees (near 40, near-random %d, far 60) in %d frames"), Placed.Num(),
			Trees->GetNumPlacedBy(ETreeGeneratorPass::NearRandom), Trees->GetFramesToComplete());
		EXPECT_EQ(Log.CountLinesWith(*Summary), 1);
		Step(10);
		EXPECT_EQ(Log.CountLinesWith(TEXT("complete,")), 1);
	}

	TEST_F(FTreeGeneratorTest, ASecondRunningStartsOverWithTheSameSeedAndTheSameComponents)
	{
		ATreeGenerator* Trees = MakeGenerator();
		Trees->Run(false);
		Grow(Trees);
		ASSERT_TRUE(Trees->IsComplete());
		const TArray<FVector> First = Locations(*Trees);
		Biomes()->SetCurrentBiomeState(EBiomeState::Booting);
		Grow(Trees);
		ASSERT_TRUE(Trees->IsComplete());
		EXPECT_EQ(Locations(*Trees), First);
		EXPECT_EQ(Trees->HierarchicalInstancedMeshComponents.Num(), 2) << "the old components were destroyed";
		int32 Instances = 0;
		for (UInstancedStaticMeshComponent* Component : Trees->HierarchicalInstancedMeshComponents)
		{
			Instances += Component->GetInstanceCount();
		}
		EXPECT_EQ(Instances, First.Num());
	}

	TEST_F(FTreeGeneratorTest, TheStreamAndTheFirstClusterCentreMatchTheirDefinition)
	{
		// Seed 7's first draws, recomputed outside the engine.
		const FRandomStream Stream(7);
		for (const float Expected : {0.531280517578125f, 0.5476078987121582f, 0.7293143272399902f, 0.23659825325012207f, 0.18118619918823242f})
		{
			EXPECT_EQ(Stream.FRand(), Expected);
		}
		// Without a landscape component the generator starts on the biome's Running, before any
		// tick; the angle starts at 0, so the centre lies on the near area's centre line in X.
		RemoveLandscapeComponent();
		ATreeGenerator* Trees = MakeGenerator();
		Trees->Run(false);
		Biomes()->SetCurrentBiomeState(EBiomeState::Running);
		ASSERT_EQ(Trees->GetGenerationStep(), ETreeGenerationStep::NearPass);
		const FVector Centre = Trees->NextClusterCentre(1000.f);
		// Near area -1000..3000 (centre 1000), far area -11000..13000; inner 2500, outer 11500.
		EXPECT_NEAR(Centre.X, 1000.f + 2500.f + 0.531280517578125f * 9000.f, 0.01f);
		EXPECT_NEAR(Centre.Y, 1000.f, 0.01f);
		EXPECT_EQ(Centre.Z, 0.f);
	}

	TEST_F(FTreeGeneratorTest, EntriesAndCountsThatBoundThePasses)
	{
		struct FCase
		{
			const TCHAR* Name;
			int32 MaxCount;
			int32 MinNearRandom;
			int32 MaxNearRandom;
			int32 ExpectedFar;
			bool bNearRandom;
		};
		// An entry capped at 3 ends the far pass there; 0/0 skips the near-random pass; a
		// maximum below the minimum draws the minimum.
		for (const FCase& Case : {FCase{TEXT("capped"), 3, 10, 10, 3, true}, FCase{TEXT("no near-random"), 0, 0, 0, 60, false},
				 FCase{TEXT("max below min"), 0, 5, 2, 60, true}})
		{
			SCOPED_TRACE(Case.Name);
			ATreeGenerator* Trees = MakeGenerator();
			Trees->FarElements = {Entry(Pine, 1.f, Case.MaxCount)};
			Trees->MinNearRandomTreeCount = Case.MinNearRandom;
			Trees->MaxNearRandomTreeCount = Case.MaxNearRandom;
			Trees->Run(false);
			Grow(Trees);
			ASSERT_TRUE(Trees->IsComplete());
			EXPECT_EQ(Trees->GetNumPlacedBy(ETreeGeneratorPass::Far), Case.ExpectedFar);
			EXPECT_EQ(Trees->GetNumPlacedBy(ETreeGeneratorPass::NearRandom) > 0, Case.bNearRandom);
			if (Case.MaxNearRandom < Case.MinNearRandom)
			{
				EXPECT_LE(Trees->GetNumPlacedBy(ETreeGeneratorPass::NearRandom), Case.MinNearRandom);
			}
			Trees->Destroy();
			Step();
			TearDown();
			SetUp();
		}
	}

	TEST_F(FTreeGeneratorTest, WithLimitersNoTreeStandsOutsideThem)
	{
		// One limiter over the ring's east side only.
		const FCollisionMesh Limiter(FBox(FVector(3000.f, -11000.f, -1000.f), FVector(13000.f, 13000.f, 3000.f)), FTransform::Identity);
		Ingame->MapData->TreeGenerationLimiters = {Limiter};
		ATreeGenerator* Trees = MakeGenerator();
		Trees->Run(false);
		Grow(Trees);
		ASSERT_TRUE(Trees->IsComplete());
		ASSERT_GT(Trees->GetNumPlacedTrees(), 0);
		for (const FTreeGeneratorPlacedTree& Tree : Trees->GetPlacedTrees())
		{
			const FTreeGeneratorKind& Kind = Trees->GetKinds()[Tree.KindIndex];
			// A turned square box reaches its half size times the square root of 2.
			const float Reach = FMath::Max(Kind.TrunkRadius, Kind.CanopyRadius) * Tree.Transform.GetScale3D().X * 1.4143f;
			EXPECT_GE(Tree.Transform.GetLocation().X + Reach, 3000.f) << *Tree.Transform.GetLocation().ToString();
		}
	}

	TEST_F(FTreeGeneratorTest, ActorTreesTakeTheirClassesExtentOrAHundredAndAreSpawned)
	{
		RemoveLandscapeComponent();
		ATreeGenerator* Trees = MakeGenerator();
		UTreeDefinitionAsset* Asset = NewObject<UTreeDefinitionAsset>(Trees);
		Asset->Definition.ActorClass = AActor::StaticClass();
		Asset->Definition.CanopyRadius = -1.f;
		FTreeDefinitionReference Reference = Entry(nullptr, 1.f, 4);
		Reference.Asset = Asset;
		Trees->FarElements = {Reference};
		Trees->Run(false);
		Grow(Trees);
		ASSERT_TRUE(Trees->IsComplete());
		const FTreeGeneratorKind& Kind = Trees->GetKinds().Last();
		EXPECT_EQ(Kind.ComponentIndex, INDEX_NONE);
		// A class without scene components stands in a box of ±100.
		EXPECT_NEAR(Kind.TrunkRadius, FMath::Sqrt(200.f * 200.f * 2.f * 0.25f), 0.01f);
		EXPECT_EQ(Kind.Height, 200.f);
		EXPECT_EQ(Trees->SpawnedActors.Num(), 4);
		AActor* Spawned = Trees->SpawnedActors[0];
		Trees->Destroy();
		EXPECT_FALSE(IsValid(Spawned)) << "the generator's end takes its actor trees";
	}

	TEST_F(FTreeGeneratorTest, OnlyItsOwnBiomesShutdownDestroysTheGenerator)
	{
		ATreeGenerator* Trees = MakeGenerator();
		Trees->Run(false);
		Biomes()->OnBiomeStateChanged.Broadcast(EBiome::Swamp, EBiomeState::Booting);
		const EBiome Own = Trees->GetTreegenBiome();
		ASSERT_EQ(Own, EBiome::Swamp);
		Biomes()->OnBiomeStateChanged.Broadcast(EBiome::AlienForest, EBiomeState::Shutdown);
		EXPECT_TRUE(IsValid(Trees));
		Biomes()->OnBiomeStateChanged.Broadcast(Own, EBiomeState::Shutdown);
		EXPECT_FALSE(IsValid(Trees));
	}

	TEST_F(FTreeGeneratorTest, InvertedAndNonFiniteRangesAreClampedWithOneWarning)
	{
		ATreeGenerator* Trees = MakeGenerator();
		FTreeDefinitionReference Broken = Entry(Pine);
		Broken.MinScale = 2.f;
		Broken.MaxScale = 1.f;
		Broken.MinOffset.Z = NAN;
		Trees->FarElements = {Broken, Broken};
		FCapturedLog Log(TEXT("TreeGenerator"));
		Trees->Run(false);
		EXPECT_EQ(Log.CountLinesWith(TEXT("MinScale is not a finite range")), 1) << "one warning per asset and property";
		EXPECT_EQ(Log.CountLinesWith(TEXT("MinOffset is not a finite range")), 1);
		EXPECT_EQ(Trees->FarElements[1].MaxScale, 2.f);
		EXPECT_EQ(Trees->FarElements[1].MinOffset.Z, 0.f);
	}

	// ---- The fog component

	class FTreeFogTest : public FTreeGeneratorTest
	{
	protected:
		UTreeGeneratorFogComponent* AddFog(ATreeGenerator* Trees, const FVector& Extent)
		{
			UTreeGeneratorFogComponent* Fog = NewObject<UTreeGeneratorFogComponent>(Trees, TEXT("Fog"));
			Fog->EffectName = TEXT("FX_TestFog");
			Fog->Extent = Extent;
			Fog->RegisterComponent();
			return Fog;
		}
	};

	TEST_F(FTreeFogTest, FillsTheFarAreaOutsideTheRoomAndCullsItsEffects)
	{
		ATreeGenerator* Trees = MakeGenerator();
		// Cells of 4,000 (more as their yaw turns them) over the far area of 24,000.
		UTreeGeneratorFogComponent* Fog = AddFog(Trees, FVector(2000.f, 2000.f, 100.f));
		Trees->Run(false);
		Grow(Trees);
		ASSERT_TRUE(Trees->IsComplete());
		EXPECT_GT(Fog->FogComponents.Num(), 10);
		EXPECT_LT(Fog->FogComponents.Num(), 36);
		EXPECT_EQ(Fog->FogComponents.Num(), Fog->FogBounds.Num());
		EXPECT_TRUE(Fog->IsComponentTickEnabled());
		for (const FBox& Box : Fog->FogBounds)
		{
			EXPECT_FALSE(Box.Intersect(RoomBox)) << *Box.ToString();
		}
		// A destroyed effect leaves with its box; the others keep theirs.
		const FBox Kept = Fog->FogBounds.Last();
		USceneComponent* KeptFog = Fog->FogComponents.Last();
		const int32 Before = Fog->FogBounds.Num();
		Fog->FogComponents[0]->DestroyComponent();
		Step(3);
		ASSERT_EQ(Fog->FogComponents.Num(), Before - 1);
		EXPECT_EQ(Fog->FogBounds[Fog->FogComponents.IndexOfByKey(KeptFog)], Kept);
	}

	TEST_F(FTreeFogTest, NarrowAreasUnsetEffectsAndRefusedCells)
	{
		struct FCase
		{
			const TCHAR* Name;
			FVector Extent;
			bool bEffect;
			int32 ExpectedFog;
			int32 ExpectedWarnings;
		};
		// A far area narrower than a cell still gets its one row; no effect walks the grid and
		// spawns nothing; a cell of no width is refused and the trees still complete.
		for (const FCase& Case : {FCase{TEXT("narrow"), FVector(2000.f, 30000.f, 100.f), true, 1, 0}, FCase{TEXT("unset"), FVector(2000.f, 2000.f, 100.f), false, 0, 0},
				 FCase{TEXT("zero"), FVector(0.f, 2000.f, 100.f), true, 0, 1}})
		{
			SCOPED_TRACE(Case.Name);
			ATreeGenerator* Trees = MakeGenerator();
			UTreeGeneratorFogComponent* Fog = AddFog(Trees, Case.Extent);
			if (!Case.bEffect)
			{
				Fog->EffectName = NAME_None;
			}
			FCapturedLog Log(TEXT("TreeGenerator"));
			Trees->Run(false);
			Grow(Trees);
			EXPECT_TRUE(Trees->IsComplete());
			// A turned cell may reach the room and be left out, so the narrow row may hold none.
			EXPECT_LE(Fog->FogComponents.Num(), Case.ExpectedFog == 0 ? 0 : 6) << "one row of cells at most 4,000 wide";
			for (const FBox& Box : Fog->FogBounds)
			{
				EXPECT_NEAR(Box.GetCenter().Y, Fog->FogBounds[0].GetCenter().Y, 0.01f) << "one row";
			}
			EXPECT_EQ(Log.CountLinesWith(TEXT("is not above 1 in X and Y")), Case.ExpectedWarnings);
			EXPECT_EQ(Fog->IsComponentTickEnabled(), Fog->FogComponents.Num() > 0);
			TearDown();
			SetUp();
		}
	}
}
