/*
 * Boots a whole level on one peer and checks how the map environment component gives rooms their
 * weather: which actor a room gets, how seeds are drawn and turned into a variant, and when the
 * regeneration timer runs. It also checks how the environment controller ranks a room's fog
 * against pushed fog. Rooms are not really streamed out; the tests broadcast the hide and show
 * events themselves. To give a room other weather they swap the type on its shared attributes,
 * have the actor made anew and put the type back.
 */
#include "BiomeTestTypes.h"
#include "CorvainGameState.h"
#include "ZRNGameBlueprintLibrary.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Environment/EnvironmentAttributesAsset.h"
#include "Game/Environment/EnvironmentControllerComponent.h"
#include "Game/Environment/EnvironmentFogDataAsset.h"
#include "Game/Environment/EnvironmentRainDataAsset.h"
#include "Game/Environment/MapEnvironmentComponent.h"
#include "Game/Environment/RoomEnvironmentActor.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/Player/ProgressManager.h"
#include "LevelBootTest.h"
#include "WetnessComponent.h"

#include <gtest/gtest.h>

namespace
{
	// The shipped test biome booted from its stored layouts with every room shown.
	class FMapEnvironmentTest : public LevelBootTest::FLevelBootTest
	{
	protected:
		void SetUp() override
		{
			FLevelBootTest::SetUp();
			// A console variable outlives the world, so TearDown sets it to 2 for the tests that
			// follow.
			LevelBootTest::SetVariable(TEXT("ZRN.LevelGenStreaming_Debug_Heuristic"), TEXT("0"));
			Generator = SpawnRecipe();
			Generator->Boot_Async([] {});
			ASSERT_GE(FramesUntil([this] { return Generator->IsFinished(); }), 0);
			// The count is checked first because Last() must not be called on an empty array. A
			// negative frame count means the condition was never met.
			ASSERT_GE(FramesUntil([this] { return Generator->RoomActors.Num() > 0 && Generator->RoomActors.Last()->IsShown(); }), 0);
		}

		void TearDown() override
		{
			LevelBootTest::SetVariable(TEXT("ZRN.LevelGenStreaming_Debug_Heuristic"), TEXT("2"));
			FLevelBootTest::TearDown();
		}

		UMapEnvironmentComponent* Environment() const { return GameState()->GetMapEnvironment(); }
		ALevelGenRoomStreamingActor* Room(int32 Index) const { return Generator->RoomActors[Index]; }

		// The asset is rooted because no property refers to it while a test holds it by a plain
		// pointer. Without a name the engine makes up a unique one; the tower test names the
		// replacements it refers to by soft pointer.
		template <typename T>
		T* Make(const TCHAR* Name = nullptr)
		{
			T* Asset = NewObject<T>(GetTransientPackage(), Name != nullptr ? FName(Name) : NAME_None);
			Asset->AddToRoot();
			Rooted.Add(Asset);
			return Asset;
		}

		UEnvironmentAttributesAsset* AttributesWithFog(float Density, const TCHAR* Name = nullptr)
		{
			UEnvironmentAttributesAsset* Attributes = Make<UEnvironmentAttributesAsset>(Name);
			UEnvironmentFogDataAsset* Fog = Make<UEnvironmentFogDataAsset>();
			Fog->ExponentialHeightFog.FogDensity = {true, Density};
			// With a single variant the remainder is 0 for every seed, so the expected fog does
			// not depend on how many seeds were drawn before.
			Attributes->Generators.AddDefaulted_GetRef().Fog = Fog;
			return Attributes;
		}

		// The room's actor renamed away and the room shown again: a fresh actor is made for it.
		ARoomEnvironmentActor* Respawn(int32 Index)
		{
			// The actor must be fetched before the hide, after which the lookup gives null. It is
			// renamed because the room would otherwise take it back, with the weather it already
			// had; under the new name it is passed over.
			Environment()->GetRoomEnvironmentActor(Index)->Rename(*FString::Printf(TEXT("Old_%d"), Index));
			Room(Index)->OnRoomBeginHide.Broadcast(Room(Index));
			Room(Index)->OnRoomShown.Broadcast(Room(Index));
			return Environment()->GetRoomEnvironmentActor(Index);
		}

		ARadudRecipeLevelGenActor* Generator = nullptr;
	};
}

TEST_F(FMapEnvironmentTest, EveryShownRoomGetsItsNamedActorAtItsCentre)
{
	const ULevelGenMap* Map = Generator->GetFinishedMap()->MapData;
	ASSERT_EQ(Environment()->GetRoomActors().Num(), Map->Rooms.Num());
	for (int32 Index = 0; Index < Map->Rooms.Num(); ++Index)
	{
		const ARoomEnvironmentActor* Actor = Environment()->GetRoomEnvironmentActor(Index);
		ASSERT_NE(Actor, nullptr) << Index;
		// The index is padded to three digits: room 7 gives RoomEnviromentActor_Room_007.
		EXPECT_EQ(Actor->GetName(), FString::Printf(TEXT("RoomEnviromentActor_Room_%03d"), Index));
		EXPECT_EQ(Actor->GetLevel(), Room(Index)->GetMainLevel());
		EXPECT_EQ(Actor->RoomIndex, Index);
		EXPECT_TRUE(Actor->GetActorLocation().Equals(Map->Rooms[Index].Collision.AABB.GetCenter()));
		EXPECT_EQ(Actor->GetWetnessComponent()->GetTriangleVertices().Num(), Map->Rooms[Index].Collision.Tris.Num());
	}
	// An index one past the end or below zero gives null.
	EXPECT_EQ(Environment()->GetRoomEnvironmentActor(Map->Rooms.Num()), nullptr);
	EXPECT_EQ(Environment()->GetRoomEnvironmentActor(-1), nullptr);
}

