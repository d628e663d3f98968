/*
 * Applies selection rules one at a time to a small hand-built map and compares what stays
 * selected. Most tests are tables: a case names a factory, a starting selection and the expected
 * members, and a loop fills a context, applies the rule and checks the result. Rules that choose
 * at random are also checked for how far they move the random stream, since an extra or missing
 * draw would change everything generated after it. The last tests cover the descriptions, the
 * recycling of rules through the generator's pools, and the base class methods that must be
 * overridden.
 */
#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomDoor.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomInfos.h"
#include "Game/LevelGen/LevelGenRoomLocator.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesLocator.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesMapDoor.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesRoom.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesRoomDoor.h"
#include "Game/LevelGen/Radud/RadudLevelGenActor.h"
#include "UObject/Package.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
	using FMapDoorLib = URadudMapDoorSelectRuleBlueprintLibrary;
	using FRoomLib = URadudRoomSelectRuleBlueprintLibrary;
	using FRoomDoorLib = URadudRoomDoorSelectRuleBlueprintLibrary;
	using FLocatorLib = URadudLocatorSelectRuleBlueprintLibrary;

	// A room's id is this base plus its index in the map, so Id + 1 means room 1. A bare index
	// such as 1 lies below the base and matches no room.
	constexpr int32 Id = URadudRule::RoomIdBase;

	// A set promises no order, so its members are sorted before they are compared with a list.
	TArray<int32> SortedMembers(const TSet<int32>& Set)
	{
		TArray<int32> Members = Set.Array();
		Members.Sort();
		return Members;
	}

	// The selection's names in lower case, in the order the selection lists them.
	TArray<FString> LowerNames(const FRadudRoomSelection& Selection, const ULevelGenRoomInfos* Infos)
	{
		TArray<FString> Members;
		// The selection yields slots, which index the named rooms of Infos. The expected lists are
		// alphabetical, corridor_b, hall_a, shop_c, although the rooms are added as Hall,
		// Corridor, Shop.
		Selection.ForEach([&](int32 Slot) { Members.Add(Infos->GetNamedRooms()[Slot]->RoomName.ToLower()); });
		return Members;
	}

	// Draws taken from Stream since it stood at Seed; -1 beyond a hundred.
	int32 DrawsSince(int32 Seed, const FRandomStream& Stream)
	{
		uint32 Walk = (uint32)Seed;
		for (int32 Draws = 0; Draws <= 100; ++Draws)
		{
			if ((int32)Walk == Stream.GetCurrentSeed())
			{
				return Draws;
			}
			Walk = Walk * 196314165u + 907633515u;
		}
		return -1;
	}

	/**
	 * Three rooms written straight into a map, so every field a rule reads is known:
	 *   room 0 Hall_A (Hall, Stone, Lit=Yes, at most 1) at the origin, no tags
	 *   room 1 Corridor_B (Corridor, Wood, Lit=no, Wet="") at (1000, 0, 0), tag Main
	 *   room 2 Shop_C (Shop, Stone, no attributes, at most 2) at (0, 1000, 0), tags Main, Shop
	 * Open doors (type, room, facing): 0 Small of 0 at (0,200) +Y with Side=North; 1 Large of 0
	 * at (200,0) +X; 2 Small of 1 at (800,0) -X; 3 Medium of 2 at (0,800) -Y with Side=South;
	 * 4 Small without a room at (5000,0) +X, leading to room 2.
	 * Locators (type, room, referred room, x): 0 Enemy 0 - 0 (Tier=2); 1 Enemy 1 2 100;
	 * 2 Chest 1 - 200, assigned; 3 Door 2 0 300; 4 Pickup - - 400.
	 */
	class FRadudRuleTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Generator = NewObject<ARadudLevelGenActor>(GetTransientPackage());
			Generator->AddToRoot();
			Map = NewObject<ULevelGenMap>(Generator);
			Infos = NewObject<ULevelGenRoomInfos>(Generator);
			HallA = MakeRoom(TEXT("Hall_A"), TEXT("Hall"), TEXT("Stone"), {{TEXT("Lit"), TEXT("Yes")}}, 1, {{TEXT("Small"), TEXT("North")}, {TEXT("Large"), nullptr}});
			// A maximum of 0 means no limit: the count rule keeps this room although one is
			// already placed. Wet is present with an empty value, which differs from a missing
			// attribute. The cases use it to show that an empty search value matches an empty
			// attribute.
			CorridorB = MakeRoom(TEXT("Corridor_B"), TEXT("Corridor"), TEXT("Wood"), {{TEXT("Lit"), TEXT("no")}, {TEXT("Wet"), TEXT("")}}, 0, {{TEXT("Small"), nullptr}, {TEXT("Small"), nullptr}});
			ShopC = MakeRoom(TEXT("Shop_C"), TEXT("Shop"), TEXT("Stone"), {}, 2, {{TEXT("Medium"), TEXT("South")}});
			PlaceRoom(HallA, FVector(0.f, 0.f, 0.f), {});
			PlaceRoom(CorridorB, FVector(1000.f, 0.f, 0.f), {TEXT("Main")});
			PlaceRoom(ShopC, FVector(0.f, 1000.f, 0.f), {TEXT("Main"), TEXT("Shop")});
			// The order of these calls fixes the door indices 0 to 4 that the tables use. The last
			// number is the yaw: 0 faces +X, 90 faces +Y, 180 faces -X and -90 faces -Y.
			AddOpenDoor(HallA->Doors[0], 0, -1, FVector(0.f, 200.f, 0.f), 90.f);
			AddOpenDoor(HallA->Doors[1], 0, -1, FVector(200.f, 0.f, 0.f), 0.f);
			AddOpenDoor(CorridorB->Doors[1], 1, -1, FVector(800.f, 0.f, 0.f), 180.f);
			AddOpenDoor(ShopC->Doors[0], 2, -1, FVector(0.f, 800.f, 0.f), -90.f);
			// Has no owner, only a destination. It shows which rules drop a door without a room
			// and which keep it.
			AddOpenDoor(CorridorB->Doors[0], -1, 2, FVector(5000.f, 0.f, 0.f), 0.f);
			AddLocator(TEXT("Enemy"), 0, -1, 0.f, {{TEXT("Tier"), TEXT("2")}});
			AddLocator(TEXT("Enemy"), 1, 2, 100.f, {});
			AddLocator(TEXT("Chest"), 1, -1, 200.f, {});
			AddLocator(TEXT("Door"), 2, 0, 300.f, {});
			AddLocator(TEXT("Pickup"), -1, -1, 400.f, {});
			// The class marks this locator as assigned, so the picker for unassigned ones passes
			// over index 2.
			Map->Locators[2].SelectedActorClass = AActor::StaticClass();
			Stream.Initialize(12345);
		}

		void TearDown() override { Generator->RemoveFromRoot(); }

		// Builds a room with its attributes and doors and registers it with Infos. This alone does
		// not place it: PlaceRoom adds the instance that the counting and room index rules see.
		// The first string of a door is its type, the second its Side value.
		ULevelGenRoomInfo* MakeRoom(const TCHAR* Name, const TCHAR* Type, const TCHAR* Theme, TMap<FName, FString> Attributes, int32 Maximum,
			TArray<TPair<const TCHAR*, const TCHAR*>> Doors)
		{
			ULevelGenRoomInfo* Room = NewObject<ULevelGenRoomInfo>(Generator);
			Room->RoomName = Name;
			Room->Attributes = NewObject<ULevelGenRoomAttributes>(Room);
			Room->Attributes->RoomType = Type;
			Room->Attributes->RoomTheme = Theme;
			Room->Attributes->RoomAttributes = MoveTemp(Attributes);
			Room->Attributes->MaximumToPlace = Maximum;
			for (const TPair<const TCHAR*, const TCHAR*>& Spec : Doors)
			{
				ULevelGenRoomDoor* Door = NewObject<ULevelGenRoomDoor>(Room);
				Door->DoorType = Spec.Key;
				// A null second string leaves Side out altogether, so the attribute filters see a
				// door without it and not one with an empty value.
				if (Spec.Value)
				{
					Door->DoorAttributes.Add(TEXT("Side"), Spec.Value);
				}
				Room->Doors.Add(Door);
			}
			Infos->AddRoom(Room);
			return Room;
		}

		// Appends an instance, so the order of the calls decides the room index. The last room
		// placed, index 2, is the one the last-added-room rules look for.
		void PlaceRoom(ULevelGenRoomInfo* Room, const FVector& Location, TSet<FName> Tags)
		{
			FLevelGenMapRoomInstance& Instance = Map->Rooms.AddDefaulted_GetRef();
			Instance.Room = Room;
			Instance.Transform = FTransform(Location);
			// The position is stored both as a transform and as a matrix. The matrix is derived
			// from the transform, so the two agree whichever one is read.
			Instance.RoomTrn = Instance.Transform.ToMatrixWithScale();
			Instance.GenerationTags = MoveTemp(Tags);
		}

		// Either index may be -1, for a door without an owner or without a destination. The door's
		// facing is the X axis of the matrix, which the yaw turns in the XY plane.
		void AddOpenDoor(ULevelGenRoomDoor* Door, int32 RoomIndex, int32 RoomIndexDest, const FVector& Location, float Yaw)
		{
			FLevelGenMapDoorInstance& Instance = Map->OpenDoors.AddDefaulted_GetRef();
			Instance.Door = Door;
			Instance.RoomIndex = RoomIndex;
			Instance.RoomIndexDest = RoomIndexDest;
			Instance.Transform = FTransform(FRotator(0.f, Yaw, 0.f), Location).ToMatrixNoScale();
		}

		void AddLocator(const TCHAR* Type, int32 RoomIndex, int32 Referred, float X, TMap<FName, FString> Attributes)
		{
			ULevelGenRoomLocator* Locator = NewObject<ULevelGenRoomLocator>(Map);
			Locator->LocatorType = Type;
			Locator->LocatorAttributes = MoveTemp(Attributes);
			FLevelGenMapLocatorInstance& Instance = Map->Locators.AddDefaulted_GetRef();
			Instance.Locator = Locator;
			Instance.RoomIndex = RoomIndex;
			Instance.ReferredRoomIndex = Referred;
			// Locators lie on the X axis, so for these five the distance from the origin is simply
			// X: 0, 100, 200, 300 and 400.
			Instance.Transform = FTransform(FVector(X, 0.f, 0.f));
		}

		// Runs one rule on a map door context and returns the surviving indices in ascending
		// order. Start stands for what earlier rules would have selected. The rule object belongs
		// to the caller, who can look at its fields afterwards.
		TArray<int32> ApplyMapDoor(URadudMapDoorSelectRule* Rule, TSet<int32> Start)
		{
			FRadudMapDoorSelectRuleContext Context;
			Context.RoomInfos = Infos;
			Context.CurrentMap = Map;
			Context.SelectedMapDoors = MoveTemp(Start);
			Rule->ApplyRule(Context);
			return SortedMembers(Context.SelectedMapDoors);
		}

		ARadudLevelGenActor* Generator = nullptr;
		ULevelGenMap* Map = nullptr;
		ULevelGenRoomInfos* Infos = nullptr;
		ULevelGenRoomInfo* HallA = nullptr;
		ULevelGenRoomInfo* CorridorB = nullptr;
		ULevelGenRoomInfo* ShopC = nullptr;
		FRandomStream Stream;
	};

	// The starting selection for filters, which can only remove. The pickers start from an empty
	// set instead.
	const TSet<int32> AllDoors = {0, 1, 2, 3, 4};
	const TSet<int32> AllLocators = {0, 1, 2, 3, 4};
}

