/*
 * Compares the registered enemy console variables and tweakables with expected tables, then checks
 * how tweakable values get changed. The two table tests look entries up by name and read values of
 * different types as floats. The other two write to the registry, one from XML elements and one
 * directly, and read the result back through EnemyTweakables. Registry values are shared by the
 * whole process and the table test expects current values to equal the defaults, so each writing
 * test ends by resetting them.
 */
#include "CoreMinimal.h"
#include "Game/Enemies/EnemyConsoleVariables.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "HAL/IConsoleManager.h"
#include "XmlFile.h"
#include "XmlNode.h"
#include "ZRNTweakableRegistry.h"

#include <gtest/gtest.h>

namespace
{
	// Default is a float for variables of every type because the test reads them all through
	// GetFloat, where an enabled switch gives 1. A null Help skips the help check; any other value
	// must match exactly, double spaces included.
	struct FVariableCase
	{
		const TCHAR* Name;
		float Default;
		const TCHAR* Help;
	};

	// A sample across the table: every type, the two help texts with odd spacing, the variable outside
	// the Corvain.Enemies prefix, and ones without help.
	const FVariableCase Variables[] = {
		{TEXT("Corvain.Enemies.Loot.Enabled"), 1.f, TEXT("Allows enemies to spawn loot.")},
		{TEXT("Corvain.Enemies.SkeletalMeshCollisions.NeverEnable"), 0.f, TEXT("")},
		{TEXT("Corvain.Enemies.BlockAttackTickets"), 0.f, TEXT("Prevents assignment of attack tickets to enemies.")},
		{TEXT("Corvain.Enemies.EnableEnemyTickManager"), 1.f,
			TEXT("Disables Unreal's normal ticking for enemies and uses the custom EnemyTickManager instead.")},
		{TEXT("Corvain.EnemyControllerAsyncTraces"), 1.f, TEXT("By default, enable async Enemy Controller Traces.")},
		{TEXT("Corvain.Enemies.TickManager.EnableParallelAnimationUpdate"), 1.f,
			TEXT("Enable  parallel animation updates when ticking using the EnemyTickManager")},
		{TEXT("Corvain.Enemies.TickManager.PredictiveTickTimeSigma"), 0.f, nullptr},
		{TEXT("Corvain.Enemies.TickManager.LocalPriority"), 0.5f,
			TEXT("How strongly the host favours their own viewpoint over the client's when measuring enemy priority.")},
		{TEXT("Corvain.Enemies.TickManager.OverrideEnemyCharMoverSim"), 1.f, TEXT("")},
		{TEXT("Corvain.Enemies.HideBeamTargeting"), 0.f, nullptr},
		{TEXT("Corvain.Enemies.TTBoss.ForceDeathBug"), 0.f, TEXT("Prevents the TTBoss running its correct death behavior.")},
	};

	// Default, Min and Max are floats for all three types, and ReadAsFloat brings the registered
	// storage to the same form: true becomes 1 and an int keeps its value.
	struct FTweakableCase
	{
		const TCHAR* Name;
		EZRNTweakableType Type;
		float Default;
		float Min;
		float Max;
		bool bOverridable;
	};

