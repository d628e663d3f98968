/*
 * Checks what the helper library answers about generated rooms and levels: the room an actor is
 * in, a room's attributes and generation tags, the streaming actor and the other actors of a
 * level, and the creation and listing of level instances. The fixture builds a map of two
 * overlapping rooms, and the tests query it through the world or through actors placed in it. Room
 * lookups reach the map through the game state's biome manager, so taking the map away there turns
 * them off. The final test has no world and checks what a null context gives.
 */
#include "CorvainGameState.h"
#include "CorvainHelperLibrary.h"
#include "CorvainLevelScriptActor.h"
#include "Engine/Level.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/Radud/RadudLocatorSpawnInfoComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Misc/Paths.h"
#include "StaticsWorldTest.h"

namespace
{
	using UHelper = UCorvainHelperLibrary;

	// Two rooms side by side along X, 1000 units each, overlapping from X = 700 to 900; the
	// cellar carries attributes and generation tags.
	class FHelperRoomTest : public FStaticsWorldTest
	{
	protected:
		// The rooms have to exist before their info and map entries can be filled in. Along X the
		// hall covers -100 to 900 and the cellar 700 to 1700, so a point at 800 lies in both and
		// one at 1500 in the cellar alone. The hall is left without attributes and tags as the
		// counterexample.
		virtual void SetUp() override
		{
			FStaticsWorldTest::SetUp();
			Hall = AddRoom(TEXT("Hall"), FVector(400.f, 0.f, 0.f), FVector(1000.f));
			Cellar = AddRoom(TEXT("Cellar"), FVector(1200.f, 0.f, 0.f), FVector(1000.f));
			ULevelGenRoomAttributes* Attributes = NewObject<ULevelGenRoomAttributes>(RoomInfo(Cellar));
			Attributes->RoomAttributes.Add(TEXT("Biome"), TEXT("ARENA"));
			// This attribute has a key but no value, so queries for it show that presence of the
			// key is what counts.
			Attributes->RoomAttributes.Add(TEXT("Dark"), FString());
			RoomInfo(Cellar)->Attributes = Attributes;
			Map->Rooms[Cellar].GenerationTags = {TEXT("Boss"), TEXT("Loot")};
		}

		AActor* SpawnActorAt(const FVector& Location, AActor* Owner = nullptr)
		{
			FActorSpawnParameters Params;
			Params.Owner = Owner;
			AActor* Actor = World->SpawnActor<AActor>(AActor::StaticClass(), FTransform(Location), Params);
			// A plain AActor has no root component and so nowhere to keep the spawn transform. The
			// root is added by hand, and the location must be set again afterwards or the actor
			// would report the origin.
			USceneComponent* Root = NewObject<USceneComponent>(Actor, TEXT("Root"));
			Actor->SetRootComponent(Root);
			Root->RegisterComponent();
			Actor->SetActorLocation(Location);
			return Actor;
		}

		int32 Hall = -1;
		int32 Cellar = -1;
	};
}

