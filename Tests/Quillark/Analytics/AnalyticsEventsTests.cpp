/*
 * Checks the analytics events the game sends: names, attributes in order, the room an actor is in,
 * and the enable and pause switches. A recording provider replaces the default one, so events sent
 * through UCorvainHelperLibrary end up in a list the tests can read. The level id comes from
 * static fields of the game state, and room lookups go through the biome manager's current map.
 * The fixture builds that map but leaves it unset, so a test that needs rooms has to install it
 * first.
 */
#include "CoreMinimal.h"
#include "Analytics.h"
#include "AnalyticsProviderRecording.h"
#include "Components/SceneComponent.h"
#include "Collision/CollisionMesh.h"
#include "CorvainGameState.h"
#include "CorvainHelperLibrary.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "GameFramework/Actor.h"
#include "Math/TranslationMatrix.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>
#include <string>


namespace
{
	using FAttr = FAnalyticsEventAttribute;

	const TCHAR* const ZeroPosition = TEXT("\"float:x\":0,\"float:y\":0,\"float:z\":0");

	// A level with the game state and a two-room map: "Hall" from (0,0,-100) to (1000,1000,500)
	// placed at (100,0,0), "Vault" from (2000,0,0) to (3000,1000,500) placed at (2000,0,0).
	class FAnalyticsEventsTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			Provider = MakeShared<FAnalyticsProviderRecording>();
			// The provider is global, so TearDown has to reset it or later tests would go on
			// sending to this recorder.
			FAnalytics::Get().SetDefaultConfiguredProvider(Provider);
			ACorvainGameState::StaticMapName = TEXT("Crater");
			// Map name and seed together form the level id "Crater:12" that the tests expect.
			ACorvainGameState::StaticLevelGenRandomSeed = 12;
			World = UWorld::CreateWorld(EWorldType::Game, false, FName(TEXT("Crater")));
			GameState = World->SpawnActor<ACorvainGameState>();
			Map = NewObject<ULevelGenMapIngame>(GetTransientPackage());
			// The fixture's raw pointer does not keep the map alive, so it is rooted against
			// garbage collection until TearDown.
			Map->AddToRoot();
			Map->MapData = NewObject<ULevelGenMap>(Map);
			AddRoom(TEXT("Hall"), FVector(100.f, 0.f, 0.f), FBox(FVector(0.f, 0.f, -100.f), FVector(1000.f, 1000.f, 500.f)));
			AddRoom(TEXT("Vault"), FVector(2000.f, 0.f, 0.f), FBox(FVector(2000.f, 0.f, 0.f), FVector(3000.f, 1000.f, 500.f)));
		}

		virtual void TearDown() override
		{
			// Unrooting has to come before the collection below, or the map would survive it.
			Map->RemoveFromRoot();
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
			FAnalytics::Get().ResetDefaultConfiguredProvider();
			// These statics outlive the world, so they are cleared by hand to keep the level id
			// out of other tests.
			ACorvainGameState::StaticMapName.Empty();
			ACorvainGameState::StaticLevelGenRandomSeed = 0;
		}

		void AddRoom(const TCHAR* Name, const FVector& Origin, const FBox& Bounds)
		{
			ULevelGenRoomInfo* Info = NewObject<ULevelGenRoomInfo>(Map);
			Info->RoomName = Name;
			FLevelGenMapRoomInstance& Room = Map->MapData->Rooms.AddDefaulted_GetRef();
			// Bounds are given in world space, but a room's triangles are local to its origin.
			// Hall's X range of 0 to 1000 becomes -100 to 900, and the translation by 100 puts it
			// back.
			Info->Triangles = FCollisionMesh::BoxTriangles(Bounds.ShiftBy(-Origin));
			Map->MapData->SetupRoomInstance(Room, Info, FTranslationMatrix(Origin));
			// Lookups by location use these structures, so they are rebuilt after the new room is
			// set up.
			Map->RebuildSpatialStructures();
		}

		AActor* SpawnAt(const FVector& Location)
		{
			AActor* Actor = World->SpawnActor<AActor>();
			// A plain AActor has no root component, and without one SetActorLocation has nothing
			// to move.
			USceneComponent* Root = NewObject<USceneComponent>(Actor, TEXT("Root"));
			Actor->SetRootComponent(Root);
			Root->RegisterComponent();
			Actor->SetActorLocation(Location);
			return Actor;
		}

		// Needs at least one recorded event, as Last on an empty array fails.
		const TArray<FAttr>& LastAttributes() const { return Provider->Events.Last().Attributes; }

		// Readable failures: the attributes as "name=value" lines.
		static std::string Describe(const TArray<FAttr>& Attributes)
		{
			std::string Text;
			for (const FAttr& Attribute : Attributes)
			{
				Text += std::string(*Attribute.AttrName) + "=" + *Attribute.AttrValueString + "|" + std::to_string(Attribute.AttrValueNumber) + "|"
					+ (Attribute.AttrValueBool ? "true" : "false") + "\n";
			}
			return Text;
		}

		TSharedPtr<FAnalyticsProviderRecording> Provider;
		UWorld* World = nullptr;
		ACorvainGameState* GameState = nullptr;
		ULevelGenMapIngame* Map = nullptr;
	};
}

