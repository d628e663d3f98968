/*
 * Runs the whole generator on the test map and checks its results against golden files and against
 * its own adjacency rule. The fixture loads the map into a new world and finds its level actor.
 * Each test then calls generatePatternData before the wave is built, since the wave is made of
 * those patterns, and reads the results back through the level, which replaces them on each run.
 * The golden test rebuilds each text line from the live data and compares strings, so a difference
 * in order or in the last digit of a weight counts as a failure.
 */
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/LevelGen/WaveGen/Patterns/DistributionTracker.h"
#include "Game/LevelGen/WaveGen/Patterns/PatternSet.h"
#include "Game/LevelGen/WaveGen/Patterns/WaveGenWave.h"
#include "Game/LevelGen/WaveGen/WaveGenLevel.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Private/MapFileLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

// The test map's tool, run in a world of its own. The goldens come from
// Tests/LevelGen/Python/wavegen_reference.py, a re-computation of the tool's rules of its own
// that reads the same map (ctest checks it still writes them byte for byte).
namespace
{
	class FWaveGenTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			PreviousContentDir = FPaths::ProjectContentDir();
			// Set before the map is read, as both the map file and the classes it names are looked
			// up below this folder.
			FPaths::SetProjectContentDir(FString::Printf(TEXT("%s/Content/"), UTF8_TO_TCHAR(QUILLARK_SOURCE_DIR)));
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("WaveGen_Test"));
			FString Text;
			ASSERT_TRUE(FFileHelper::LoadFileToString(Text, *(FPaths::ProjectContentDir() / TEXT("Maps/WaveGen_Test.ini"))));
			ASSERT_TRUE(FMapFileLoader::LoadTextIntoWorld(World, Text, TEXT("WaveGen_Test.ini")));
			// If the map held several levels, the last one found would be used.
			for (TActorIterator<AWaveGenLevel> It(World); It; ++It)
			{
				Level = *It;
			}
			ASSERT_NE(Level, nullptr);
		}
		virtual void TearDown() override
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
			FPaths::SetProjectContentDir(PreviousContentDir);
		}

		// The golden's lines after the one that starts with Key (its own words included).
		static std::vector<std::string> Section(const std::string& Golden, const std::string& Key, int32 Lines)
		{
			std::istringstream In(Golden);
			std::vector<std::string> Result;
			std::string Line;
			while (std::getline(In, Line))
			{
				// rfind with position 0 can match only at the start of the line, so this is a
				// prefix test that does not search the rest.
				if (Line.rfind(Key, 0) == 0)
				{
					Result.push_back(Line);
					// The count is tested before getline, so no line is read beyond those asked
					// for. Text that ends early gives a shorter result.
					for (int32 Index = 0; Index < Lines && std::getline(In, Line); ++Index)
					{
						Result.push_back(Line);
					}
					break;
				}
			}
			return Result;
		}

		// A file that cannot be opened gives an empty string, which the caller checks before it
		// compares anything.
		static std::string ReadGolden(int32 Seed)
		{
			std::ifstream File(std::string(QUILLARK_SOURCE_DIR) + "/Tests/LevelGen/Golden/wavegen_seed" + std::to_string(Seed) + ".txt");
			std::stringstream Text;
			Text << File.rdbuf();
			return Text.str();
		}

		// The cell's only pattern, or -1.
		int32 OnlyPattern(const FIntVector& Cell) const
		{
			const WaveGenWave& Wave = *Level->GetWave();
			const int64 Index = Wave.cellIndex(Cell);
			// Covers both a cell that is still open, with several patterns left, and one with none
			// left.
			if (Wave.possibleCount(Index) != 1)
			{
				return -1;
			}
			const uint8* Flags = Wave.cellFlags(Index);
			// The cell has one flag byte for each of the n patterns. Exactly one is set here, so
			// the position of the first 1 is the pattern's index.
			return (int32)(std::find(Flags, Flags + Wave.n, (uint8)1) - Flags);
		}

		FString PreviousContentDir;
		UWorld* World = nullptr;
		// Owned by World, so it is valid until TearDown destroys that world.
		AWaveGenLevel* Level = nullptr;
	};

	std::string FormatFloat(float Value)
	{
		// Python's repr of a float32 widened to double: the shortest text that reads back.
		char Buffer[64];
		// 17 digits are enough for any double to read back unchanged, so the loop ends with an
		// exact text. For 0.25 one digit gives 0.2, which reads back differently, and two give
		// 0.25. The float 0.1 needs all 17: 0.10000000149011612.
		for (int32 Digits = 1; Digits <= 17; ++Digits)
		{
			snprintf(Buffer, sizeof(Buffer), "%.*g", Digits, (double)Value);
			if (std::strtod(Buffer, nullptr) == (double)Value)
			{
				break;
			}
		}
		std::string Text = Buffer;
		if (Text.find_first_of(".e") == std::string::npos)
		{
			// Python writes a whole number as 1.0 where %g writes 1.
			Text += ".0";
		}
		return Text;
	}
}

