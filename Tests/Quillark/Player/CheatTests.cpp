/*
 * Runs cheat commands in a test world and checks what they change in the game: the player's
 * abilities and the inventory's record of them, the game transition screen, and the debug camera.
 * A command goes through the engine's console path, and the tests then read the live objects
 * instead of any printed answer. The first fixture finds the player's character and its ability
 * component. The second builds on it, adding enemies and known axis settings for the camera tests.
 * Switching the camera needs a frame to pass before its state is read.
 */
#include "Engine/Engine.h"
#include "Game/Abilities/CorvainGameplayAbilitySet.h"
#include "Game/Abilities/GameplayAbility_Consume.h"
#include "Game/Abilities/GameplayAbility_Dash.h"
#include "Game/Abilities/GameplayAbility_Melee.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Debug/CorvainCheatManager.h"
#include "Game/Debug/CorvainDebugCameraController.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/SuspendAndResume/GameTransitionScreenComponent.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/ObserverPawn.h"
#include "GameFramework/WorldSettings.h"
#include "Misc/OutputDevice.h"
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"

namespace
{
	// Exec needs an output device to write to. This one drops the text, because the tests judge a
	// command by the state it leaves.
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
			// The base goes first: World and Host, used from here on, come from it.
			FPlayerWorldTest::SetUp();
			Player = HostCharacter();
			Abilities = Player->FindComponentByClass<UPlayerAbilitySystemComponent>();
			// The commands under test belong to the game's own cheat manager. A fatal failure
			// during set-up makes GoogleTest skip the test body, so no test runs against another
			// manager.
			ASSERT_NE(Cast<UCorvainCheatManager>(Host->CheatManager), nullptr);
		}

		// Typed into the console, as a developer would.
		bool Type(const FString& Command)
		{
			// The result says whether something took the command, not whether it had an effect:
			// PlayMedia with a movie that does not exist still returns true.
			FNullOutput Output;
			return GEngine->Exec(World, *Command, Output);
		}

		// Grants directly, without the console, so that the tests of raising and resetting start
		// from known levels. A failed assertion in here leaves only this helper; the calling test
		// carries on with the failure recorded.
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
				// The record holds the short class name, so an ability given by its full script
				// path is found here in the same way as one given by its bare name.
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

// The cases run in order on one player and build on each other: the last gives Melee again, so its
// level has to go from 3 to 4 without a second record.
TEST_F(FAbilityCheatTest, GivePlayerAbilityGivesAndRecordsAnAbilityClassByName)
{
	struct FCase
	{
		const TCHAR* Command;
		UClass* AbilityClass;
		int32 Level;
	};
	// Native classes are named without their C++ prefix, either bare or with the script path. A
	// level of -1 is not stored as it is: the ability comes out at level 2.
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

	// Counted after the accepted commands, so that a refused one shows as no change from here.
	const int32 Held = Abilities->GetActivatableAbilities().Num();
	// In turn: a class that is no ability, a name that finds no class, and the engine's own
	// ability base, which is not one of the game's ability classes.
	for (const TCHAR* Refused : {TEXT("GivePlayerAbility PlayerCharacter 1"), TEXT("GivePlayerAbility NoSuchAbility_C 1"), TEXT("GivePlayerAbility GameplayAbility 1")})
	{
		Type(Refused);
		EXPECT_EQ(Abilities->GetActivatableAbilities().Num(), Held) << Refused;
	}
	EXPECT_EQ(Player->Inventory->SaveData.GameplayAbilities.Num(), 3);
}

// The command sets the level instead of setting a minimum: Melee goes up from 1 to 2, while Dash
// comes down from 5 to 2. The inventory's record has to follow both.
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
	// The default set has to be in place before the command runs. It holds Consume at level 3, and
	// Melee, granted next, is outside it and so must go.
	Abilities->DefaultAbilitySet = Defaults;
	Grant(UGameplayAbility_Melee::StaticClass(), 1);
	ASSERT_TRUE(Type(TEXT("ResetPlayerAbilities")));
	// GetAbilityLevel gives -1 for an ability that is not held.
	EXPECT_EQ(Abilities->GetAbilityLevel(UGameplayAbility_Melee::StaticClass()), -1) << "cleared";
	EXPECT_EQ(Abilities->GetAbilityLevel(UGameplayAbility_Consume::StaticClass()), 3);
	EXPECT_EQ(Abilities->GetActivatableAbilities().Num(), 1);
	EXPECT_EQ(Recorded(UGameplayAbility_Consume::StaticClass()), 3);

	// The default set is emptied along with the possession so that the two outcomes differ: a
	// reset that still ran would leave 0 abilities, one that does nothing leaves the 1 held
	// before.
	Host->UnPossess();
	Abilities->DefaultAbilitySet = nullptr;
	Type(TEXT("ResetPlayerAbilities"));
	EXPECT_EQ(Abilities->GetActivatableAbilities().Num(), 1) << "without a player the command does nothing";
}

