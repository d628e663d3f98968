/*
 * Pins down the console variables, gameplay tags and name constants that are referred to by their
 * text. The variables are looked up in the console manager by name and compared with a table, then
 * changed as a console user would change them. The tests share the process-wide console state, so
 * the one that changes values sets the defaults again for the one that checks them. The tag test
 * needs the tag tree, which it builds from the project directory first.
 */
#include "CorvainConsoleVariables.h"
#include "CorvainGameplayTags.h"
#include "CorvainNames.h"

#include "GameplayTagsManager.h"
#include "HAL/IConsoleManager.h"
#include "Misc/OutputDevice.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

namespace
{
	struct FVariableCase
	{
		const TCHAR* Name;
		// Kept as text and turned into a float for the comparison, so one table serves
		// whole-number and fractional variables.
		const TCHAR* Default;
		// Only the cheat, read-only and scalability bits are compared; 0 means that none of the
		// three may be set.
		uint32 Flags;
		// Null skips the check, while an empty text demands that the help is empty.
		const TCHAR* Help;
	};

	// Help is compared character by character, so a text here must be the registered one exactly,
	// punctuation included.
	const FVariableCase Variables[] = {
		{ TEXT("Corvain.ArcadeAllowGlobalMilestone"), TEXT("0"), ECVF_Cheat, TEXT("") },
		{ TEXT("Corvain.ArcadeDefaultScoreOverride"), TEXT("-1"), ECVF_Cheat, TEXT("") },
		{ TEXT("Corvain.ArcadeGlobalMilestoneRequestCount"), TEXT("20"), ECVF_Cheat, TEXT("") },
		{ TEXT("Corvain.ArcadeTotalScoreOverride"), TEXT("-1"), ECVF_Cheat, TEXT("") },
		{ TEXT("Corvain.Tower.ElevatorDebug"), TEXT("0"), 0, TEXT("Shows debug info related to the activation of TT elevators.") },
		{ TEXT("ActorPlacementAdjuster.Enable"), TEXT("0"), 0, nullptr },
		{ TEXT("zrn.AsyncLoadingTimeLimitDuringBiomeTransition"), TEXT("5"), 0, nullptr },
		{ TEXT("Corvain.FocusLostEnabled"), TEXT("1"), 0, TEXT("Shows a pause screen when focus is lost") },
		{ TEXT("Corvain.BetaBuild"), TEXT("0"), 0, TEXT("Corvain Beta Build override: 0=Normal, 1=Beta") },
		{ TEXT("Dev.PSOLocalToBuildMachineCopyFreq"), TEXT("5"), ECVF_ReadOnly, nullptr },
		{ TEXT("Corvain.SKUOverride"), TEXT("0"), ECVF_Scalability, TEXT("Console defined SKU parameter: O=EU, 1=US, 2=JP, 3=AS") },
		{ TEXT("Corvain.SaveGame.FakeClientTraitProgress"), TEXT("0"), ECVF_Cheat, nullptr },
		{ TEXT("Corvain.SaveGame.CheckForCommandLineOverridesOnApplySettings"), TEXT("0"), 0, nullptr },
		{ TEXT("Corvain.SaveGame.MotionBlurAllowed"), TEXT("0"), 0, nullptr },
		{ TEXT("Corvain.SaveGame.MoveMonitorInEditorAllowed"), TEXT("1"), 0, nullptr },
		{ TEXT("VQEAutomation.EnableInEditor"), TEXT("0"), 0, nullptr },
		{ TEXT("BiomeManager.HandleLevelGenBaseActorDestroy"), TEXT("0"), 0,
			TEXT("If enabled BiomeManager will take care of destroying LevelGenBaseActor when it has completed shutting down.") },
	};

	// Console input needs a device for its replies; this one keeps them in memory.
	class FStringOutputDevice : public FOutputDevice
	{
	public:
		virtual void Serialize(const TCHAR* Text, ELogVerbosity::Type, const FName&) override
		{
			Lines.Add(Text);
		}
		TArray<FString> Lines;
	};
}