TEST_F(FRadudRuleTest, MapDoorRulesKeepTheDoorsTheirTestsPass)
{
	struct FCase
	{
		const char* Name;
		// A factory instead of a finished rule, because the table is written before the loop
		// passes in the generator, and a map door rule can be made only for a generator.
		std::function<URadudMapDoorSelectRule*(UObject*)> Make;
		TSet<int32> Start;
		TArray<int32> Expected;
	};
	// The direction that door 0 faces, +Y in this flat layout, not the vertical axis.
	const FVector Up(0.f, 1.f, 0.f);
	// Filters on a room's type, tag or attribute drop door 4, which has no owner, even when they
	// exclude; the id and last-room filters keep or drop it like other doors. Door 4 counts
	// towards the last room because it leads there. The long direction is used at its full length:
	// against +X the dot product is 1.2, which is clamped to 1 and gives 0 degrees, where a unit
	// vector would give 45. For the two cases towards a room, the compared direction runs from the
	// target to the door, so door 3 matches Shop_C exactly.
	const TArray<FCase> Cases = {
		{"pick all", [](UObject* G) { return FMapDoorLib::PickAllOpenDoors(G); }, {}, {0, 1, 2, 3, 4}},
		{"type", [](UObject* G) { return FMapDoorLib::FilterByDoorType(G, TEXT("Small"), false); }, AllDoors, {0, 2, 4}},
		{"type excluded", [](UObject* G) { return FMapDoorLib::FilterByDoorType(G, TEXT("Small"), true); }, AllDoors, {1, 3}},
		{"empty stays empty", [](UObject* G) { return FMapDoorLib::FilterByDoorType(G, TEXT("Small"), true); }, {}, {}},
		{"attribute", [](UObject* G) { return FMapDoorLib::FilterByDoorAttribute(G, TEXT("Side"), false); }, AllDoors, {0, 3}},
		{"attribute excluded", [](UObject* G) { return FMapDoorLib::FilterByDoorAttribute(G, TEXT("Side"), true); }, AllDoors, {1, 2, 4}},
		{"value ignores case", [](UObject* G) { return FMapDoorLib::FilterByDoorAttributeValue(G, TEXT("Side"), TEXT("nORTH"), false); }, AllDoors, {0}},
		{"empty value matches only empty", [](UObject* G) { return FMapDoorLib::FilterByDoorAttributeValue(G, TEXT("Side"), TEXT(""), false); }, AllDoors, {}},
		{"room type drops the roomless door", [](UObject* G) { return FMapDoorLib::FilterByConnectedRoomType(G, TEXT("Hall"), false); }, AllDoors, {0, 1}},
		{"room type excluded drops it too", [](UObject* G) { return FMapDoorLib::FilterByConnectedRoomType(G, TEXT("Hall"), true); }, AllDoors, {2, 3}},
		{"room tag", [](UObject* G) { return FMapDoorLib::FilterByConnectedRoomTag(G, TEXT("Main"), false); }, AllDoors, {2, 3}},
		{"room tag excluded", [](UObject* G) { return FMapDoorLib::FilterByConnectedRoomTag(G, TEXT("Main"), true); }, AllDoors, {0, 1}},
		{"room attribute", [](UObject* G) { return FMapDoorLib::FilterByConnectedRoomAttribute(G, TEXT("Lit"), false); }, AllDoors, {0, 1, 2}},
		{"room attribute excluded", [](UObject* G) { return FMapDoorLib::FilterByConnectedRoomAttribute(G, TEXT("Lit"), true); }, AllDoors, {3}},
		{"room attribute value", [](UObject* G) { return FMapDoorLib::FilterByConnectedRoomAttributeValue(G, TEXT("Lit"), TEXT("YES"), false); }, AllDoors, {0, 1}},
		{"room id", [](UObject* G) { return FMapDoorLib::FilterByConnectedRoomId(G, Id + 1, false); }, AllDoors, {2}},
		{"room id excluded", [](UObject* G) { return FMapDoorLib::FilterByConnectedRoomId(G, Id + 1, true); }, AllDoors, {0, 1, 3, 4}},
		{"index is no id", [](UObject* G) { return FMapDoorLib::FilterByConnectedRoomId(G, 1, false); }, AllDoors, {}},
		{"index is no id, excluded", [](UObject* G) { return FMapDoorLib::FilterByConnectedRoomId(G, 1, true); }, AllDoors, {0, 1, 2, 3, 4}},
		{"id past the range", [](UObject* G) { return FMapDoorLib::FilterByConnectedRoomId(G, 2 * Id, false); }, AllDoors, {}},
		{"last room, owner or destination", [](UObject* G) { return FMapDoorLib::FilterByLastAddedRoom(G, false); }, AllDoors, {3, 4}},
		{"last room excluded", [](UObject* G) { return FMapDoorLib::FilterByLastAddedRoom(G, true); }, AllDoors, {0, 1, 2}},
		{"orientation", [Up](UObject* G) { return FMapDoorLib::FilterByDoorOrientation(G, Up, 10.f); }, AllDoors, {0}},
		{"zero direction is 90 degrees away", [](UObject* G) { return FMapDoorLib::FilterByDoorOrientation(G, FVector::ZeroVector, 90.f); }, AllDoors, {0, 1, 2, 3, 4}},
		{"zero direction, just under 90", [](UObject* G) { return FMapDoorLib::FilterByDoorOrientation(G, FVector::ZeroVector, 89.9f); }, AllDoors, {}},
		{"long direction clamps to 0 degrees", [](UObject* G) { return FMapDoorLib::FilterByDoorOrientation(G, FVector(1.2f, 1.2f, 0.f), 0.f); }, AllDoors, {0, 1, 4}},
		{"towards a room, any case", [](UObject* G) { return FMapDoorLib::FilterByDoorOrientationTowardsRoom(G, TEXT("shop_c"), 1.f); }, AllDoors, {3}},
		{"towards no room uses the origin", [](UObject* G) { return FMapDoorLib::FilterByDoorOrientationTowardsRoom(G, TEXT("Nowhere"), 1.f); }, AllDoors, {0, 1, 4}},
	};
	for (const FCase& Case : Cases)
	{
		// The generator serves as the outer, since the factory takes its rule from that
		// generator's pool.
		EXPECT_EQ(ApplyMapDoor(Case.Make(Generator), Case.Start), Case.Expected) << Case.Name;
	}
}