TEST_F(FAnalyticsEventsTest, BossPhaseAndMenuScreenCarryTheirAttributesThenTheLevelId)
{
	UCorvainHelperLibrary::SendAnalyticsEventBossPhase(FName(TEXT("Warden")), 0);
	// Fatal, because the next lines index the first event.
	ASSERT_EQ(Provider->Events.Num(), 1);
	EXPECT_EQ(Provider->Events[0].EventName, TEXT("boss_phase"));
	// Phase 0 is sent as a number, not left out for being zero.
	EXPECT_EQ(Describe(LastAttributes()), Describe({FAttr(TEXT("boss_name"), TEXT("Warden")), FAttr(TEXT("int32:phase"), 0.0), FAttr(TEXT("level_id"), TEXT("Crater:12"))}));

	UCorvainHelperLibrary::SendAnalyticsEventMenuScreen(TEXT("Settings"));
	EXPECT_EQ(Provider->Events.Last().EventName, TEXT("MenuScreen"));
	EXPECT_EQ(Describe(LastAttributes()), Describe({FAttr(TEXT("menu_screen"), TEXT("Settings")), FAttr(TEXT("level_id"), TEXT("Crater:12"))}));

	// Between levels there is no level id.
	ACorvainGameState::StaticMapName.Empty();
	UCorvainHelperLibrary::SendAnalyticsEventMenuScreen(TEXT("Title"));
	// The seed is still 12 here; an empty map name alone is enough to drop the attribute.
	EXPECT_EQ(Describe(LastAttributes()), Describe({FAttr(TEXT("menu_screen"), TEXT("Title"))}));
}

TEST_F(FAnalyticsEventsTest, MenuScreenWithLocationNamesTheRoomTheActorStandsIn)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bActor;
		bool bMap;
		FVector Location;
		const TCHAR* WorldPos;
		const TCHAR* Level;
		const TCHAR* LevelPos;
	};
	// Positions are printed without decimals, and the level position is relative to the room's
	// origin: 600.4 - 100 = 500.4 becomes 500, and -0.4 becomes -0. X 1500 lies between Hall,
	// ending at 1000, and Vault, starting at 2000, so the level is "<unknown>". With no map at all
	// the level is empty instead.
	const FCase Cases[] = {
		{TEXT("no actor"), false, true, FVector::ZeroVector, ZeroPosition, TEXT(""), ZeroPosition},
		{TEXT("in the first room"), true, true, FVector(600.4f, 250.f, -0.4f), TEXT("\"float:x\":600,\"float:y\":250,\"float:z\":-0"), TEXT("Hall"),
			TEXT("\"float:x\":500,\"float:y\":250,\"float:z\":-0")},
		{TEXT("in the second room"), true, true, FVector(2500.f, 10.f, 20.f), TEXT("\"float:x\":2500,\"float:y\":10,\"float:z\":20"), TEXT("Vault"),
			TEXT("\"float:x\":500,\"float:y\":10,\"float:z\":20")},
		{TEXT("in no room"), true, true, FVector(1500.f, 0.f, 0.f), TEXT("\"float:x\":1500,\"float:y\":0,\"float:z\":0"), TEXT("<unknown>"), ZeroPosition},
		{TEXT("no current map"), true, false, FVector(600.f, 0.f, 0.f), TEXT("\"float:x\":600,\"float:y\":0,\"float:z\":0"), TEXT(""), ZeroPosition},
	};
	for (const FCase& Case : Cases)
	{
		// Set anew for each case, since the last one runs without a map.
		GameState->GetBiomeManager()->SetCurrentBiomeMap(Case.bMap ? Map : nullptr, nullptr);
		const AActor* Actor = Case.bActor ? SpawnAt(Case.Location) : nullptr;
		UCorvainHelperLibrary::SendAnalyticsEventMenuScreenWithLocation(TEXT("Pause"), Actor);
		EXPECT_EQ(Provider->Events.Last().EventName, TEXT("MenuScreen")) << Case.Name;
		const TArray<FAttr> Expected{FAttr(TEXT("menu_screen"), TEXT("Pause")), FAttr(TEXT("{}:world_pos"), Case.WorldPos), FAttr(TEXT("level"), Case.Level),
			FAttr(TEXT("{}:level_pos"), Case.LevelPos), FAttr(TEXT("level_id"), TEXT("Crater:12"))};
		EXPECT_EQ(Describe(LastAttributes()), Describe(Expected)) << Case.Name;
	}
}