	// Bools are registered with the range -1000 to 1000 as well, which also appears on the angle
	// of 45. The last four entries are the ones a file may not change.
	const FTweakableCase Tweakables[] = {
		{TEXT("corvain__enemy__SoftDamageCap__DamageCap"), EZRNTweakableType::Float, 10.f, 0.f, 20.f, true},
		{TEXT("corvain__enemy__damage_multiplier_when_staggered"), EZRNTweakableType::Float, 2.f, 1.f, 5.f, true},
		{TEXT("corvain__enemy__weakpoints"), EZRNTweakableType::Bool, 0.f, -1000.f, 1000.f, true},
		{TEXT("corvain__enemy__flying__follow__alternate_direction_angle"), EZRNTweakableType::Float, 45.f, -1000.f, 1000.f, true},
		{TEXT("corvain__enemy__TickManager__UseTickManager"), EZRNTweakableType::Bool, 1.f, -1000.f, 1000.f, true},
		{TEXT("corvain__enemy__TickManager__TickPriorityThreshold"), EZRNTweakableType::Float, 0.005f, 0.f, 0.1f, true},
		{TEXT("corvain__enemy__TickManager__CharMoverSimIter"), EZRNTweakableType::Int, 2.f, 1.f, 8.f, true},
		{TEXT("corvain__enemy__TickManager__StopTickingDistanceThreshold"), EZRNTweakableType::Float, 25000.f, 0.f, 40000.f, true},
		{TEXT("corvain__enemy__TickManager__Debug__FramerateCap"), EZRNTweakableType::Int, -1.f, -1.f, 120.f, true},
		{TEXT("corvain__enemy__hit_reactions__max_per_frame"), EZRNTweakableType::Int, 0.f, 0.f, 100.f, true},
		{TEXT("corvain__enemy__hit_reactions__min_frames_between"), EZRNTweakableType::Int, 0.f, 0.f, 100.f, true},
		{TEXT("corvain__enemy__dodge_window_critical"), EZRNTweakableType::Float, 0.2f, 0.f, 10.f, true},
		{TEXT("corvain__enemy__demigod_mode"), EZRNTweakableType::Bool, 0.f, -1000.f, 1000.f, false},
		{TEXT("corvain__enemy__force_aggro"), EZRNTweakableType::Bool, 0.f, -1000.f, 1000.f, false},
		{TEXT("corvain__enemy__force_shields_on_all"), EZRNTweakableType::Bool, 0.f, -1000.f, 1000.f, false},
		{TEXT("corvain__enemy__god_mode"), EZRNTweakableType::Bool, 0.f, -1000.f, 1000.f, false},
	};

	// Storage has no type of its own, so Tweakable.Type must describe what it points to; a wrong
	// type would read the bytes as something else. Whatever is neither bool nor int is read as a
	// float.
	float ReadAsFloat(const FZRNTweakable& Tweakable, const void* Storage)
	{
		switch (Tweakable.Type)
		{
		case EZRNTweakableType::Bool: return *static_cast<const bool*>(Storage) ? 1.f : 0.f;
		case EZRNTweakableType::Int: return static_cast<float>(*static_cast<const int32*>(Storage));
		default: return *static_cast<const float*>(Storage);
		}
	}
}

TEST(EnemySwitches, ConsoleVariablesAreRegisteredWithTheirDefaultsAndHelp)
{
	for (const FVariableCase& Case : Variables)
	{
		IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(Case.Name);
		// An assertion, because the lines below use the pointer. A missing name therefore ends the
		// whole test, and the cases after it are not checked.
		ASSERT_NE(Variable, nullptr) << Case.Name;
		EXPECT_EQ(Variable->GetFloat(), Case.Default) << Case.Name;
		// The mask picks out three flags and requires all of them to be clear. Other flags, such
		// as those recording who last set the value, may be present.
		EXPECT_EQ(static_cast<uint32>(Variable->GetFlags()) & (ECVF_Cheat | ECVF_ReadOnly | ECVF_Scalability), 0u) << Case.Name;
		if (Case.Help)
		{
			EXPECT_STREQ(Variable->GetHelp(), Case.Help) << Case.Name;
		}
	}
	EXPECT_EQ(EnemyConsoleVariables::IgnoredByEnemyTickManagerTag(), FName(TEXT("IgnoredByEnemyTickManager")));
}