TEST_F(FRadudRuleTest, OrientationFiltersKeepWhatTheLastDoorShowed)
{
	URadudMapDoorSelectRuleFilterByDoorOrientation* Rule = Cast<URadudMapDoorSelectRuleFilterByDoorOrientation>(FMapDoorLib::FilterByDoorOrientation(Generator, FVector(0.f, 1.f, 0.f), 10.f));
	// Door 3 faces -Y while the target is +Y, so the angle is 180 degrees and the door is dropped.
	// The rule still keeps the direction and angle it measured, which its description prints.
	ApplyMapDoor(Rule, {3});
	EXPECT_NEAR(Rule->FoundDirection.Y, -1.f, 1e-5f);
	EXPECT_NEAR(Rule->FoundAngle, 180.f, 1e-3f);
	EXPECT_FALSE(Rule->bExclude);

	// A door standing on the target location has no direction to it: 90 degrees.
	URadudMapDoorSelectRuleFilterByDoorOrientationTowardsRoom* Towards =
		Cast<URadudMapDoorSelectRuleFilterByDoorOrientationTowardsRoom>(FMapDoorLib::FilterByDoorOrientationTowardsRoom(Generator, TEXT("Corridor_B"), 90.f));
	// Moves door 2 onto Corridor_B's own location. The vector between the two is then zero, its
	// dot product is 0 and the angle 90, which the tolerance of 90 just lets through.
	Map->OpenDoors[2].Transform.SetOrigin(FVector(1000.f, 0.f, 0.f));
	EXPECT_EQ(ApplyMapDoor(Towards, {2}), TArray<int32>({2}));
	EXPECT_NEAR(Towards->FoundAngle, 90.f, 1e-3f);
	// The location is looked up in the map while the rule is applied, from the room name given to
	// the factory.
	EXPECT_EQ(Towards->TargetRoomLocation, FVector(1000.f, 0.f, 0.f));
}

