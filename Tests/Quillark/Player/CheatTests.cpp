#include "Engine/Engine.h"
#include "Game/Abilities/CorvainGameplayAbilitySet.h"
#include "Game/Abilities/GameplayAbility_Consume.h"
#include "Game/Abilities/GameplayAbility_Dash.h"
#include "Game/Abilities/GameplayAbility_Melee.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Debug/CorvainCheatManager.h"
#include "Game/SuspendAndResume/GameTransitionScreenComponent.h"
#include "GameFramework/PlayerController.h"
#include "Misc/OutputDevice.h"
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"

namespace
{
	class FNullOutput : public FOutputDevice
	{
	public:
		virtual void Serialize(const TCHAR*, ELogVerbosity::Type, const FName&) override {}
	};

	class FAbilityCheatTest : public FPlayerWorldTest
	{
	protected:
		void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Player = HostCharacter();
			Abilities = Player->FindComponentByClass<UPlayerAbilitySystemComponent>();
			ASSERT_NE(Cast<UCorvainCheatManager>(Host->CheatManager), nullptr);
		}

		// Typed into the console, as a developer would.
		bool Type(const FString& Command)
		{
			FNullOutput Output;
			return GEngine->Exec(World, *Command, Output);
		}

		void Grant(TSubclassOf<UGameplayAbility_Corvain> AbilityClass, int32 Level)
		{
			FCorvainGameplayAbilityBindInfo Info;
			Info.GameplayAbilityClass = AbilityClass;
			Info.AbilityLevel = Level;
			ASSERT_TRUE(UCorvainAbilitySystemComponent::GrantGameplayAbility(Abilities, Info));
		}

		// The level the inventory recorded for the class; -1 when it recorded none.
		int32 Recorded(const UClass* AbilityClass) const
		{
			for (const FInventoryGameplayAbility& Entry : Player->Inventory->SaveData.GameplayAbilities)
			{
				if (Entry.AbilityName == AbilityClass->GetFName())
				{
					return Entry.AbilityLevel;
				}
			}
			return -1;
		}

		APlayerTestCharacter* Player = nullptr;
		UPlayerAbilitySystemComponent* Abilities = nullptr;
	};
}

TEST_F(FAbilityCheatTest, GivePlayerAbilityGivesAndRecordsAnAbilityClassByName)
{
	struct FCase
	{
		const TCHAR* Command;
		UClass* AbilityClass;
		int32 Level;
	};
	const FCase Cases[] = {
		{TEXT("GivePlayerAbility GameplayAbility_Melee 3"), UGameplayAbility_Melee::StaticClass(), 3},
		{TEXT("GivePlayerAbility /Script/Quillark.GameplayAbility_Dash 1"), UGameplayAbility_Dash::StaticClass(), 1},
		{TEXT("GivePlayerAbility GameplayAbility_Consume -1"), UGameplayAbility_Consume::StaticClass(), 2},
		{TEXT("GivePlayerAbility GameplayAbility_Melee 4"), UGameplayAbility_Melee::StaticClass(), 4},
	};
	for (const FCase& Case : Cases)
	{
		ASSERT_TRUE(Type(Case.Command)) << Case.Command;
		EXPECT_EQ(Abilities->GetAbilityLevel(Case.AbilityClass), Case.Level) << Case.Command;
		EXPECT_EQ(Recorded(Case.AbilityClass), Case.Level) << Case.Command;
	}
	EXPECT_EQ(Player->Inventory->SaveData.GameplayAbilities.Num(), 3) << "a class is recorded once, its level updated";

	const int32 Held = Abilities->GetActivatableAbilities().Num();
	for (const TCHAR* Refused : {TEXT("GivePlayerAbility PlayerCharacter 1"), TEXT("GivePlayerAbility NoSuchAbility_C 1"), TEXT("GivePlayerAbility GameplayAbility 1")})
	{
		Type(Refused);
		EXPECT_EQ(Abilities->GetActivatableAbilities().Num(), Held) << Refused;
	}
	EXPECT_EQ(Player->Inventory->SaveData.GameplayAbilities.Num(), 3);
}

TEST_F(FAbilityCheatTest, MaxPlayerAbilitiesRaisesEveryHeldAbilityToLevelTwo)
{
	Grant(UGameplayAbility_Melee::StaticClass(), 1);
	Grant(UGameplayAbility_Dash::StaticClass(), 5);
	ASSERT_TRUE(Type(TEXT("MaxPlayerAbilities")));
	for (UClass* AbilityClass : {UGameplayAbility_Melee::StaticClass(), UGameplayAbility_Dash::StaticClass()})
	{
		EXPECT_EQ(Abilities->GetAbilityLevel(AbilityClass), 2) << *AbilityClass->GetName();
		EXPECT_EQ(Recorded(AbilityClass), 2) << *AbilityClass->GetName();
	}
}

TEST_F(FAbilityCheatTest, ResetPlayerAbilitiesLeavesTheDefaultSetAndRecordsIt)
{
	UCorvainGameplayAbilitySet* Defaults = NewObject<UCorvainGameplayAbilitySet>(Abilities);
	FCorvainGameplayAbilityBindInfo Entry;
	Entry.GameplayAbilityClass = UGameplayAbility_Consume::StaticClass();
	Entry.AbilityLevel = 3;
	Defaults->Abilities = {Entry};
	Abilities->DefaultAbilitySet = Defaults;
	Grant(UGameplayAbility_Melee::StaticClass(), 1);
	ASSERT_TRUE(Type(TEXT("ResetPlayerAbilities")));
	EXPECT_EQ(Abilities->GetAbilityLevel(UGameplayAbility_Melee::StaticClass()), -1) << "cleared";
	EXPECT_EQ(Abilities->GetAbilityLevel(UGameplayAbility_Consume::StaticClass()), 3);
	EXPECT_EQ(Abilities->GetActivatableAbilities().Num(), 1);
	EXPECT_EQ(Recorded(UGameplayAbility_Consume::StaticClass()), 3);

	Host->UnPossess();
	Abilities->DefaultAbilitySet = nullptr;
	Type(TEXT("ResetPlayerAbilities"));
	EXPECT_EQ(Abilities->GetActivatableAbilities().Num(), 1) << "without a player the command does nothing";
}

TEST_F(FAbilityCheatTest, TransitionScreenCommandsDriveTheGameStatesScreen)
{
	const UGameTransitionScreenComponent* Screen = UGameTransitionScreenComponent::Get(World);
	ASSERT_NE(Screen, nullptr);
	// A name that reaches out of the biome folder loads nothing: the screen starts on no configuration.
	EXPECT_TRUE(Type(TEXT("StartGameTransitionScreen 1 ../../Biomes/BC_TestBiome")));
	EXPECT_TRUE(Screen->IsGameTransitionActive());
	EXPECT_EQ(Screen->GetState().Mode, EGameTransitionMode::Restart);
	EXPECT_EQ(Screen->GetState().BiomeConfig.Get(), nullptr);
	EXPECT_TRUE(Type(TEXT("LockGameTransitionScreen")));
	EXPECT_EQ(Screen->GetLockCount(), 1);
	EXPECT_TRUE(Type(TEXT("SetGameTransitionScreenReady 1")));
	EXPECT_EQ(Screen->GetState().ReadyState, 2);
	EXPECT_TRUE(Type(TEXT("UnlockGameTransitionScreen")));
	EXPECT_EQ(Screen->GetLockCount(), 0);
	EXPECT_TRUE(Type(TEXT("PlayMedia ../Secret"))) << "no such movie: nothing is handed on";
}