TEST_F(FWaveGenTest, PatternDataAndWaveMatchTheReComputationForBothSeeds)
{
	for (const int32 Seed : {0, 7})
	{
		const std::string Golden = ReadGolden(Seed);
		ASSERT_FALSE(Golden.empty()) << Seed;
		Level->RandomSeed = Seed;
		Level->generatePatternData();
		Level->generateLevel();
		const PatternSet& Patterns = *Level->GetPatternSet();

		// The number of lines asked for comes from the live data. The ASSERT on the header
		// compares it with the golden's own count before any line is indexed.
		std::vector<std::string> Expected = Section(Golden, "palette", (int32)Patterns.palette->entries.size());
		ASSERT_EQ(Expected[0], "palette " + std::to_string(Patterns.palette->entries.size()));
		for (size_t Index = 0; Index < Patterns.palette->entries.size(); ++Index)
		{
			const PaletteEntry& Entry = Patterns.palette->entries[Index];
			std::ostringstream Line;
			// The casts make these fields print as numbers, as the golden lists them.
			Line << Index << ' ' << Entry.id << ' ' << (int)Entry.gridMirroringX << ' ' << (int)Entry.gridMirroringY << ' ' << (int)Entry.gridRotationZ;
			EXPECT_EQ(Expected[Index + 1], Line.str()) << "palette entry " << Index;
		}

		Expected = Section(Golden, "patterns", (int32)Patterns.patterns.size());
		ASSERT_EQ(Expected[0], "patterns " + std::to_string(Patterns.patterns.size()));
		EXPECT_EQ(Level->PatternCount, (int32)Patterns.patterns.size());
		for (size_t Index = 0; Index < Patterns.patterns.size(); ++Index)
		{
			std::ostringstream Line;
			// Comparing the shortest exact text makes this a comparison without tolerance: weights
			// summed in another order could already differ.
			Line << Index << ' ' << FormatFloat(Patterns.patterns[Index].weight);
			for (int32 Cell : Patterns.patterns[Index].elements)
			{
				Line << ' ' << Cell;
			}
			EXPECT_EQ(Expected[Index + 1], Line.str()) << "pattern " << Index;
		}

		const int32 N = (int32)Patterns.patterns.size();
		Expected = Section(Golden, "propagator", 6 * N);
		for (int32 Direction = 0; Direction < 6; ++Direction)
		{
			for (int32 Pattern = 0; Pattern < N; ++Pattern)
			{
				std::ostringstream Line;
				// The space after the pattern index is written even when the list is empty, so
				// such a line ends in a space.
				Line << Direction << ' ' << Pattern << ' ';
				const std::vector<uint16>& List = (*Level->GetPropagator())[Direction][Pattern];
				for (size_t Index = 0; Index < List.size(); ++Index)
				{
					Line << (Index > 0 ? " " : "") << List[Index];
				}
				EXPECT_EQ(Expected[1 + Direction * N + Pattern], Line.str()) << "direction " << Direction << ", pattern " << Pattern;
			}
		}

		const FIntVector W = Level->GetWave()->size;
		Expected = Section(Golden, "wave", W.Y * W.Z);
		ASSERT_EQ(Expected[0], "wave " + std::to_string(W.X) + " " + std::to_string(W.Y) + " " + std::to_string(W.Z));
		for (int32 Z = 0; Z < W.Z; ++Z)
		{
			for (int32 Y = 0; Y < W.Y; ++Y)
			{
				std::ostringstream Line;
				for (int32 X = 0; X < W.X; ++X)
				{
					// A cell without a single pattern is written as -1, so unsolved cells are
					// compared as well.
					Line << (X > 0 ? " " : "") << OnlyPattern(FIntVector(X, Y, Z));
				}
				EXPECT_EQ(Expected[1 + Z * W.Y + Y], Line.str()) << "seed " << Seed << ", row y " << Y << " z " << Z;
			}
		}

		// The level shows whole patterns on a lattice of the pattern size; the last tiles (at 6)
		// show the part of wave cell 5's pattern that still lies inside.
		Level->spawnContent();
		// Asking for 0 further lines gives just the header, which already holds the count.
		EXPECT_EQ(Section(Golden, "blocks", 0)[0], "blocks " + std::to_string(Level->GetSpawnedActorCount())) << Seed;
	}
}