TEST_F(FRadudRuleTest, RoomDoorRulesWorkOnTheCandidateRoomsDoors)
{
	struct FCase
	{
		const char* Name;
		std::function<URadudRoomDoorSelectRule*(UObject*)> Make;
		// The index of the open map door that the new room is to join, or -1 for none.
		int32 SelectedMapDoor;
		TSet<int32> Start;
		TArray<int32> Expected;
	};
	// The candidate is Hall_A: door 0 is Small with Side=North, door 1 is Large without Side. Open
	// door 1 is Large as well, so filtering to its type leaves door 1. With -1 there is no type to
	// compare, and that filter leaves the set as it found it instead of emptying it.
	const TArray<FCase> Cases = {
		{"pick all", [](UObject* G) { return FRoomDoorLib::PickAllDoors(G); }, 2, {}, {0, 1}},
		{"type", [](UObject* G) { return FRoomDoorLib::FilterByDoorType(G, TEXT("Large"), false); }, 2, {0, 1}, {1}},
		{"type excluded", [](UObject* G) { return FRoomDoorLib::FilterByDoorType(G, TEXT("Large"), true); }, 2, {0, 1}, {0}},
		{"attribute", [](UObject* G) { return FRoomDoorLib::FilterByDoorAttribute(G, TEXT("Side"), false); }, 2, {0, 1}, {0}},
		{"attribute value", [](UObject* G) { return FRoomDoorLib::FilterByDoorAttributeValue(G, TEXT("Side"), TEXT("South"), false); }, 2, {0, 1}, {}},
		{"the open door's type", [](UObject* G) { return FRoomDoorLib::FilterToSelectedMapDoorType(G); }, 1, {0, 1}, {1}},
		{"no open door leaves the set", [](UObject* G) { return FRoomDoorLib::FilterToSelectedMapDoorType(G); }, -1, {0, 1}, {0, 1}},
	};
	for (const FCase& Case : Cases)
	{
		FRadudRoomDoorSelectRuleContext Context;
		Context.RoomInfos = Infos;
		Context.CurrentMap = Map;
		Context.SelectedMapDoor = Case.SelectedMapDoor;
		// Room door rules index the doors of this room info, not the open doors of the map, so the
		// indices here run from 0 to 1.
		Context.SelectedRoom = HallA;
		Context.SelectedRoomDoors = Case.Start;
		Case.Make(Generator)->ApplyRule(Context);
		EXPECT_EQ(SortedMembers(Context.SelectedRoomDoors), Case.Expected) << Case.Name;
	}
}