TEST_F(FAnalyticsEventsTest, RoomInfoTakesAKnownRoomIndexAndIgnoresActorsBeingDestroyed)
{
	GameState->GetBiomeManager()->SetCurrentBiomeMap(Map, nullptr);
	AActor* Actor = SpawnAt(FVector(600.f, 0.f, 0.f));
	// Stale values show that the call overwrites its outputs rather than leaving them untouched.
	FString Room = TEXT("stale");
	FVector Position(1.f, 1.f, 1.f);

	// A known index wins over the room the location is in.
	EXPECT_TRUE(UCorvainHelperLibrary::GetRoomAnalyticsInfo(Actor, 1, Room, Position));
	EXPECT_EQ(Room, TEXT("Vault"));
	// Relative to Vault's origin: 600 - 2000 = -1400, although the actor stands in Hall.
	EXPECT_EQ(Position, FVector(-1400.f, 0.f, 0.f));
	// An index past the rooms names no room and keeps the zero position.
	EXPECT_TRUE(UCorvainHelperLibrary::GetRoomAnalyticsInfo(Actor, 2, Room, Position));
	EXPECT_EQ(Room, TEXT("<unknown>"));
	EXPECT_EQ(Position, FVector::ZeroVector);

	Actor->Destroy();
	Room = TEXT("stale");
	// Index -1 names no known room. The destroyed actor makes the call fail, and the room name
	// must still be cleared.
	EXPECT_FALSE(UCorvainHelperLibrary::GetRoomAnalyticsInfo(Actor, -1, Room, Position));
	EXPECT_TRUE(Room.IsEmpty());
}

TEST_F(FAnalyticsEventsTest, InteractNamesTheTargetsClassAndPlaceEvenWithoutAMap)
{
	AActor* Actor = SpawnAt(FVector(2500.f, 10.f, 20.f));
	GameState->GetBiomeManager()->SetCurrentBiomeMap(Map, nullptr);
	UCorvainHelperLibrary::SendAnalyticsEventInteract(Actor);
	EXPECT_EQ(Provider->Events.Last().EventName, TEXT("interact"));
	const TCHAR* const WorldPos = TEXT("\"float:x\":2500,\"float:y\":10,\"float:z\":20");
	// X 2500 is inside Vault, whose origin at 2000 leaves 500 for the level position.
	EXPECT_EQ(Describe(LastAttributes()), Describe({FAttr(TEXT("target_type"), TEXT("Actor")), FAttr(TEXT("{}:world_pos"), WorldPos), FAttr(TEXT("level"), TEXT("Vault")),
		FAttr(TEXT("{}:level_pos"), TEXT("\"float:x\":500,\"float:y\":10,\"float:z\":20")), FAttr(TEXT("level_id"), TEXT("Crater:12"))}));

	// Without a map the event is still sent, with an empty level and a zero level position.
	GameState->GetBiomeManager()->SetCurrentBiomeMap(nullptr, nullptr);
	UCorvainHelperLibrary::SendAnalyticsEventInteract(Actor);
	EXPECT_EQ(Describe(LastAttributes()), Describe({FAttr(TEXT("target_type"), TEXT("Actor")), FAttr(TEXT("{}:world_pos"), WorldPos), FAttr(TEXT("level"), TEXT("")),
		FAttr(TEXT("{}:level_pos"), ZeroPosition), FAttr(TEXT("level_id"), TEXT("Crater:12"))}));

	const int32 Sent = Provider->Events.Num();
	Actor->Destroy();
	UCorvainHelperLibrary::SendAnalyticsEventInteract(Actor);
	// An actor being destroyed adds no event, so the count stays as it was.
	EXPECT_EQ(Provider->Events.Num(), Sent);
}

TEST_F(FAnalyticsEventsTest, TheSwitchesDropEventsWhileDisabledOrPaused)
{
	struct FCase
	{
		bool bEnabled;
		bool bPaused;
		bool bRecorded;
	};
	// All four combinations; an event gets through only when enabled and not paused.
	const FCase Cases[] = {{true, false, true}, {false, false, false}, {true, true, false}, {false, true, false}};
	for (const FCase& Case : Cases)
	{
		UCorvainHelperLibrary::SetAnalyticsEnabled(Case.bEnabled);
		UCorvainHelperLibrary::SetAnalyticsPaused(Case.bPaused);
		// The provider keeps its events across cases, so each one is judged by the increase.
		const int32 Before = Provider->Events.Num();
		UCorvainHelperLibrary::SendAnalyticsEventMenuScreen(TEXT("Settings"));
		EXPECT_EQ(Provider->Events.Num() - Before, Case.bRecorded ? 1 : 0) << Case.bEnabled << Case.bPaused;
		// The two switches are reported separately: pausing does not change the enabled state, nor
		// the other way round.
		EXPECT_EQ(Provider->IsEnabled(), Case.bEnabled);
		EXPECT_EQ(Provider->IsPaused(), Case.bPaused);
	}
	// Without a provider the switches do nothing.
	FAnalytics::Get().SetDefaultConfiguredProvider(nullptr);
	// Nothing is left to observe here; the calls just have to return without a crash.
	UCorvainHelperLibrary::SetAnalyticsEnabled(true);
	UCorvainHelperLibrary::SetAnalyticsPaused(false);
}
