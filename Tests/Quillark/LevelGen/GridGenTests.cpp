/*
 * Holds the grid generator to layouts stored as text and to its rules for repeated, impossible and
 * minimal input. ReadGoldens parses the stored files into a seed, settings and three lists;
 * Generate runs the generator with such input and returns three lists in the same order, so the
 * two sides compare index by index. That order is floors, walls along X, walls along Y.
 */
#include "CoreMinimal.h"
#include "Game/LevelGen/GridGen/GridGenLevelGenActor.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The goldens are written by Tests/LevelGen/Python/gridgen_reference.py, a re-computation of the
// generator's rules of its own; ctest checks the script still writes them byte for byte.
namespace
{
	struct FGolden
	{
		std::string Name;
		int32 Seed = 0;
		FGridGenGeneratorSettings Settings;
		std::vector<FVector> Lists[3];
	};

	// Reads a label and the seed, a label and ten settings, then for each list a label, a count
	// and that many X Y Z triples. Word only swallows the labels; they are not checked. The first
	// value that fails to parse ends the read with false and leaves Out partly filled.
	bool ReadGolden(const std::filesystem::path& Path, FGolden& Out)
	{
		std::ifstream File(Path);
		std::string Word;
		Out.Name = Path.filename().string();
		FGridGenGeneratorSettings& S = Out.Settings;
		int32 Reuse = 0;
		if (!(File >> Word >> Out.Seed >> Word >> S.room_weight_min >> S.room_weight_pow >> S.big_room_count >> S.big_room_placement_size
				>> S.random_shaped_room_percent >> S.remove_doors_percent >> S.map_room_border_size >> S.total_start_end_times >> Reuse
				>> S.dist_between_loop_rooms))
		{
			return false;
		}
		// The file holds the flag as a number; anything but 0 turns it on.
		S.allow_reuse_of_single_cell_rooms = Reuse != 0;
		for (std::vector<FVector>& List : Out.Lists)
		{
			int32 Count = 0;
			if (!(File >> Word >> Count))
			{
				return false;
			}
			for (int32 Index = 0; Index < Count; ++Index)
			{
				double X = 0, Y = 0, Z = 0;
				if (!(File >> X >> Y >> Z))
				{
					return false;
				}
				List.emplace_back(X, Y, Z);
			}
		}
		return true;
	}

	std::vector<FGolden> ReadGoldens()
	{
		std::vector<FGolden> Goldens;
		const std::filesystem::path Folder = std::filesystem::path(QUILLARK_SOURCE_DIR) / "Tests/LevelGen/Golden";
		for (const std::filesystem::directory_entry& Entry : std::filesystem::directory_iterator(Folder))
		{
			// A search backwards from position 0 can match only at the start, so this is a prefix
			// test.
			if (Entry.path().filename().string().rfind("gridgen_", 0) == 0)
			{
				FGolden Golden;
				// A golden that fails to parse is reported here but still added, so the count in
				// the test includes it. An ASSERT could not be used, since the function returns a
				// value.
				EXPECT_TRUE(ReadGolden(Entry.path(), Golden)) << Entry.path();
				Goldens.push_back(Golden);
			}
		}
		return Goldens;
	}

	struct FGridLevel
	{
		TArray<FTransform> Lists[3];
	};

	FGridLevel Generate(const FRandomStream& Rnd, const FGridGenGeneratorSettings& Settings)
	{
		FGridLevel Level;
		// The class's default object does the work, so no world or spawned actor is needed.
		GetMutableDefault<AGridGenLevelGenActor>()->GenerateLevel(Rnd, Settings, Level.Lists[0], Level.Lists[1], Level.Lists[2]);
		return Level;
	}

	// Settings that make a level, for tests to change one at a time. Reuse of single-cell rooms
	// and the distance between loop rooms stay at the struct's defaults.
	FGridGenGeneratorSettings TypicalSettings()
	{
		FGridGenGeneratorSettings Settings;
		Settings.room_weight_min = 0.2f;
		Settings.room_weight_pow = 2.f;
		Settings.big_room_count = 16;
		Settings.big_room_placement_size = 12;
		Settings.random_shaped_room_percent = 0.5f;
		Settings.remove_doors_percent = 0.25f;
		Settings.map_room_border_size = 2;
		Settings.total_start_end_times = 3;
		return Settings;
	}
}