TEST_F(FRadudRuleTest, RoomRulesResolveNamesIgnoringCaseAndSkipUnknownOnes)
{
	struct FCase
	{
		const char* Name;
		std::function<URadudRoomSelectRule*(UObject*)> Make;
		int32 SelectedMapDoor;
		TArray<FString> Start;
		TArray<FString> Expected;
	};
	const TArray<FString> All = {TEXT("Hall_A"), TEXT("Corridor_B"), TEXT("Shop_C")};
	// One of each room is placed, which decides the limit case: Hall_A allows 1 and drops out,
	// Shop_C allows 2 and stays, and Corridor_B has no limit. PickRooms adds to the selection
	// unless its flag asks to clear it first, so clearing and then finding no known name leaves
	// nothing. Open door 3 is Medium, a type that only Shop_C has among its doors.
	const TArray<FCase> Cases = {
		{"pick all", [](UObject* G) { return FRoomLib::PickAllRooms(G); }, -1, {}, {TEXT("corridor_b"), TEXT("hall_a"), TEXT("shop_c")}},
		{"pick: one member per name, unknown skipped", [](UObject* G) { return FRoomLib::PickRooms(G, {TEXT("hall_a"), TEXT("HALL_A"), TEXT("Nowhere")}, false); }, -1, {}, {TEXT("hall_a")}},
		{"pick keeps what was there", [](UObject* G) { return FRoomLib::PickRooms(G, {TEXT("Shop_C")}, false); }, -1, {TEXT("Hall_A")}, {TEXT("hall_a"), TEXT("shop_c")}},
		{"pick after clearing, nothing known", [](UObject* G) { return FRoomLib::PickRooms(G, {TEXT("Nowhere")}, true); }, -1, All, {}},
		{"type", [](UObject* G) { return FRoomLib::FilterByRoomType(G, TEXT("Corridor"), false); }, -1, All, {TEXT("corridor_b")}},
		{"type excluded", [](UObject* G) { return FRoomLib::FilterByRoomType(G, TEXT("Corridor"), true); }, -1, All, {TEXT("hall_a"), TEXT("shop_c")}},
		{"theme", [](UObject* G) { return FRoomLib::FilterByRoomTheme(G, TEXT("Stone"), false); }, -1, All, {TEXT("hall_a"), TEXT("shop_c")}},
		{"theme excluded", [](UObject* G) { return FRoomLib::FilterByRoomTheme(G, TEXT("Stone"), true); }, -1, All, {TEXT("corridor_b")}},
		{"attribute", [](UObject* G) { return FRoomLib::FilterByRoomAttribute(G, TEXT("Wet"), false); }, -1, All, {TEXT("corridor_b")}},
		{"attribute excluded", [](UObject* G) { return FRoomLib::FilterByRoomAttribute(G, TEXT("Lit"), true); }, -1, All, {TEXT("shop_c")}},
		{"empty value matches the empty one", [](UObject* G) { return FRoomLib::FilterByRoomAttributeValue(G, TEXT("Wet"), TEXT(""), false); }, -1, All, {TEXT("corridor_b")}},
		{"value ignores case", [](UObject* G) { return FRoomLib::FilterByRoomAttributeValue(G, TEXT("Lit"), TEXT("NO"), false); }, -1, All, {TEXT("corridor_b")}},
		{"placed to the limit", [](UObject* G) { return FRoomLib::FilterByMaxRoomCount(G); }, -1, All, {TEXT("corridor_b"), TEXT("shop_c")}},
		{"rooms with the open door's type", [](UObject* G) { return FRoomLib::FilterToRoomsWithSameTypeDoorsAsSelectedMapDoor(G); }, 3, All, {TEXT("shop_c")}},
		{"no open door leaves the set", [](UObject* G) { return FRoomLib::FilterToRoomsWithSameTypeDoorsAsSelectedMapDoor(G); }, -1, All,
			{TEXT("corridor_b"), TEXT("hall_a"), TEXT("shop_c")}},
	};
	for (const FCase& Case : Cases)
	{
		FRadudRoomSelectRuleContext Context;
		Context.RoomInfos = Infos;
		Context.CurrentMap = Map;
		Context.SelectedMapDoor = Case.SelectedMapDoor;
		// Built from names in the order written, yet the result is listed in slot order, so the
		// order of Start has no influence on what is expected.
		Context.SelectedRooms = FRadudRoomSelection::FromNames(Infos, Case.Start);
		Case.Make(Generator)->ApplyRule(Context);
		EXPECT_EQ(LowerNames(Context.SelectedRooms, Infos), Case.Expected) << Case.Name;
	}
}