TEST_F(FAbilityCheatTest, TransitionScreenCommandsDriveTheGameStatesScreen)
{
	// One component is read throughout, so each command builds on the state the previous one left.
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
	// The argument is not the stored value: ready 1 on the console reads back as state 2.
	EXPECT_EQ(Screen->GetState().ReadyState, 2);
	EXPECT_TRUE(Type(TEXT("UnlockGameTransitionScreen")));
	EXPECT_EQ(Screen->GetLockCount(), 0);
	EXPECT_TRUE(Type(TEXT("PlayMedia ../Secret"))) << "no such movie: nothing is handed on";
}

namespace
{
	// The game's debug camera, switched on at the console over the player's controller, with
	// three enemies about and two axis settings: a stick's and the mouse's.
	class FDebugCameraCheatTest : public FAbilityCheatTest
	{
	protected:
		void SetUp() override
		{
			FAbilityCheatTest::SetUp();
			if (AEnemyManager::Get(World) == nullptr)
			{
				World->SpawnActor<AEnemyManager>();
			}
			for (int32 Index = 0; Index < 3; ++Index)
			{
				// The enemies stand at x = 1000, 2000 and 3000 with yaws of 0, 30 and 60 degrees,
				// so both place and heading tell which one the camera went to.
				Enemies.Add(World->SpawnActor<AEnemyBase>(FVector(1000.f * (Index + 1), 0.f, 0.f), FRotator(0.f, 30.f * Index, 0.f), FActorSpawnParameters()));
			}
			UInputSettings* Settings = UInputSettings::GetInputSettings();
			// The input settings are one object shared by the whole process, so the test's changes
			// would outlive its world. They are saved here and put back in TearDown.
			AxisConfigBefore = Settings->AxisConfig;
			Settings->AxisConfig = {MakeAxis(TEXT("Gamepad_LeftX"), 0.1f), MakeAxis(TEXT("MouseX"), 0.05f), MakeAxis(TEXT("Gamepad_RightY"), 0.4f)};
			Step();
		}

		void TearDown() override
		{
			UInputSettings::GetInputSettings()->AxisConfig = AxisConfigBefore;
			FAbilityCheatTest::TearDown();
		}

		static FInputAxisConfigEntry MakeAxis(const TCHAR* Key, float DeadZone)
		{
			FInputAxisConfigEntry Entry;
			Entry.AxisKeyName = Key;
			Entry.AxisProperties.DeadZone = DeadZone;
			return Entry;
		}

		// Lists the dead zones in the order of the axis settings: left stick, mouse, right stick.
		TArray<float> DeadZones() const
		{
			TArray<float> Out;
			for (const FInputAxisConfigEntry& Entry : UInputSettings::GetInputSettings()->AxisConfig)
			{
				Out.Add(Entry.AxisProperties.DeadZone);
			}
			return Out;
		}

		// Switches the camera on or off. The cheat manager keeps its reference after switching
		// off, so a caller can still query the controller it got earlier.
		ACorvainDebugCameraController* Toggle()
		{
			Type(TEXT("ToggleDebugCamera"));
			Step();
			return Cast<ACorvainDebugCameraController>(Host->CheatManager->DebugCameraControllerRef);
		}

		TArray<AEnemyBase*> Enemies;
		TArray<FInputAxisConfigEntry> AxisConfigBefore;
	};
}

TEST_F(FDebugCameraCheatTest, TheCameraFixesTheSticksDeadZonesWhileItFliesAndGivesBackThoseItFound)
{
	ACorvainDebugCameraController* Camera = Toggle();
	ASSERT_NE(Camera, nullptr) << "the cheat manager's debug camera is the game's";
	EXPECT_TRUE(Camera->IsActive());
	// Both sticks are set to 0.25 whatever they had: 0.1 goes up and 0.4 comes down.
	EXPECT_EQ(DeadZones(), (TArray<float>{0.25f, 0.05f, 0.25f})) << "the mouse keeps its own";
	EXPECT_NE(Cast<UCorvainCheatManager>(Camera->CheatManager), nullptr) << "the cheats stay at hand";
	// A change made during the flight must not survive it: the left stick returns to the saved
	// 0.1, not to 0.9.
	UInputSettings::GetInputSettings()->AxisConfig[0].AxisProperties.DeadZone = 0.9f;
	Toggle();
	EXPECT_FALSE(Camera->IsActive());
	EXPECT_EQ(DeadZones(), (TArray<float>{0.1f, 0.05f, 0.4f})) << "exactly what activation saved";
}