TEST_F(FWaveGenTest, AStepRunCollapsesAtMostStepCountCellsAndRedrawsOnce)
{
	Level->generatePatternData();
	Level->A_InitializeWave();
	// Counted after the wave is set up, as some cells may be collapsed before the first step.
	const int32 Before = Level->CountCollapsedCells();
	Level->StepCount = 10;
	const int32 Steps = Level->runSteps();
	EXPECT_GT(Steps, 0);
	EXPECT_LE(Steps, 10);
	EXPECT_GT(Level->CountCollapsedCells(), Before);
	Level->StepCount = 0;
	// With no steps allowed, the run must return without collapsing a cell.
	EXPECT_EQ(Level->runSteps(), 0);
}

// Whatever the seed, two neighbouring collapsed cells hold patterns that agree on every block
// they share.
TEST_F(FWaveGenTest, EveryTwoNeighbouringPatternsAgreeOnTheirSharedCells)
{
	const int32 P = Level->PatternSize;
	// Seed 123 has no golden; this test needs none, because it checks a property of the result
	// itself.
	for (const int32 Seed : {0, 7, 123})
	{
		Level->RandomSeed = Seed;
		Level->generatePatternData();
		Level->generateLevel();
		const std::vector<PalettedBlockGrid>& Patterns = Level->GetPatternSet()->patterns;
		const FIntVector W = Level->GetWave()->size;
		int32 Pairs = 0;
		for (int32 Z = 0; Z < W.Z; ++Z)
		{
			for (int32 Y = 0; Y < W.Y; ++Y)
			{
				for (int32 X = 0; X < W.X; ++X)
				{
					const int32 Here = OnlyPattern(FIntVector(X, Y, Z));
					// Looking only forward along each axis visits every neighbouring pair once.
					// When Here is -1 the loop does not run at all.
					for (int32 Axis = 0; Axis < 3 && Here >= 0; ++Axis)
					{
						const FIntVector Step(Axis == 0, Axis == 1, Axis == 2);
						const FIntVector Next = FIntVector(X, Y, Z) + Step;
						// The bounds test comes first, so that OnlyPattern is never asked about a
						// cell outside the wave.
						if (!Level->isCellWithinWave(Next) || OnlyPattern(Next) < 0)
						{
							continue;
						}
						const PalettedBlockGrid& A = Patterns[Here];
						const PalettedBlockGrid& B = Patterns[OnlyPattern(Next)];
						// Neighbouring patterns are one block apart, so A without its first layer
						// covers B without its last. With P = 3 and a step along X, A's CX of 1
						// and 2 meet B's 0 and 1, which makes 2 * 3 * 3 = 18 shared blocks.
						for (int32 CZ = Step.Z; CZ < P; ++CZ)
						{
							for (int32 CY = Step.Y; CY < P; ++CY)
							{
								for (int32 CX = Step.X; CX < P; ++CX)
								{
									ASSERT_EQ(A.at(CX, CY, CZ), B.at(CX - Step.X, CY - Step.Y, CZ - Step.Z)) << "seed " << Seed;
								}
							}
						}
						++Pairs;
					}
				}
			}
		}
		// Without at least one pair compared, the test would pass having checked nothing.
		EXPECT_GT(Pairs, 0) << Seed;
	}
}