TEST_F(FRadudRuleTest, LocatorRulesKeepTheirSetAndDrawOncePerShuffledMember)
{
	struct FCase
	{
		const char* Name;
		std::function<URadudLocatorSelectRule*(UObject*)> Make;
		TSet<int32> Start;
		TArray<int32> Expected; // empty with Count set: only the count is fixed
		// Checked for every case. A rule that shuffles fixes how many members remain, while which
		// ones they are depends on the seed.
		int32 Count;
		// Shuffling costs one draw per selected member, whatever number is kept in the end. The
		// other rules take none.
		int32 Draws;
	};
	const FVector Origin = FVector::ZeroVector;
	// Amounts round up: 30 percent of 5 is 1.5 and becomes 2, 25 percent is 1.25 and becomes 2.
	// Excluding the nearest 30 percent does not return the others but the nearest 5 - 2 = 3, hence
	// 0, 1, 2. Excluding with the random limits does give the rest. Locators without a room form a
	// group of their own in the per-room limit: 1 + 1 + 1 + 1 = 4 of 5. The last-room filter looks
	// at the owner alone, so locator 1, which merely refers to room 2, does not match.
	const TArray<FCase> Cases = {
		{"unassigned", [](UObject* G) { return FLocatorLib::PickAllUnassigned(G, false); }, {}, {0, 1, 3, 4}, 4, 0},
		{"unassigned keeps earlier picks", [](UObject* G) { return FLocatorLib::PickAllUnassigned(G, false); }, {2}, {0, 1, 2, 3, 4}, 5, 0},
		{"unassigned after clearing", [](UObject* G) { return FLocatorLib::PickAllUnassigned(G, true); }, {2}, {0, 1, 3, 4}, 4, 0},
		{"type", [](UObject* G) { return FLocatorLib::FilterByLocatorType(G, TEXT("Enemy"), false); }, AllLocators, {0, 1}, 2, 0},
		{"type excluded", [](UObject* G) { return FLocatorLib::FilterByLocatorType(G, TEXT("Enemy"), true); }, AllLocators, {2, 3, 4}, 3, 0},
		{"attribute", [](UObject* G) { return FLocatorLib::FilterByLocatorAttributeValue(G, TEXT("Tier"), TEXT("2"), false); }, AllLocators, {0}, 1, 0},
		{"distance, the edge inside", [Origin](UObject* G) { return FLocatorLib::FilterByDistanceFromPosition(G, Origin, 200.f, false); }, AllLocators, {0, 1, 2}, 3, 0},
		{"distance excluded", [Origin](UObject* G) { return FLocatorLib::FilterByDistanceFromPosition(G, Origin, 200.f, true); }, AllLocators, {3, 4}, 2, 0},
		{"nearest 30 percent rounds up", [Origin](UObject* G) { return FLocatorLib::FilterByPercentAmountFromPosition(G, Origin, 30.f, false); }, AllLocators, {0, 1}, 2, 0},
		{"nearest, excluded keeps the nearest rest", [Origin](UObject* G) { return FLocatorLib::FilterByPercentAmountFromPosition(G, Origin, 30.f, true); }, AllLocators, {0, 1, 2}, 3, 0},
		{"has a referred room", [](UObject* G) { return FLocatorLib::FilterByHasReferredRoom(G, false); }, AllLocators, {1, 3}, 2, 0},
		{"has none", [](UObject* G) { return FLocatorLib::FilterByHasReferredRoom(G, true); }, AllLocators, {0, 2, 4}, 3, 0},
		{"last room", [](UObject* G) { return FLocatorLib::FilterByLastAddedRoom(G, false); }, AllLocators, {3}, 1, 0},
		{"last room excluded", [](UObject* G) { return FLocatorLib::FilterByLastAddedRoom(G, true); }, AllLocators, {0, 1, 2, 4}, 4, 0},
		{"owning type drops the roomless", [](UObject* G) { return FLocatorLib::FilterByOwningRoomType(G, TEXT("Corridor"), true); }, AllLocators, {0, 3}, 2, 0},
		{"owning tag", [](UObject* G) { return FLocatorLib::FilterByOwningRoomTag(G, TEXT("Main"), false); }, AllLocators, {1, 2, 3}, 3, 0},
		{"owning attribute value", [](UObject* G) { return FLocatorLib::FilterByOwningRoomAttributeValue(G, TEXT("Lit"), TEXT("yes"), false); }, AllLocators, {0}, 1, 0},
		{"owning id", [](UObject* G) { return FLocatorLib::FilterByOwningRoomId(G, Id + 1, false); }, AllLocators, {1, 2}, 2, 0},
		{"owning id excluded", [](UObject* G) { return FLocatorLib::FilterByOwningRoomId(G, Id + 1, true); }, AllLocators, {0, 3, 4}, 3, 0},
		{"referred tag drops those without, either way", [](UObject* G) { return FLocatorLib::FilterByReferredRoomTag(G, TEXT("Main"), true); }, AllLocators, {3}, 1, 0},
		{"referred type", [](UObject* G) { return FLocatorLib::FilterByReferredRoomType(G, TEXT("Hall"), false); }, AllLocators, {3}, 1, 0},
		{"referred attribute excluded", [](UObject* G) { return FLocatorLib::FilterByReferredRoomAttribute(G, TEXT("Lit"), true); }, AllLocators, {1}, 1, 0},
		{"referred id", [](UObject* G) { return FLocatorLib::FilterByReferredRoomId(G, Id, false); }, AllLocators, {3}, 1, 0},
		{"referred id excluded keeps those without", [](UObject* G) { return FLocatorLib::FilterByReferredRoomId(G, Id, true); }, AllLocators, {0, 1, 2, 4}, 4, 0},
		{"max 2 of 5", [](UObject* G) { return FLocatorLib::FilterMaxAmount(G, 2, false); }, AllLocators, {}, 2, 5},
		{"max 2 of 5 excluded", [](UObject* G) { return FLocatorLib::FilterMaxAmount(G, 2, true); }, AllLocators, {}, 3, 5},
		{"negative max", [](UObject* G) { return FLocatorLib::FilterMaxAmount(G, -3, false); }, AllLocators, {}, 0, 5},
		{"negative max excluded", [](UObject* G) { return FLocatorLib::FilterMaxAmount(G, -3, true); }, AllLocators, {0, 1, 2, 3, 4}, 5, 5},
		{"max beyond the count", [](UObject* G) { return FLocatorLib::FilterMaxAmount(G, 9, false); }, AllLocators, {0, 1, 2, 3, 4}, 5, 5},
		{"one member still draws", [](UObject* G) { return FLocatorLib::FilterMaxAmount(G, 1, false); }, {3}, {3}, 1, 1},
		{"nothing draws nothing", [](UObject* G) { return FLocatorLib::FilterMaxAmount(G, 1, false); }, {}, {}, 0, 0},
		{"25 percent of 5 rounds up", [](UObject* G) { return FLocatorLib::FilterMaxAmountPercent(G, 25.f, false); }, AllLocators, {}, 2, 5},
		{"25 percent excluded", [](UObject* G) { return FLocatorLib::FilterMaxAmountPercent(G, 25.f, true); }, AllLocators, {}, 3, 5},
		{"0 percent keeps nothing, still draws", [](UObject* G) { return FLocatorLib::FilterMaxAmountPercent(G, 0.f, false); }, AllLocators, {}, 0, 5},
		{"above 100 percent keeps all", [](UObject* G) { return FLocatorLib::FilterMaxAmountPercent(G, 1e30f, false); }, AllLocators, {0, 1, 2, 3, 4}, 5, 5},
		{"per room 0", [](UObject* G) { return FLocatorLib::FilterMaxAmountPerOwningRoom(G, 0, false); }, AllLocators, {}, 0, 5},
		{"per room 0 excluded", [](UObject* G) { return FLocatorLib::FilterMaxAmountPerOwningRoom(G, 0, true); }, AllLocators, {0, 1, 2, 3, 4}, 5, 5},
		{"per room 1: one of room 1's two", [](UObject* G) { return FLocatorLib::FilterMaxAmountPerOwningRoom(G, 1, false); }, AllLocators, {}, 4, 5},
		{"per room 1 excluded: the other", [](UObject* G) { return FLocatorLib::FilterMaxAmountPerOwningRoom(G, 1, true); }, AllLocators, {}, 1, 5},
	};
	for (const FCase& Case : Cases)
	{
		// Back to the same seed for each case, so the draws counted below belong to this rule
		// alone.
		Stream.Initialize(12345);
		FRadudLocatorSelectRuleContext Context;
		// The context holds a pointer, so the rule's draws advance the fixture's own stream, where
		// DrawsSince can see them.
		Context.RandomStream = &Stream;
		Context.RoomInfos = Infos;
		Context.CurrentMap = Map;
		Context.SelectedMapLocators = Case.Start;
		Case.Make(Generator)->ApplyRule(Context);
		EXPECT_EQ(Context.SelectedMapLocators.Num(), Case.Count) << Case.Name;
		// An empty Expected with a count above 0 means the members depend on the shuffle, so they
		// are not compared. With a count of 0 the empty list is the real expectation.
		if (Case.Expected.Num() > 0 || Case.Count == 0)
		{
			EXPECT_EQ(SortedMembers(Context.SelectedMapLocators), Case.Expected) << Case.Name;
		}
		EXPECT_EQ(DrawsSince(12345, Stream), Case.Draws) << Case.Name;
	}
}