// GetRoomIndex is checked through its sources: the actor's own place, then the places of its
// owners, and the room index kept in a spawn info component for an actor that lies outside.
TEST_F(FHelperRoomTest, AnActorsRoomComesFromItsPlaceTheOverlapsPreferenceOrItsOwners)
{
	const FVector Outside(0.f, 5000.f, 0.f);
	AActor* InCellar = SpawnActorAt(FVector(1500.f, 0.f, 0.f));
	AActor* InOverlap = SpawnActorAt(FVector(800.f, 0.f, 0.f));
	AActor* Gun = SpawnActorAt(Outside, InCellar);
	// The chain runs from the projectile over an unnamed actor and the gun to the actor in the
	// cellar. The first three lie outside, so the search has to climb three owners and not stop at
	// the first.
	AActor* Projectile = SpawnActorAt(Outside, SpawnActorAt(Outside, Gun));
	AActor* Stray = SpawnActorAt(Outside, SpawnActorAt(Outside));
	AActor* Placed = SpawnActorAt(Outside);
	URadudLocatorSpawnInfoComponent* SpawnInfo = NewObject<URadudLocatorSpawnInfoComponent>(Placed);
	SpawnInfo->RoomIndex = Hall;
	SpawnInfo->RegisterComponent();

	struct FCase
	{
		const char* Name;
		const AActor* Actor;
		int32 Preferred;
		int32 Expected;
	};
	// A preferred room decides between rooms that both hold the point; it does not override the
	// place. At X = 800 either room can win, but at X = 1500 a preference for the hall is ignored.
	const FCase Cases[] = {
		{"inside one room", InCellar, -1, Cellar},
		{"in the overlap, the hall preferred", InOverlap, Hall, Hall},
		{"in the overlap, the cellar preferred", InOverlap, Cellar, Cellar},
		{"a preference that does not hold the point", InCellar, Hall, Cellar},
		{"three owners up to the one in a room", Projectile, -1, Cellar},
		{"owners all outside", Stray, -1, -1},
		{"outside, from its spawn info", Placed, -1, Hall},
		{"no actor", nullptr, -1, -1},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(UHelper::GetRoomIndex(Case.Actor, Case.Preferred), Case.Expected) << Case.Name;
	}
	// The player stands at X = 1500, in the cellar, which carries the attribute; the second player
	// is outside both rooms.
	EXPECT_TRUE(UHelper::IsPlayerInRoomWithAttribute(World, SpawnCharacter(FVector(1500.f, 0.f, 0.f)), TEXT("Dark")));
	EXPECT_FALSE(UHelper::IsPlayerInRoomWithAttribute(World, SpawnCharacter(Outside), TEXT("Dark")));

	// The library's map is the biome manager's; without one nobody is in a room.
	EXPECT_EQ(UHelper::GetBiomeManager(InCellar), GameState()->GetBiomeManager());
	EXPECT_EQ(UHelper::GetCurrentBiomeMap(InCellar), MapView);
	// Done last, because the lookups above depend on this map. The actor has not moved, yet its
	// room is now -1.
	GameState()->GetBiomeManager()->SetCurrentBiomeMap(nullptr, nullptr);
	EXPECT_EQ(UHelper::GetCurrentBiomeMap(InCellar), nullptr);
	EXPECT_EQ(UHelper::GetRoomIndex(InCellar, -1), -1);
}

// Runs the same queries against a room with data, a room without and two invalid indices. The
// invalid ones must answer like the empty room, so callers can pass -1 straight from a failed room
// lookup.
TEST_F(FHelperRoomTest, AttributeAndTagQueriesGiveTheNeutralAnswerOutsideTheMap)
{
	const TSet<FName> BossOrRift{TEXT("Boss"), TEXT("Rift")};
	const TSet<FName> Rift{TEXT("Rift")};
	struct FCase
	{
		const char* Name;
		int32 Room;
		bool bHasBiome;
		bool bBiomeIsArena;
		bool bDarkIsEmpty;
		bool bBossTag;
		bool bNoneTag;
		bool bAnyBossOrRift;
		bool bAnyRift;
		bool bAnyOfNone;
		int32 AttributeCount;
	};
	const FCase Cases[] = {
		{"the cellar", Cellar, true, true, true, true, false, true, false, false, 2},
		{"the hall, without attributes or tags", Hall, false, false, false, false, false, false, false, false, 0},
		{"no room", -1, false, false, false, false, false, false, false, false, 0},
		{"an index past the rooms", 2, false, false, false, false, false, false, false, false, 0},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(UHelper::HasRoomAttributeByIndex(World, Case.Room, TEXT("Biome")), Case.bHasBiome) << Case.Name;
		// The stored value is ARENA and the query says Arena, so values are compared without
		// regard to case.
		EXPECT_EQ(UHelper::HasRoomAttributeValueByIndex(World, Case.Room, TEXT("Biome"), TEXT("Arena")), Case.bBiomeIsArena) << Case.Name;
		EXPECT_EQ(UHelper::HasRoomAttributeValueByIndex(World, Case.Room, TEXT("Dark"), TEXT("")), Case.bDarkIsEmpty) << Case.Name;
		EXPECT_EQ(UHelper::HasRoomGenerationTagByIndex(World, Case.Room, TEXT("Boss")), Case.bBossTag) << Case.Name;
		// NAME_None matches nothing, even in a room that has tags.
		EXPECT_EQ(UHelper::HasRoomGenerationTagByIndex(World, Case.Room, NAME_None), Case.bNoneTag) << Case.Name;
		EXPECT_EQ(UHelper::HasRoomGenerationTagAnyByIndex(World, Case.Room, BossOrRift), Case.bAnyBossOrRift) << Case.Name;
		EXPECT_EQ(UHelper::HasRoomGenerationTagAnyByIndex(World, Case.Room, Rift), Case.bAnyRift) << Case.Name;
		// An empty set asks for any of no tags, which is false even for the cellar with its two.
		EXPECT_EQ(UHelper::HasRoomGenerationTagAnyByIndex(World, Case.Room, TSet<FName>()), Case.bAnyOfNone) << Case.Name;
		EXPECT_EQ(UHelper::GetRoomAttributesByIndex(World, Case.Room).Num(), Case.AttributeCount) << Case.Name;
	}
	// A copy: changing it leaves the room as it was.
	TMap<FName, FString> Copy = UHelper::GetRoomAttributesByIndex(World, Cellar);
	Copy.Add(TEXT("Biome"), TEXT("Desert"));
	EXPECT_TRUE(UHelper::HasRoomAttributeValueByIndex(World, Cellar, TEXT("Biome"), TEXT("arena")));
}