TEST_F(FMapEnvironmentTest, SeedsComeOneAfterAnotherFromTheProcessCounter)
{
	// The first seed is not a fixed number, since earlier tests in the same process may have moved
	// the counter; the later checks count from it.
	const int32 First = Environment()->GetEnvironmentSeed();
	EXPECT_GE(First, 12345);
	EXPECT_EQ(Environment()->GetGeneratorSeed(), GameState()->GetLevelGenerationSeed());
	Environment()->GenerateEnvironment();
	EXPECT_EQ(Environment()->GetEnvironmentSeed(), First + 1);
	// The direct draw uses up a seed as well. Coming right after First + 1, it shows that the
	// regeneration drew exactly one.
	EXPECT_EQ(UMapEnvironmentComponent::DrawEnvironmentSeed(), First + 2);
}

// The hide leaves the actor in the room's level; shown again, the room takes it back instead of
// staying without weather.
TEST_F(FMapEnvironmentTest, ARoomShownAgainTakesItsActorBack)
{
	ARoomEnvironmentActor* Actor = Environment()->GetRoomEnvironmentActor(3);
	ASSERT_NE(Actor, nullptr);
	Room(3)->OnRoomBeginHide.Broadcast(Room(3));
	EXPECT_EQ(Environment()->GetRoomEnvironmentActor(3), nullptr);
	Room(3)->OnRoomShown.Broadcast(Room(3));
	// The same pointer is expected, not merely another actor for the same room.
	EXPECT_EQ(Environment()->GetRoomEnvironmentActor(3), Actor);
}

TEST_F(FMapEnvironmentTest, TheRegenerationTimerRunsOnlyForAnOpenInterval)
{
	EXPECT_TRUE(Environment()->IsRegenerationTimerActive());
	struct FCase
	{
		float Min, Max;
		bool bTimer;
	};
	// Refused are an empty interval (60 to 60), a reversed one (90 to 60) and one with a negative
	// minimum. A minimum of 0 is allowed as long as the maximum lies above it.
	for (const FCase& Case : {FCase{60.f, 60.f, false}, FCase{90.f, 60.f, false}, FCase{-1.f, 60.f, false}, FCase{0.f, 1.f, true}})
	{
		UMapEnvironmentComponent* Other = NewObject<UMapEnvironmentComponent>(GameState());
		Other->GenerationMinInterval = Case.Min;
		Other->GenerationMaxInterval = Case.Max;
		// The limits are set before this call because the timer is expected to be decided by the
		// time the component is registered.
		Other->RegisterComponent();
		EXPECT_EQ(Other->IsRegenerationTimerActive(), Case.bTimer) << Case.Min << " " << Case.Max;
		Other->DestroyComponent();
	}
}

TEST_F(FMapEnvironmentTest, RoomSeedsAddTheIndexToTheSeedsMagnitudeWithoutOverflow)
{
	struct FCase
	{
		int32 Seed, RoomIndex, Expected;
	};
	// The magnitude of MIN_int32 is one more than an int32 can hold, so it becomes MAX_int32;
	// MAX_int32 plus 5 stops there too. 5 with index -10 would be -5 and is raised to 0. The
	// result is thus never negative here and can be used with a modulo to pick a variant.
	const FCase Cases[] = {{12345, 3, 12348}, {-7, 2, 9}, {MIN_int32, 0, MAX_int32}, {MAX_int32, 5, MAX_int32}, {5, -10, 0}, {-1, 0, 1}};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(UMapEnvironmentComponent::MakeRoomSeed(Case.Seed, Case.RoomIndex), Case.Expected) << Case.Seed << " " << Case.RoomIndex;
	}
}