TEST(GridGen, EveryGoldenLayoutIsMadeAgainTileForTile)
{
	const std::vector<FGolden> Goldens = ReadGoldens();
	// Without a least number, an empty or half-filled folder would pass with little or nothing
	// compared.
	ASSERT_GE(Goldens.size(), 10u);
	static const char* ListNames[3] = {"floors", "walls along X", "walls along Y"};
	for (const FGolden& Golden : Goldens)
	{
		const FGridLevel Level = Generate(FRandomStream(Golden.Seed), Golden.Settings);
		for (int32 List = 0; List < 3; ++List)
		{
			const std::vector<FVector>& Expected = Golden.Lists[List];
			const TArray<FTransform>& Actual = Level.Lists[List];
			// Lengths must agree before the loop, which indexes Expected by the count of Actual.
			ASSERT_EQ((int32)Expected.size(), Actual.Num()) << Golden.Name << ": " << ListNames[List];
			for (int32 Index = 0; Index < Actual.Num(); ++Index)
			{
				const FVector Location = Actual[Index].GetLocation();
				// Compared without tolerance: a tile that drifts by the smallest fraction is a
				// different layout.
				EXPECT_TRUE(Location.X == Expected[Index].X && Location.Y == Expected[Index].Y && Location.Z == Expected[Index].Z)
					<< Golden.Name << ": " << ListNames[List] << " " << Index << " is (" << Location.X << ", " << Location.Y << ", " << Location.Z
					<< ")";
				EXPECT_TRUE(Actual[Index].GetRotation().Equals(FQuat::Identity, 0.f) && Actual[Index].GetScale3D() == FVector(1, 1, 1));
			}
		}
	}
}

TEST(GridGen, TheCallersStreamDoesNotMoveAndTheSameInputGivesTheSameLists)
{
	// Being const does not hold the seed still: FRandomStream's draws are const functions that
	// advance a mutable seed.
	const FRandomStream Rnd(12345);
	const FGridLevel First = Generate(Rnd, TypicalSettings());
	EXPECT_EQ(Rnd.GetCurrentSeed(), 12345);
	const FGridLevel Second = Generate(Rnd, TypicalSettings());
	// Two empty results would hash alike too, so the comparison needs a level that has floors.
	ASSERT_GT(First.Lists[0].Num(), 0);
	EXPECT_EQ(AGridGenLevelGenActor::HashLists(First.Lists[0], First.Lists[1], First.Lists[2]),
		AGridGenLevelGenActor::HashLists(Second.Lists[0], Second.Lists[1], Second.Lists[2]));

	// The out lists are emptied first, not appended to.
	FGridLevel Reused = First;
	// Reused starts as a full copy of First, so a generator that appended would end with twice the
	// floors.
	GetMutableDefault<AGridGenLevelGenActor>()->GenerateLevel(Rnd, TypicalSettings(), Reused.Lists[0], Reused.Lists[1], Reused.Lists[2]);
	EXPECT_EQ(Reused.Lists[0].Num(), First.Lists[0].Num());
}

TEST(GridGen, SettingsThatCannotMakeALevelGiveThreeEmptyLists)
{
	struct FCase
	{
		const char* Name;
		void (*Change)(FGridGenGeneratorSettings&);
	};
	// Each row spoils one setting of the typical ones, which the test above shows do give floors,
	// so the empty lists come from that setting. The lambdas capture nothing and so convert to the
	// plain function pointer.
	const FCase Cases[] = {
		{"no large room", [](FGridGenGeneratorSettings& S) { S.big_room_count = 0; }},
		{"a negative room count", [](FGridGenGeneratorSettings& S) { S.big_room_count = -5; }},
		{"no route searched", [](FGridGenGeneratorSettings& S) { S.total_start_end_times = 0; }},
		{"a placement square over the cell limit", [](FGridGenGeneratorSettings& S) { S.big_room_placement_size = 2000; }},
		{"a border over the cell limit", [](FGridGenGeneratorSettings& S) { S.map_room_border_size = MAX_int32; }},
		{"a room count over the cell limit", [](FGridGenGeneratorSettings& S) { S.big_room_count = MAX_int32; }},
	};
	for (const FCase& Case : Cases)
	{
		FGridGenGeneratorSettings Settings = TypicalSettings();
		Case.Change(Settings);
		const FGridLevel Level = Generate(FRandomStream(3), Settings);
		EXPECT_TRUE(Level.Lists[0].IsEmpty() && Level.Lists[1].IsEmpty() && Level.Lists[2].IsEmpty()) << Case.Name;
	}
}

TEST(GridGen, ASingleLargeRoomThatNoPairCanSatisfyStillEndsWithThatRoom)
{
	// One room and a positive minimum distance: no pair is ever far enough apart, so the draws
	// stop after their limit and the route joins the room with itself.
	FGridGenGeneratorSettings Settings = TypicalSettings();
	// The minimum distance is the default of dist_between_loop_rooms, which TypicalSettings leaves
	// alone; a default of zero would make this a different test.
	Settings.big_room_count = 1;
	Settings.random_shaped_room_percent = 0.f;
	Settings.remove_doors_percent = 0.f;
	const FGridLevel Level = Generate(FRandomStream(4), Settings);
	EXPECT_GE(Level.Lists[0].Num(), 4);
	EXPECT_LE(Level.Lists[0].Num(), 9);
	EXPECT_EQ(Level.Lists[0][0].GetLocation(), FVector(0, 0, 0));
}