// The lookup goes by level and not by position: the actor at the origin stands inside the hall,
// yet the answer is the cellar's streaming actor because the level script refers to it.
TEST_F(FHelperRoomTest, TheStreamingActorOfALevelIsTheOneItsLevelScriptNames)
{
	AActor* Actor = SpawnActorAt(FVector::ZeroVector);
	// There is no level script of the game's class yet, so there is no streaming actor to return
	// and no reload to trigger.
	EXPECT_EQ(UHelper::GetLevelGenRoomStreamingActor(Actor), nullptr);
	EXPECT_FALSE(UHelper::TriggerForceLevelReload(Actor));

	ACorvainLevelScriptActor* Script = World->SpawnActor<ACorvainLevelScriptActor>();
	Script->LevelGenRoomStreamingActor = RoomStreaming(Cellar);
	EXPECT_EQ(UHelper::GetLevelGenRoomStreamingActor(Actor), RoomStreaming(Cellar));
	EXPECT_EQ(UHelper::GetLevelGenRoomStreamingActor(nullptr), nullptr);

	// Here the actor serves as context to reach the map, and the index picks the room. An index
	// without a room and a missing context both give null.
	EXPECT_EQ(UHelper::GetLevelGenRoomStreamingActorByRoomIndex(Actor, Cellar), RoomStreaming(Cellar));
	EXPECT_EQ(UHelper::GetLevelGenRoomStreamingActorByRoomIndex(Actor, 5), nullptr);
	EXPECT_EQ(UHelper::GetLevelGenRoomStreamingActorByRoomIndex(nullptr, Cellar), nullptr);
}

TEST_F(FHelperRoomTest, ActorsOfTheSameLevelAreAppendedByClassTargetIncluded)
{
	AActor* Target = SpawnActorAt(FVector::ZeroVector);
	APlayerCharacter* Character = SpawnCharacter(FVector(100.f, 0.f, 0.f));
	// The array starts with one null entry, which shows that the call appends: with no class given
	// nothing is added and the count stays 1.
	TArray<AActor*> Found{nullptr};
	UHelper::GetOtherActorsInSameLevel(Target, nullptr, Found);
	EXPECT_EQ(Found.Num(), 1);
	UHelper::GetOtherActorsInSameLevel(Target, APlayerCharacter::StaticClass(), Found);
	EXPECT_TRUE(Found.Contains(Character));
	// The target is absent here because it is a plain AActor and not a player character. It is not
	// excluded as such, as the search for AActor below includes it.
	EXPECT_FALSE(Found.Contains(Target));

	TArray<AActor*> All;
	UHelper::GetOtherActorsInSameLevel(Target, AActor::StaticClass(), All);
	const int32 Once = All.Num();
	EXPECT_TRUE(All.Contains(Target));
	// A second call with the same array adds the same actors again, so the count doubles; callers
	// who reuse an array must empty it themselves.
	UHelper::GetOtherActorsInSameLevel(Target, AActor::StaticClass(), All);
	EXPECT_EQ(All.Num(), 2 * Once);
}