TEST_F(FMapEnvironmentTest, ARoomTakesItsTypesVariantAndTheControllerItsFogInTheRoom)
{
	ULevelGenRoomAttributes* RoomType = Generator->GetFinishedMap()->MapData->Rooms[0].Room->Attributes;
	UObject* Saved = RoomType->EnvironmentTypeObj;
	RoomType->EnvironmentTypeObj = AttributesWithFog(0.7f);
	ARoomEnvironmentActor* Actor = Respawn(0);
	// The attributes belong to the map's room description, not to the actor. They are put back
	// before the first ASSERT, which would leave the test early.
	RoomType->EnvironmentTypeObj = Saved;
	ASSERT_NE(Actor, nullptr);
	ASSERT_NE(Actor->FogDataAsset, nullptr);
	EXPECT_FLOAT_EQ(Actor->FogDataAsset->ExponentialHeightFog.FogDensity.Value, 0.7f);

	UEnvironmentControllerComponent* Controller = GameState()->GetEnvironmentController();
	GameState()->GetProgressManager()->SetPlayerRoom(Host->PlayerState, 0);
	// The player's room was only just set, so the targets are worked out at once instead of
	// waiting for a tick.
	Controller->RecalculateTargetAssets();
	EXPECT_EQ(Controller->GetRoomActor(), Actor);
	EXPECT_FLOAT_EQ(Controller->GetTargetFogAsset()->ExponentialHeightFog.FogDensity.Value, 0.7f);

	// A push at 0 ranks 10, above the room's 1; at -10 it ranks 0 and the room's fog stays.
	UEnvironmentFogDataAsset* Pushed = Make<UEnvironmentFogDataAsset>();
	Pushed->ExponentialHeightFog.FogDensity = {true, 0.1f};
	const int32 Above = Controller->PushFogElement(Pushed, 0);
	EXPECT_FLOAT_EQ(Controller->GetTargetFogAsset()->ExponentialHeightFog.FogDensity.Value, 0.1f);
	// The first push has to go before the second: at rank 10 it would still win and hide the
	// result for -10.
	Controller->PopElement(Above);
	Controller->PushFogElement(Pushed, -10);
	EXPECT_FLOAT_EQ(Controller->GetTargetFogAsset()->ExponentialHeightFog.FogDensity.Value, 0.7f);
	Step(3);
	EXPECT_FLOAT_EQ(Actor->GetWetnessComponent()->GetDrynessWetness(), Controller->GetWetness()) << "the room's wetness follows the rain";
}

TEST_F(FMapEnvironmentTest, InTheTowerThePhasePicksAReplacementTheLastPastTheEnd)
{
	// Phase 5 lies past the two replacements, so the last one is expected. Phase and biome must be
	// set before Respawn, since the replacement is chosen as the actor gets its weather.
	UZRNGameBlueprintLibrary::SetGameInstanceCounter(World, TEXT("TTPhaseCount"), 5);
	Biomes()->SetRestartBiomeConfig(MakeConfig(EBiome::TimelessTower));
	UEnvironmentAttributesAsset* Own = AttributesWithFog(0.1f);
	UEnvironmentAttributesAsset* Second = AttributesWithFog(0.2f, TEXT("TowerReplacementSecond"));
	Own->TimelessTowerReplacements = {TSoftObjectPtr<UEnvironmentAttributesAsset>(AttributesWithFog(0.3f, TEXT("TowerReplacementFirst"))),
	    TSoftObjectPtr<UEnvironmentAttributesAsset>(Second)};
	ULevelGenRoomAttributes* RoomType = Generator->GetFinishedMap()->MapData->Rooms[1].Room->Attributes;
	UObject* Saved = RoomType->EnvironmentTypeObj;
	RoomType->EnvironmentTypeObj = Own;
	ARoomEnvironmentActor* Actor = Respawn(1);
	RoomType->EnvironmentTypeObj = Saved;
	Biomes()->SetRestartBiomeConfig(nullptr);
	ASSERT_NE(Actor, nullptr);
	// Each asset has its own fog density, but the pointer alone tells them apart: Own would mean
	// that no replacement was made, the first one that the phase was not held to the end of the
	// list.
	EXPECT_EQ(Actor->EnvironmentAttributes, Second);
}

// The shipped start room takes the test biome's weather: a seed of 0 or more picks one of its
// two variants in turn.
TEST_F(FMapEnvironmentTest, TheShippedStartRoomShowsAVariantOfTheTestBiomesWeather)
{
	const ARoomEnvironmentActor* Actor = Environment()->GetRoomEnvironmentActor(0);
	ASSERT_NE(Actor, nullptr);
	const UEnvironmentAttributesAsset* Attributes = Actor->EnvironmentAttributes;
	ASSERT_NE(Attributes, nullptr);
	EXPECT_EQ(Attributes->GetName(), TEXT("EA_TestBiome"));
	ASSERT_EQ(Attributes->Generators.Num(), 2);
	ASSERT_NE(Attributes->MinValues.Rain, nullptr);
	ASSERT_NE(Attributes->MaxValues.Fog, nullptr);
	// For room 0 the index adds nothing: a map seed of 12345 stays 12345 and picks variant 1,
	// 12346 picks variant 0.
	const int32 Seed = UMapEnvironmentComponent::MakeRoomSeed(Environment()->GetEnvironmentSeed(), 0);
	const FEnvironmentAttributesInfo& Picked = Attributes->Generators[Seed % 2];
	ASSERT_NE(Actor->RainDataAsset, nullptr);
	ASSERT_NE(Actor->FogDataAsset, nullptr);
	EXPECT_FLOAT_EQ(Actor->RainDataAsset->RainParticleIntensity, Picked.Rain->RainParticleIntensity);
	EXPECT_FLOAT_EQ(Actor->FogDataAsset->ExponentialHeightFog.FogDensity.Value, Picked.Fog->ExponentialHeightFog.FogDensity.Value);
}