TEST(FrameworkConsoleVariables, RegisteredWithTheirDefaultsFlagsAndHelp)
{
	for (const FVariableCase& Case : Variables)
	{
		IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(Case.Name);
		// Stops at the first missing variable, because the lines below use the pointer.
		ASSERT_NE(Variable, nullptr) << Case.Name;
		EXPECT_EQ(Variable->GetFloat(), FCString::Atof(Case.Default)) << Case.Name;
		// The flags also record who last set the variable, so without the mask a mere change of
		// value could fail the check.
		EXPECT_EQ(static_cast<uint32>(Variable->GetFlags()) & (ECVF_Cheat | ECVF_ReadOnly | ECVF_Scalability), Case.Flags) << Case.Name;
		if (Case.Help)
		{
			EXPECT_STREQ(Variable->GetHelp(), Case.Help) << Case.Name;
		}
	}
}

TEST(FrameworkConsoleVariables, ConsoleChangesAreSeenAtTheNextRead)
{
	FStringOutputDevice Output;
	IConsoleManager::Get().ProcessUserConsoleInput(TEXT("Corvain.ArcadeGlobalMilestoneRequestCount 5"), Output, nullptr);
	// The value is read through the module's own variable object, which shows that the console
	// name leads to that object and not to a second one.
	EXPECT_EQ(CorvainConsoleVariables::CVarArcadeGlobalMilestoneRequestCount.GetValueOnGameThread(), 5);

	// The bound variable reads and writes the module's own float.
	IConsoleManager::Get().ProcessUserConsoleInput(TEXT("zrn.AsyncLoadingTimeLimitDuringBiomeTransition 2.5"), Output, nullptr);
	// 2.5 has an exact float form, so plain equality is enough.
	EXPECT_EQ(CorvainConsoleVariables::AsyncLoadingTimeLimitDuringBiomeTransition, 2.5f);

	// Restored at console priority, since Unreal ignores a set whose priority is below that of the
	// last one, and the input above came from the console.
	IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.ArcadeGlobalMilestoneRequestCount"))->Set(TEXT("20"), ECVF_SetByConsole);
	IConsoleManager::Get().FindConsoleVariable(TEXT("zrn.AsyncLoadingTimeLimitDuringBiomeTransition"))->Set(TEXT("5"), ECVF_SetByConsole);
}

TEST(FrameworkNames, GameplayTagsAndConstantsKeepTheirTexts)
{
	const TArray<FName>& Tags = CorvainGameplayTags::GetAll();
	EXPECT_EQ(Tags.Num(), 31);
	TSet<FName> Unique;
	for (const FName& Tag : Tags)
	{
		Unique.Add(Tag);
	}
	// The same number as in the list, so no tag appears twice.
	EXPECT_EQ(Unique.Num(), 31);
	EXPECT_EQ(CorvainGameplayTags::Status_Immobilized_KnockedDown.ToString(), FString(TEXT("Status.Immobilized.KnockedDown")));
	// Compared as a name, where upper and lower case count as the same.
	EXPECT_EQ(CorvainGameplayTags::Player_Abilities_CombatOff, FName(TEXT("player.abilities.combatoff")));
	EXPECT_EQ(CorvainGameplayTags::Player_HUD_CrosshairOff.ToString(), FString(TEXT("Player.HUD.CrosshairOff")));
	EXPECT_EQ(CorvainGameplayTags::Player_HUD_CombatOff.ToString(), FString(TEXT("Player.HUD.CombatOff")));
	EXPECT_EQ(CorvainHookShotNames::EndPos.ToString(), FString(TEXT("end_pos")));
	EXPECT_STREQ(CorvainBiomeLevelsTexts::ShelterPrefix, TEXT("Shelter_"));
}

TEST(FrameworkNames, EveryGameplayTagNameIsARowOfTheProjectsTagTable)
{
	// The directory must be set before the tree is built, because the tag table belongs to the
	// project.
	FPaths::SetProjectDir((FString(QUILLARK_SOURCE_DIR) + "/"));
	UGameplayTagsManager::Get().ConstructGameplayTagTree();
	EXPECT_EQ(CorvainGameplayTags::CountMissingFromTagTable(), 0);
	const FGameplayTag KnockedDown = FGameplayTag::RequestGameplayTag(CorvainGameplayTags::Status_Immobilized_KnockedDown);
	// Matching runs from child to parent: Status.Immobilized.KnockedDown matches
	// Status.Immobilized, but the reverse would not hold.
	EXPECT_TRUE(KnockedDown.MatchesTag(FGameplayTag::RequestGameplayTag(CorvainGameplayTags::Status_Immobilized)));
}