TEST_F(FDebugCameraCheatTest, EachCyclePutsTheCameraAboveTheNextLiveEnemyAndTheTeleportBringsThePlayer)
{
	ACorvainDebugCameraController* Camera = Toggle();
	ASSERT_NE(Camera, nullptr);
	ASpectatorPawn* Spectator = Camera->GetSpectatorPawn();
	ASSERT_NE(Spectator, nullptr);
	// The fourth press wraps round from the last enemy to the first.
	for (int32 Press : {0, 1, 2, 0})
	{
		Camera->SnapCameraToEnemyInRoom();
		EXPECT_TRUE(Spectator->GetActorLocation().Equals(Enemies[Press]->GetActorLocation() + FVector(0.f, 0.f, 600.f), 1.f)) << "press to " << Press;
		EXPECT_NEAR(Spectator->GetActorRotation().Yaw, Enemies[Press]->GetActorRotation().Yaw, 0.01f);
	}
	Camera->TeleportPlayerToCamera();
	EXPECT_TRUE(Player->GetActorLocation().Equals(Spectator->GetActorLocation(), 1.f)) << *Player->GetActorLocation().ToString();

	// The camera was last at enemy 0, so the next press has to pass over the two destroyed ones
	// and come back to it.
	Enemies[1]->Destroy();
	Enemies[2]->Destroy();
	Camera->SnapCameraToEnemyInRoom();
	EXPECT_TRUE(Spectator->GetActorLocation().Equals(Enemies[0]->GetActorLocation() + FVector(0.f, 0.f, 600.f), 1.f)) << "only the live one";
	Enemies[0]->Destroy();
	const FVector Last = Spectator->GetActorLocation();
	Camera->SnapCameraToEnemyInRoom();
	EXPECT_TRUE(Spectator->GetActorLocation().Equals(Last, 0.01f)) << "none left: nothing";
}

TEST_F(FDebugCameraCheatTest, TheCameraFliesAtRealSpeedInASlowedWorld)
{
	const struct
	{
		// The spectator's dilation is the inverse of the world's: 1 / 0.5 = 2. A stopped world has
		// no inverse, so 0 gives 1.
		float WorldDilation;
		float SpectatorDilation;
	} Cases[] = {{0.5f, 2.f}, {0.f, 1.f}};
	for (const auto& Case : Cases)
	{
		World->GetWorldSettings()->TimeDilation = Case.WorldDilation;
		ACorvainDebugCameraController* Camera = Toggle();
		ASSERT_NE(Camera, nullptr);
		ASSERT_NE(Camera->GetSpectatorPawn(), nullptr);
		EXPECT_FLOAT_EQ(Camera->GetSpectatorPawn()->CustomTimeDilation, Case.SpectatorDilation) << "world " << Case.WorldDilation;
		Toggle();
		// Back to 1, so that the 2 of the first case cannot carry over into the second.
		Camera->GetSpectatorPawn()->CustomTimeDilation = 1.f;
	}
	World->GetWorldSettings()->TimeDilation = 1.f;
}

TEST_F(FDebugCameraCheatTest, TheTeleportToggleFliesAndThenBringsThePlayerWhereTheCameraIs)
{
	Type(TEXT("ToggleDebugCameraWithTeleport"));
	Step();
	ACorvainDebugCameraController* Camera = Cast<ACorvainDebugCameraController>(Host->CheatManager->DebugCameraControllerRef);
	ASSERT_NE(Camera, nullptr);
	ASSERT_TRUE(Camera->IsActive());
	ASpectatorPawn* Spectator = Camera->GetSpectatorPawn();
	ASSERT_NE(Spectator, nullptr);
	// A spot away from the enemies' line, so the player can only get there by the teleport.
	Spectator->SetActorLocation(FVector(1500.f, -300.f, 250.f));
	Type(TEXT("ToggleDebugCameraWithTeleport"));
	Step();
	EXPECT_FALSE(Camera->IsActive());
	// A frame has passed since: it may have begun to fall.
	EXPECT_TRUE(Player->GetActorLocation().Equals(FVector(1500.f, -300.f, 250.f), 10.f)) << *Player->GetActorLocation().ToString();
	EXPECT_EQ(Host->GetPawn(), Player) << "the player is back with its controller";
}