TEST(EnemySwitches, TweakablesAreRegisteredWithTypeDefaultRangeAndOverridability)
{
	for (const FTweakableCase& Case : Tweakables)
	{
		const FZRNTweakable* Tweakable = FZRNTweakableRegistry::FindTweakable(Case.Name);
		ASSERT_NE(Tweakable, nullptr) << Case.Name;
		EXPECT_EQ(Tweakable->Type, Case.Type) << Case.Name;
		EXPECT_EQ(Tweakable->bOverridable, Case.bOverridable ? 1 : 0) << Case.Name;
		EXPECT_FLOAT_EQ(Tweakable->RangeMin, Case.Min) << Case.Name;
		EXPECT_FLOAT_EQ(Tweakable->RangeMax, Case.Max) << Case.Name;
		EXPECT_FLOAT_EQ(ReadAsFloat(*Tweakable, Tweakable->DefaultValue), Case.Default) << Case.Name;
		// The current value must equal the default too, which holds only while no earlier test has
		// left an override behind.
		EXPECT_FLOAT_EQ(ReadAsFloat(*Tweakable, Tweakable->Value), Case.Default) << Case.Name;
		// The default may lie exactly on the lower bound, as the frame rate cap does with -1 and a
		// minimum of -1.
		EXPECT_GE(ReadAsFloat(*Tweakable, Tweakable->DefaultValue), Case.Min) << Case.Name;
	}
}

TEST(EnemySwitches, TheFileSetsOverridableValuesButNeverTheCheatSwitches)
{
	// Four elements try to turn on switches that are not overridable. The fifth, dodge_window, may
	// be changed and shows that the elements really are applied; without it the four false results
	// would prove nothing.
	FXmlFile File(TEXT(R"(<Tweakables>
		<corvain__enemy__god_mode Type="Bool" value="true" />
		<corvain__enemy__demigod_mode Type="Bool" value="true" />
		<corvain__enemy__force_aggro Type="Bool" value="true" />
		<corvain__enemy__force_shields_on_all Type="Bool" value="true" />
		<corvain__enemy__dodge_window Type="Float" value="0.6" />
	</Tweakables>)"), EConstructMethod::ConstructFromBuffer);
	ASSERT_NE(File.GetRootNode(), nullptr);
	for (const FXmlNode* Element : File.GetRootNode()->GetChildrenNodes())
	{
		// The tag name is the tweakable's registered name, so each element finds its own target.
		FZRNTweakableRegistry::ApplyElement(FZRNTweakableRegistry::FindTweakable(*Element->GetTag()), Element);
	}
	// Each of the four keeps its default of false although its element says true.
	EXPECT_FALSE(EnemyTweakables::GodMode.Get());
	EXPECT_FALSE(EnemyTweakables::DemigodMode.Get());
	EXPECT_FALSE(EnemyTweakables::ForceAggro.Get());
	EXPECT_FALSE(EnemyTweakables::ForceShieldsOnAll.Get());
	EXPECT_FLOAT_EQ(EnemyTweakables::DodgeWindow.Get(), 0.6f);
	// The checks above are expectations, which do not stop the test, so this reset is reached even
	// when one of them fails.
	FZRNTweakableRegistry::Get().ResetAllToDefaults();
}

TEST(EnemySwitches, ClampedReadsHoldOverridesInsideTheRegisteredRange)
{
	struct FCase
	{
		float Override;
		float Expected;
	};
	// The range is 0 to 0.1 with a default of 0.005. A value inside it passes unchanged, -1 rises
	// to 0 and 7 falls to 0.1. NaN and infinity give the default instead of a bound, so infinity
	// does not become 0.1.
	const FCase Cases[] = {{0.003f, 0.003f}, {-1.f, 0.f}, {7.f, 0.1f}, {std::numeric_limits<float>::quiet_NaN(), 0.005f},
		{std::numeric_limits<float>::infinity(), 0.005f}};
	for (const FCase& Case : Cases)
	{
		// GetMutable stores the value as it is, even out of range; the limit is applied only when
		// GetClamped reads it.
		EnemyTweakables::TickManagerTickPriorityThreshold.GetMutable() = Case.Override;
		EXPECT_FLOAT_EQ(EnemyTweakables::GetClamped(EnemyTweakables::TickManagerTickPriorityThreshold), Case.Expected) << Case.Override;
	}
	EnemyTweakables::TickManagerCharMoverSimIter.GetMutable() = 100;
	// The integer form clamps in the same way: the range is 1 to 8, so 100 reads as 8.
	EXPECT_EQ(EnemyTweakables::GetClamped(EnemyTweakables::TickManagerCharMoverSimIter), 8);
	FZRNTweakableRegistry::Get().ResetAllToDefaults();
}
