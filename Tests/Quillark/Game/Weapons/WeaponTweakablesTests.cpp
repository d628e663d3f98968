/*
 * Checks the weapon tweakables' defaults, names, ranges and loading from a file, and two console
 * variables. The tweakable registry and the project's content path are shared by the whole
 * process, so the fixture resets the one and redirects the other around each test. A test that
 * needs a file writes it first and then calls LoadFromFile; the values are read from the
 * WeaponTweakables objects afterwards.
 */
#include "Game/Weapons/WeaponTweakables.h"
#include "HAL/FileManager.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformProcess.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "ZRNTweakableRegistry.h"

#include <gtest/gtest.h>

namespace
{
	// A content directory of this process with a tweakables file of its own.
	class FWeaponTweakablesTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			PreviousContentDir = FPaths::ProjectContentDir();
			// The process id keeps test runs going on at the same time out of each other's
			// directories.
			ContentDir = FPaths::Combine(FString(UTF8_TO_TCHAR(::testing::TempDir().c_str())),
				FString::Printf(TEXT("WeaponTweakablesContent-%u"), FPlatformProcess::GetCurrentProcessId()));
			// An earlier process may have had the same id and left its directory behind, and a
			// stale file there would be loaded as this test's own.
			IFileManager::Get().DeleteDirectory(*ContentDir, false, true);
			FPaths::SetProjectContentDir(ContentDir);
			FZRNTweakableRegistry::Get().ResetAllToDefaults();
		}

		virtual void TearDown() override
		{
			// Values loaded by this test would otherwise carry over into later tests in the same
			// process.
			FZRNTweakableRegistry::Get().ResetAllToDefaults();
			FPaths::SetProjectContentDir(PreviousContentDir);
			IFileManager::Get().DeleteDirectory(*ContentDir, false, true);
		}

		void WriteFile(const TCHAR* Text)
		{
			// SetUp leaves no directory on disk, so the file's parent has to be made before
			// saving.
			IFileManager::Get().MakeDirectory(*FPaths::GetPath(FZRNTweakableRegistry::GetTweakablesFilePath()), true);
			ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *FZRNTweakableRegistry::GetTweakablesFilePath()));
		}

		FString PreviousContentDir;
		FString ContentDir;
	};
}

TEST_F(FWeaponTweakablesTest, WithoutAFileBothRecoilModelsAreOffAndCombosAreDisabled)
{
	FZRNTweakableRegistry::Get().LoadFromFile();
	EXPECT_FALSE(WeaponTweakables::RecoilPhysicalActive.Get());
	EXPECT_FALSE(WeaponTweakables::RecoilSpringActive.Get());
	EXPECT_TRUE(WeaponTweakables::MeleeDisableCombos.Get());
	EXPECT_FLOAT_EQ(WeaponTweakables::RecoilSpringMinSpringForce.Get(), 0.75f);
	EXPECT_EQ(WeaponTweakables::RecoilPhysicalOverrideResistanceStrengthAcceleration.Get(), FVector2D(1.0, 500.0));
	EXPECT_EQ(WeaponTweakables::TraitsForceTraitLevel.Get(), -1);
	EXPECT_EQ(WeaponTweakables::StatBlocksStatBlockValue2.Get(), 15);
	EXPECT_FLOAT_EQ(WeaponTweakables::GrenadePreferredRange.Get(), 3000.f);
}

TEST_F(FWeaponTweakablesTest, EveryValueIsFoundByNameWithItsRange)
{
	const FZRNTweakable* DisableCombos = FZRNTweakableRegistry::FindTweakable(TEXT("corvain__player__melee__disable_combos"));
	// Compares addresses: the name has to lead to the very object the weapon code reads, not to a
	// copy with equal values.
	ASSERT_EQ(DisableCombos, &WeaponTweakables::MeleeDisableCombos);
	EXPECT_EQ(DisableCombos->RangeMin, -1000.f);
	EXPECT_EQ(DisableCombos->RangeMax, 1000.f);
	const FZRNTweakable* Overcharge = FZRNTweakableRegistry::FindTweakable(TEXT("corvain__weapons__reload_minigame__overcharge_override"));
	ASSERT_EQ(Overcharge, &WeaponTweakables::ReloadMinigameOverchargeOverride);
	EXPECT_EQ(Overcharge->bOverridable, 0);
	EXPECT_EQ(WeaponTweakables::TraitsDisableLockedTraits.bOverridable, 0);
	EXPECT_EQ(WeaponTweakables::ReloadMinigameSuccessBegin.bOverridable, 1);
	EXPECT_EQ(FZRNTweakableRegistry::FindTweakable(TEXT("corvain__recoil__spring__debug_spring__screen_location")),
		&WeaponTweakables::RecoilSpringDebugScreenLocation);
	EXPECT_EQ(WeaponTweakables::RecoilSpringOverridesRecoilDuration.RangeMax, 3.f);
}

TEST_F(FWeaponTweakablesTest, TheFileCannotSetTheSuccessOverrideButCanSetTheSuccessWindow)
{
	WriteFile(TEXT(R"(<?xml version="1.0"?>
<Tweakables>
	<corvain__weapons__reload_minigame__success_override Type="Bool" value="true" />
	<corvain__weapons__reload_minigame__success_begin Type="Float" value="0.45" />
</Tweakables>
)"));
	FZRNTweakableRegistry::Get().LoadFromFile();
	// The file asks for true and the value stays false, while the success window from the same
	// file does arrive as 0.45. That shows the file was read and only the override was refused.
	EXPECT_FALSE(WeaponTweakables::ReloadMinigameSuccessOverride.Get());
	EXPECT_FLOAT_EQ(WeaponTweakables::ReloadMinigameSuccessBegin.Get(), 0.45f);
}

TEST(WeaponConsoleVariables, AreRegisteredWithTheirDefaultsAndHelp)
{
	IConsoleVariable* Fluid = IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.Weapons.FluidStrength"));
	ASSERT_NE(Fluid, nullptr);
	EXPECT_FLOAT_EQ(Fluid->GetFloat(), 0.4f);
	EXPECT_STREQ(Fluid->GetHelp(), TEXT("Bullet fluid strength"));
	IConsoleVariable* Async = IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.PylonLauncher.UseAsyncTraces"));
	ASSERT_NE(Async, nullptr);
	EXPECT_TRUE(Async->GetBool());
	// Reads the variable through its C++ object as well, after the lookup by name above.
	EXPECT_TRUE(WeaponConsoleVariables::CVarPylonLauncherUseAsyncTraces.GetValueOnGameThread());
}
