/*
 * Checks which player values a tweakables file may change, and the defaults and help texts of two
 * ping console variables. The file test writes XML under a scratch content directory, loads it
 * through the shared registry and reads the values back. Registry and content path are
 * process-wide, so the fixture resets or restores both around each test.
 */
#include "Game/Player/PlayerTweakables.h"
#include "HAL/FileManager.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformProcess.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "ZRNTweakableRegistry.h"

#include <gtest/gtest.h>

namespace
{
	// A content directory of this process with a tweakables file naming player values.
	class FPlayerTweakablesFileTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			// Read before the redirect below, since afterwards the same call returns the scratch
			// directory.
			PreviousContentDir = FPaths::ProjectContentDir();
			// The process id keeps test processes running at the same time out of each other's
			// files.
			ContentDir = FPaths::Combine(FString(UTF8_TO_TCHAR(::testing::TempDir().c_str())),
				FString::Printf(TEXT("PlayerTweakablesContent-%u"), FPlatformProcess::GetCurrentProcessId()));
			IFileManager::Get().DeleteDirectory(*ContentDir, false, true);
			FPaths::SetProjectContentDir(ContentDir);
			FZRNTweakableRegistry::Get().ResetAllToDefaults();
		}

		virtual void TearDown() override
		{
			FZRNTweakableRegistry::Get().ResetAllToDefaults();
			FPaths::SetProjectContentDir(PreviousContentDir);
			IFileManager::Get().DeleteDirectory(*ContentDir, false, true);
		}

		void WriteFile(const TCHAR* Text)
		{
			IFileManager::Get().MakeDirectory(*FPaths::GetPath(FZRNTweakableRegistry::GetTweakablesFilePath()), true);
			// A failed assert here returns from this helper only; the calling test still goes on
			// to load.
			ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *FZRNTweakableRegistry::GetTweakablesFilePath()));
		}

		FString PreviousContentDir;
		FString ContentDir;
	};
}

TEST_F(FPlayerTweakablesFileTest, TheFileCannotOverrideTheTwoLockedPlayerValues)
{
	WriteFile(TEXT(R"(<?xml version="1.0"?>
<Tweakables>
	<corvain__player__auto_shoot Type="Bool" value="true" />
	<corvain__player__aiming__spread_debug_override Type="Float" value="3" />
	<corvain__player__aiming__draw_duration Type="Float" value="1.5" />
</Tweakables>
)"));
	FZRNTweakableRegistry::Get().LoadFromFile();
	// This check and the next would also pass had nothing been loaded, so the third value matters.
	EXPECT_FALSE(PlayerTweakables::AutoShoot.Get());
	EXPECT_EQ(PlayerTweakables::AimingSpreadDebugOverride.Get(), -1.f);
	EXPECT_EQ(PlayerTweakables::AimingDrawDuration.Get(), 1.5f) << "an overridable value in the same file is read";
}

// Pings are on unless switched off, and the switch's help says what its default is.
TEST(FPlayerConsoleVariablesTest, ThePingSwitchIsOnByDefaultAndItsHelpSaysSo)
{
	const IConsoleVariable* Enabled = IConsoleManager::Get().FindConsoleVariable(TEXT("ZRN.PingEnabled"));
	ASSERT_NE(Enabled, nullptr);
	EXPECT_EQ(Enabled->GetInt(), 1);
	// The help must end exactly there: even a trailing full stop fails.
	EXPECT_TRUE(FString(Enabled->GetHelp()).EndsWith(TEXT("Defaults to 1")));
	const IConsoleVariable* Bypass = IConsoleManager::Get().FindConsoleVariable(TEXT("ZRN.PingBypass"));
	ASSERT_NE(Bypass, nullptr);
	EXPECT_FALSE(Bypass->GetBool());
	EXPECT_TRUE(FString(Bypass->GetHelp()).EndsWith(TEXT("Defaults to 0")));
}
