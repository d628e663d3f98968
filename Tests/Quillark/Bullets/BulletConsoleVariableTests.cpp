/*
 * Checks that the bullet settings can be reached by their registered names, as console variables
 * and as tweakables, and that a value set by name arrives in the C++ objects that hold it. The
 * variables are global to the process, so each test that changes one sets it again before it ends.
 */
#include "Game/Bullets/BulletConsoleVariables.h"
#include "HAL/IConsoleManager.h"
#include "ZRNTweakableRegistry.h"

#include <gtest/gtest.h>

TEST(BulletConsoleVariables, ANameRegisteredFromSeveralPlacesIsOneVariable)
{
	IConsoleVariable* Registered = IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.BulletManager.UseRTPCCulling"));
	ASSERT_NE(Registered, nullptr);
	{
		FSharedConsoleVariable Again(TEXT("Corvain.BulletManager.UseRTPCCulling"), true, TEXT(""));
		EXPECT_EQ(Again.GetVariable(), Registered);
		// The value goes in through the pointer found by name and is read back through both the
		// new registration and the game's own object, so a registration with storage of its own
		// would fail here.
		Registered->Set(TEXT("0"));
		EXPECT_FALSE(Again.GetBool());
		EXPECT_FALSE(BulletConsoleVariables::CVarUseRTPCCulling.GetBool());
	}
	// The later registration leaving does not take the variable with it.
	EXPECT_EQ(IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.BulletManager.UseRTPCCulling")), Registered);
	Registered->Set(TEXT("1"));
}

TEST(BulletConsoleVariables, ForcingALightPresetWritesTheGlobal)
{
	IConsoleVariable* Force = IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.BulletManager.ForceLightPreset"));
	ASSERT_NE(Force, nullptr);
	// Relies on the global still being -1, which is why the test ends by writing -1 again.
	EXPECT_EQ(BulletConsoleVariables::GForceLightPreset, -1);
	Force->Set(TEXT("4"));
	EXPECT_EQ(BulletConsoleVariables::GForceLightPreset, 4);
	Force->Set(TEXT("-1"));
	EXPECT_EQ(BulletConsoleVariables::GForceLightPreset, -1);
}

TEST(BulletConsoleVariables, TheBulletTweakablesAreRegisteredWithTheirRanges)
{
	struct FCase
	{
		const TCHAR* Name;
		EZRNTweakableType Type;
		float Min;
		float Max;
	};
	// Both Bool rows expect -1000 to 1000, while the Float row expects 0 to 5.
	const FCase Cases[] = {
		{TEXT("corvain__weapons__bullets__lock_on__enable_env_collisions"), EZRNTweakableType::Bool, -1000.f, 1000.f},
		{TEXT("corvain__weapons__bullets__apply_owner_vel_to_bullet_loc"), EZRNTweakableType::Bool, -1000.f, 1000.f},
		{TEXT("corvain__weapons__bullets__apply_owner_vel_to_bullet_loc_mult"), EZRNTweakableType::Float, 0.f, 5.f},
	};
	for (const FCase& Case : Cases)
	{
		const FZRNTweakable* Tweakable = FZRNTweakableRegistry::FindTweakable(Case.Name);
		ASSERT_NE(Tweakable, nullptr) << TCHAR_TO_UTF8(Case.Name);
		EXPECT_EQ(Tweakable->Type, Case.Type) << TCHAR_TO_UTF8(Case.Name);
		EXPECT_EQ(Tweakable->RangeMin, Case.Min) << TCHAR_TO_UTF8(Case.Name);
		EXPECT_EQ(Tweakable->RangeMax, Case.Max) << TCHAR_TO_UTF8(Case.Name);
	}
	EXPECT_FLOAT_EQ(BulletConsoleVariables::ApplyOwnerVelToBulletLocMult.Get(), 3.f);
}