TEST_F(FHelperRoomTest, LevelInstancesTakeTheCallersIndexAndListAsStreamableLevels)
{
	// The content directory is shared by the whole process, so the old one is kept to be put back
	// once the levels are loaded.
	const FString PreviousContentDir = FPaths::ProjectContentDir();
	FPaths::SetProjectContentDir(FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/"));
	// Starts as true so that the failed load must write false into it; a missing package has to be
	// reported both here and by the null result.
	bool bSuccess = true;
	EXPECT_EQ(UHelper::LoadLevelInstanceHacked(World, TEXT("/Game/Maps/Rooms/NoSuchRoom"), FVector::ZeroVector, FRotator::ZeroRotator, 3, bSuccess), nullptr);
	EXPECT_FALSE(bSuccess);
	ULevelStreamingDynamic* First = UHelper::LoadLevelInstanceHacked(World, TEXT("/Game/Maps/Rooms/Corner_Small"), FVector(0.f, 0.f, 100.f), FRotator::ZeroRotator, 7, bSuccess);
	ASSERT_NE(First, nullptr);
	EXPECT_TRUE(bSuccess);
	// An instance goes by two names: its own package name carries the suffix with the caller's
	// index, while PackageNameToLoad keeps the name of the map to read from disk.
	EXPECT_EQ(First->GetWorldAssetPackageName(), TEXT("/Game/Maps/Rooms/Corner_Small_LevelInstance_7"));
	EXPECT_EQ(First->PackageNameToLoad, FName(TEXT("/Game/Maps/Rooms/Corner_Small")));
	EXPECT_EQ(First->LevelTransform.GetLocation(), FVector(0.f, 0.f, 100.f));
	// The caller keeps its indices apart: one index twice is two levels of one package name.
	ULevelStreamingDynamic* Second = UHelper::LoadLevelInstanceHacked(World, TEXT("/Game/Maps/Rooms/Corner_Small"), FVector::ZeroVector, FRotator::ZeroRotator, 7, bSuccess);
	ASSERT_NE(Second, nullptr);
	EXPECT_EQ(Second->GetWorldAssetPackageName(), First->GetWorldAssetPackageName());

	// This level is added directly and not as an instance, so it has no separate
	// PackageNameToLoad.
	ULevelStreamingDynamic* Bare = NewObject<ULevelStreamingDynamic>(World);
	Bare->SetWorldAssetByPackageName(TEXT("/Game/Maps/Rooms/Bare"));
	World->AddStreamingLevel(Bare);
	const TArray<FName> Before = UHelper::GetStreamableLevels(World, true, false, false);
	// The first list had to be taken before this, since loading changes the answer. The flush
	// itself has to come before the content directory is put back, because the map files are found
	// through it.
	World->FlushLevelStreaming();
	FPaths::SetProjectContentDir(PreviousContentDir);

	const FName Corner(TEXT("/Game/Maps/Rooms/Corner_Small"));
	// The instances are listed under the map they load and not under their suffixed names, so two
	// instances of one map give the name twice. The bare level goes by its own package name.
	EXPECT_EQ(Before, (TArray<FName>{Corner, Corner, FName(TEXT("/Game/Maps/Rooms/Bare"))}));
	// With the first flag off, loaded levels are listed too. With the last one on, the bare level
	// shows as NAME_None, in line with its unset PackageNameToLoad.
	EXPECT_EQ(UHelper::GetStreamableLevels(World, false, false, true), (TArray<FName>{Corner, Corner, NAME_None}));
	// Loaded now, the two instances are no longer streamable; the bare level failed to load.
	EXPECT_EQ(UHelper::GetStreamableLevels(World, true, false, false), (TArray<FName>{FName(TEXT("/Game/Maps/Rooms/Bare"))}));
	EXPECT_TRUE(UHelper::GetStreamableLevels(World, false, true, false).IsEmpty());
	EXPECT_TRUE(UHelper::GetStreamableLevels(nullptr, false, false, false).IsEmpty());
}

TEST(HelperNames, UniqueActorNamesCountUpForTheWholeProcessAndParametersFallBack)
{
	const FString First = UCorvainHelperLibrary::GetNewUniqueActorName(nullptr);
	ASSERT_TRUE(First.StartsWith(TEXT("None_r")));
	// RightChop(6) cuts off the six characters of None_r. The counter is read and not assumed,
	// since earlier calls in the same process have advanced it.
	const int32 Counter = FCString::Atoi(*First.RightChop(6));
	EXPECT_EQ(UCorvainHelperLibrary::GetNewUniqueActorName(nullptr), FString::Printf(TEXT("None_r%d"), Counter + 1));
	// Without a game state the default parameters, the same object every time.
	EXPECT_EQ(&UCorvainHelperLibrary::GetLevelGenParameters(nullptr), &UCorvainHelperLibrary::GetLevelGenParameters(nullptr));
	EXPECT_FALSE(UCorvainHelperLibrary::GetLevelGenParameters(nullptr).bInitialized);
}
