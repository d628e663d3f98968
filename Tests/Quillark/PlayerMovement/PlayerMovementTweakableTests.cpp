/*
 * Checks the registered player movement tweakables: their names, types, ranges and defaults, and
 * how a tweakables file changes them. The registry is one object for the whole process, so the
 * fixture resets it before and after each test. It also points the project's content directory at
 * a temporary folder, where the second test writes its file before loading it.
 */
#include "Game/Components/PlayerMovementTweakables.h"
#include "ZRNTweakableRegistry.h"

#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

namespace
{
	// A tweakables file that tries to set both protected switches and one ordinary value.
	const TCHAR* const OverrideFile = TEXT(R"(<?xml version="1.0"?>
<Tweakables>
	<corvain__player__mesh_offset_spring_active Type="Bool" value="true" />
	<corvain__player__debug_last_move_blocked_by Type="Bool" value="true" />
	<corvain__player__mesh_offset_max Type="Vector2D" x="100" y="30" />
	<corvain__player__sprinting__move_speed Type="Float" value="9000" />
</Tweakables>
)");

	class FPlayerMovementTweakableTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			PreviousContentDir = FPaths::ProjectContentDir();
			// The process id keeps test processes that run side by side out of each other's
			// folders.
			ContentDir = FPaths::Combine(FString(UTF8_TO_TCHAR(::testing::TempDir().c_str())), FString::Printf(TEXT("PlayerTweakableContent-%u"), FPlatformProcess::GetCurrentProcessId()));
			FPaths::SetProjectContentDir(ContentDir);
			FZRNTweakableRegistry::Get().ResetAllToDefaults();
		}

		virtual void TearDown() override
		{
			// Values loaded by one test would otherwise still be set in the next.
			FZRNTweakableRegistry::Get().ResetAllToDefaults();
			FPaths::SetProjectContentDir(PreviousContentDir);
			// The folder need not exist, as the first test writes no file; if it does, it goes
			// with all its contents.
			IFileManager::Get().DeleteDirectory(*ContentDir, false, true);
		}

		FString PreviousContentDir;
		FString ContentDir;
	};
}

TEST_F(FPlayerMovementTweakableTest, EachIsRegisteredUnderItsNameWithItsTypeDefaultAndEditingRange)
{
	struct FCase
	{
		const TCHAR* Name;
		EZRNTweakableType Type;
		float Min;
		float Max;
	};
	const FCase Cases[] = {
		{TEXT("corvain__player__movement__perch_radius_threshold"), EZRNTweakableType::Float, 0.f, 100.f},
		{TEXT("corvain__player__movement__use_flat_base_for_floor_checks"), EZRNTweakableType::Bool, -1000.f, 1000.f},
		{TEXT("corvain__player__movement__input_border_jog"), EZRNTweakableType::Vector2D, 0.f, 1.f},
		{TEXT("corvain__player__look_at__dist_offset"), EZRNTweakableType::Vector, -1000.f, 1000.f},
		{TEXT("corvain__player__jump__hard_land_velocity_threshold"), EZRNTweakableType::Float, -10000.f, 0.f},
		{TEXT("corvain__player__wall_detect__min_slope_angle"), EZRNTweakableType::Float, 0.f, 90.f},
		{TEXT("corvain__player__movement__helper__offset_mesh_return_speed"), EZRNTweakableType::Float, 0.01f, 300.f},
	};
	for (const FCase& Case : Cases)
	{
		const FZRNTweakable* Found = FZRNTweakableRegistry::FindTweakable(Case.Name);
		// Ends the test on an unknown name, because the pointer is dereferenced next. The checks
		// below carry on after a failure and print the name.
		ASSERT_NE(Found, nullptr) << Case.Name;
		EXPECT_EQ(Found->Type, Case.Type) << Case.Name;
		EXPECT_FLOAT_EQ(Found->RangeMin, Case.Min) << Case.Name;
		EXPECT_FLOAT_EQ(Found->RangeMax, Case.Max) << Case.Name;
		EXPECT_TRUE(Found->bOverridable) << Case.Name;
	}
	using namespace PlayerMovementTweakables;
	// Defaults are read through the typed variables, which hold them because SetUp has just reset
	// the registry.
	EXPECT_FLOAT_EQ(WalkableFloorAngle.Get(), 44.7651f);
	EXPECT_EQ(InputBorderRun.Get(), FVector2D(0.7f, 0.8f));
	EXPECT_EQ(LookAtDistOffset.Get(), FVector(0.f, 0.f, -100.f));
	EXPECT_TRUE(LedgesOldStyleJustStop.Get());
}

TEST_F(FPlayerMovementTweakableTest, TheFileLeavesTheTwoProtectedSwitchesAndSetsTheRest)
{
	// The temporary content directory is only a path so far, so the file's folder is created
	// first.
	IFileManager::Get().MakeDirectory(*FPaths::GetPath(FZRNTweakableRegistry::GetTweakablesFilePath()), true);
	ASSERT_TRUE(FFileHelper::SaveStringToFile(OverrideFile, *FZRNTweakableRegistry::GetTweakablesFilePath()));
	FZRNTweakableRegistry::Get().LoadFromFile();
	using namespace PlayerMovementTweakables;
	// The file asks for true on both, so false means the load passed them over. The mesh offset
	// below shows that the same file was indeed read.
	EXPECT_FALSE(MeshOffsetSpringActive.Get());
	EXPECT_FALSE(DebugLastMoveBlockedBy.Get());
	EXPECT_EQ(MeshOffsetMax.Get(), FVector2D(100.f, 30.f));
	// The file's 9000 is held to the registered range.
	EXPECT_FLOAT_EQ(SprintingMoveSpeed.Get(), 5000.f);
}