TEST_F(FRadudRuleTest, ShuffleFollowsTheStreamFormulaAndIgnoresSetOrder)
{
	// The order computed here from the formula alone: ascending members, then for each position
	// a swap with (seed := seed * 196314165 + 907633515) mod n.
	TArray<int32> Expected = {2, 3, 5, 8, 13, 21, 34};
	uint32 Seed = 12345u;
	// Every position swaps with an index from the whole list, not from the part that is left. The
	// first step turns 12345 into 2044445496, and modulo 7 that is 2, so positions 0 and 2 change
	// places and the list begins 5, 3, 2.
	for (uint32 I = 0; I < (uint32)Expected.Num(); ++I)
	{
		Seed = Seed * 196314165u + 907633515u;
		const uint32 J = Seed % (uint32)Expected.Num();
		Swap(Expected[(int32)I], Expected[(int32)J]);
	}
	// The same members in mixed and in ascending order must end up alike. That holds only if the
	// function sorts before it shuffles, which makes the result independent of a set's internal
	// order.
	for (const TArray<int32>& Input : {TArray<int32>({34, 2, 21, 3, 13, 5, 8}), TArray<int32>({2, 3, 5, 8, 13, 21, 34})})
	{
		TArray<int32> Shuffled = Input;
		URadudLocatorSelectRule::ShuffleIndices(Shuffled, FRandomStream(12345));
		EXPECT_EQ(Shuffled, Expected);
	}

	// FilterMaxAmount keeps the first of that order.
	TSet<int32> Start;
	for (int32 Index : {2, 3, 5, 8, 13, 21, 34})
	{
		Start.Add(Index);
	}
	FRadudLocatorSelectRuleContext Context;
	// SetUp left this stream at 12345, the seed of the order computed above, and nothing has drawn
	// from it since.
	Context.RandomStream = &Stream;
	Context.RoomInfos = Infos;
	Context.CurrentMap = Map;
	Context.SelectedMapLocators = Start;
	FLocatorLib::FilterMaxAmount(Generator, 3, false)->ApplyRule(Context);
	TArray<int32> FirstThree = {Expected[0], Expected[1], Expected[2]};
	// The selection is a set and does not keep the shuffled order, so both sides are compared
	// sorted.
	FirstThree.Sort();
	EXPECT_EQ(SortedMembers(Context.SelectedMapLocators), FirstThree);
}

TEST_F(FRadudRuleTest, NearestPercentBreaksDistanceTiesByIndex)
{
	for (FLevelGenMapLocatorInstance& Locator : Map->Locators)
	{
		// Puts the locators at the same distance, 50, so that distance can no longer decide which
		// come first.
		Locator.Transform = FTransform(FVector(50.f, 0.f, 0.f));
	}
	FRadudLocatorSelectRuleContext Context;
	Context.RandomStream = &Stream;
	Context.RoomInfos = Infos;
	Context.CurrentMap = Map;
	// Given out of order on purpose. Half of four is 2, and the tie goes to the lowest indices, 0
	// and 1, not to the first ones listed.
	Context.SelectedMapLocators = {4, 1, 3, 0};
	FLocatorLib::FilterByPercentAmountFromPosition(Generator, FVector::ZeroVector, 50.f, false)->ApplyRule(Context);
	EXPECT_EQ(SortedMembers(Context.SelectedMapLocators), TArray<int32>({0, 1}));
}

TEST_F(FRadudRuleTest, DescriptionsNameTheRuleAndItsParameters)
{
	// The strings are compared in full, down to the number of decimals, which differs between
	// rules: two for the orientation filters, six for distances and percentages. The rules have
	// not been applied, so the measured direction, the angle and the target room's location still
	// print as zero. An id prints complete with its base, 10000003 for room 3, and the exclude
	// mark appears only when the flag is set.
	const TArray<TPair<URadudRule*, FString>> Cases = {
		{FRoomLib::PickRooms(Generator, {TEXT("A"), TEXT("B")}, false), TEXT("PickRooms: A, B")},
		{FRoomLib::FilterByRoomAttributeValue(Generator, TEXT("Lit"), TEXT("Yes"), true), TEXT("FilterByAttribute, name: 'Lit', value: 'Yes' (exclude)")},
		{FRoomLib::FilterByRoomType(Generator, TEXT("Hall"), false), TEXT("FilterByRoomType: 'Hall'")},
		{FMapDoorLib::FilterByConnectedRoomAttribute(Generator, TEXT("Lit"), false), TEXT("FilterByConnectedRoomAttribute, name: 'Lit'")},
		{FMapDoorLib::FilterByConnectedRoomId(Generator, Id + 3, true), TEXT("FilterByConnectedRoomId: 10000003 (exclude)")},
		{FMapDoorLib::FilterByDoorOrientation(Generator, FVector(1.f, 0.f, 0.f), 15.f),
			TEXT("FilterByDoorOrientation: TargetDirection: (1.00, 0.00, 0.00), EpsilonAngle: 15.00 degrees, Direction: (0.00, 0.00, 0.00), Angle: 0.00 degrees")},
		{FMapDoorLib::FilterByDoorOrientationTowardsRoom(Generator, TEXT("Hall_A"), 5.f),
			TEXT("FilterByDoorOrientationTowardsRoom: TargetRoomName: 'Hall_A', TargetRoomLocation: (0.00, 0.00, 0.00), EpsilonAngle: 5.00 degrees")},
		{FRoomDoorLib::FilterToSelectedMapDoorType(Generator), TEXT("FilterToSelectedMapDoorType")},
		{FLocatorLib::PickAllUnassigned(Generator, true), TEXT("PickAllUnassigned (clear previous selected)")},
		{FLocatorLib::FilterByDistanceFromPosition(Generator, FVector(1.f, 2.f, 3.f), 4.f, false), TEXT("FilterByDistanceFromPosition: 4.000000, position: (1.000000, 2.000000, 3.000000)")},
		{FLocatorLib::FilterByPercentAmountFromPosition(Generator, FVector::ZeroVector, 25.f, true),
			TEXT("FilterByPercentAmountFromPosition: nearest 25.000000% from position: (0.000000, 0.000000, 0.000000) (exclude)")},
		{FLocatorLib::FilterMaxAmountPercent(Generator, 50.f, false), TEXT("FilterMaxAmountPercent: 50.000000%")},
		{FLocatorLib::FilterMaxAmountPerOwningRoom(Generator, 2, true), TEXT("FilterMaxAmountPerOwningRoom: 2 (exclude)")},
		{FLocatorLib::FilterByReferredRoomAttributeValue(Generator, TEXT("K"), TEXT("V"), false), TEXT("FilterByReferredRoomAttribute, name: 'K', value: 'V'")},
	};
	for (const TPair<URadudRule*, FString>& Case : Cases)
	{
		// Fatal, because the next line calls through the pointer.
		ASSERT_NE(Case.Key, nullptr);
		EXPECT_EQ(Case.Key->GetDebugDescription(), Case.Value);
	}
}

TEST_F(FRadudRuleTest, PooledFactoriesRecycleResetRulesOfTheGeneratorOnly)
{
	// The map's outer is the generator, yet the factory does not look outwards: a pooled rule
	// needs the generator itself as its context. Any other object, or null, gives a null rule.
	EXPECT_EQ(FRoomLib::PickAllRooms(Map), nullptr);
	EXPECT_EQ(FMapDoorLib::PickAllOpenDoors(nullptr), nullptr);

	URadudMapDoorSelectRuleFilterByDoorOrientation* Used = Cast<URadudMapDoorSelectRuleFilterByDoorOrientation>(FMapDoorLib::FilterByDoorOrientation(Generator, FVector(0.f, 1.f, 0.f), 10.f));
	// Applying the rule fills in its found direction and angle. Together with the flag set next,
	// that leaves something for the reset to clear.
	ApplyMapDoor(Used, {3});
	Used->bExclude = true;
	Generator->ReturnRadudRuleToPool(Used);
	Generator->ReturnRadudRuleToPool(Used);
	EXPECT_TRUE(Used->bInRulePool);
	// There is one pool per rule class, looked up by that class. FindChecked halts if the return
	// above had not left a pool behind.
	const FRadudRulePool& Pool = Generator->RulesPool.FindChecked(URadudMapDoorSelectRuleFilterByDoorOrientation::StaticClass());
	EXPECT_EQ(Pool.ActiveRadudRules.Num(), 0);
	EXPECT_EQ(Pool.PooledRadudRules.Num(), 1) << "a rule returned twice must not be handed out twice";

	// The same class is requested with other parameters. The waiting object comes back with its
	// old results and flag cleared, and then carries the values of this call.
	URadudMapDoorSelectRuleFilterByDoorOrientation* Again = Cast<URadudMapDoorSelectRuleFilterByDoorOrientation>(FMapDoorLib::FilterByDoorOrientation(Generator, FVector(1.f, 0.f, 0.f), 5.f));
	EXPECT_EQ(Again, Used);
	EXPECT_FALSE(Again->bInRulePool);
	EXPECT_FALSE(Again->bExclude);
	EXPECT_EQ(Again->FoundAngle, 0.f);
	EXPECT_EQ(Again->FoundDirection, FVector::ZeroVector);
	EXPECT_EQ(Again->TargetDirection, FVector(1.f, 0.f, 0.f));
	// The only pooled rule is in use now, so another request has to create a second object.
	EXPECT_NE(FMapDoorLib::FilterByDoorOrientation(Generator, FVector(1.f, 0.f, 0.f), 5.f), Again);

	// The flag stands for a stored generation state that still refers to the rule. While it is
	// set, a return is ignored and the rule stays out of the pool.
	Again->bHeldByGenState = true;
	Generator->ReturnRadudRuleToPool(Again);
	EXPECT_FALSE(Again->bInRulePool);

	// Locator rules are made anew on every call and never enter a pool.
	URadudLocatorSelectRule* Locator = FLocatorLib::FilterMaxAmount(Map, 1, false);
	ASSERT_NE(Locator, nullptr);
	EXPECT_EQ(Locator->GetOuter(), Map);
	Generator->ReturnRadudRuleToPool(Locator);
	EXPECT_FALSE(Locator->bInRulePool);
	EXPECT_NE(FLocatorLib::FilterMaxAmount(Map, 1, false), Locator);
}

TEST_F(FRadudRuleTest, BaseOperationsArePureAndFatal)
{
	// A death test runs the call in a child process, so the fatal error ends that process and not
	// the test run. The pattern is a regular expression, which is why the parentheses are escaped.
	// The class default object is enough to call the base method on.
	EXPECT_DEATH(GetDefault<URadudRule>()->GetDebugDescription(), "Pure virtual not implemented \\(URadudRule::GetDebugDescription\\)");
	FRadudRoomSelectRuleContext Context;
	// Uses the mutable default object, because ApplyRule cannot be called through the const
	// pointer that GetDefault returns.
	EXPECT_DEATH(GetMutableDefault<URadudRoomSelectRule>()->ApplyRule(Context), "Pure virtual not implemented \\(URadudRoomSelectRule::ApplyRule\\)");
}
