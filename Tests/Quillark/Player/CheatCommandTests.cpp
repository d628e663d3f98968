// The cheat manager's commands typed into the console of a one-player world, each case checking
// the effect a developer would look for (and, for the refused ones, that nothing changed).
#include "CheatTestTypes.h"
#include "CorvainSaveGame.h"
#include "Dom/JsonObject.h"
#include "Engine/Engine.h"
#include "EngineUtils.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Debug/CorvainDebugCameraController.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Components/Inventory.h"
#include "Game/Environment/EnvironmentControllerComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Debug/CorvainCheatManager.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Pickups/InventoryKeyType.h"
#include "Game/Player/ProgressManager.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "GameFramework/WorldSettings.h"
#include "HAL/FileManager.h"
#include "Logging/CapturedLog.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Containers/ArrayView.h"
#include "Misc/OutputDevice.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UI/CorvainHUD.h"
#include "ZRNRuntimeLandscape.h"
#include "ZRNRuntimeLandscapeModifierComponent.h"
#include "ZrnLightingModule.h"

#include <cstdlib>
#include <unistd.h>

namespace
{
	// Swallows whatever the console writes back to the caller. The tests read effects from game
	// state and from the captured log, so this text would only be noise.
	class FQuietOutput : public FOutputDevice
	{
	public:
		virtual void Serialize(const TCHAR*, ELogVerbosity::Type, const FName&) override {}
	};

	// One command: what is arranged before it, what it shows on screen (empty: nothing), and the
	// state it must leave as text.
	struct FCommandCase
	{
		// The line exactly as a developer would type it. It also labels the failure messages of
		// RunCases.
		const TCHAR* Command;
		// May be left empty, since RunCases tests it before the call. It runs just before the
		// command, so it can overwrite what earlier rows left behind.
		TFunction<void()> Arrange;
		// Called without a check, so every row must supply one, even if it only returns an empty
		// string.
		TFunction<FString()> Observe;
		const TCHAR* Expected;
		// Text that exactly one captured log line must contain. Leaving it out is a check as well:
		// the command must then log no "Screen: " line at all.
		const char* Shown = "";
	};

	class FCheatCommandTest : public FPlayerWorldTest
	{
	protected:
		// The assertions are fatal, and googletest skips the test body after a fatal failure in
		// SetUp. The tests can therefore use Cheats and SaveGame without checking them again.
		void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Player = HostCharacter();
			Cheats = Cast<UCorvainCheatManager>(Host->CheatManager);
			SaveGame = UCorvainSaveGame::Get(World);
			ASSERT_NE(Cheats, nullptr);
			ASSERT_NE(SaveGame, nullptr);
		}

		// Runs the command through the engine as console input. Exec must report it as handled, so
		// a refused command still has to be a known one and a misspelt name fails here. The
		// assertion leaves only this function, so the calling test carries on after a failure.
		void Type(const FString& Command)
		{
			FQuietOutput Output;
			ASSERT_TRUE(GEngine->Exec(World, *Command, Output)) << *Command;
		}

		// Looked up afresh on each call and not asserted in SetUp, so a test that dereferences it
		// has to check it for null first.
		UProgressManager* Progress() const { return UProgressManager::Get(World); }

		void RunCases(TArrayView<const FCommandCase> Cases);

		APlayerTestCharacter* Player = nullptr;
		UCorvainCheatManager* Cheats = nullptr;
		UCorvainSaveGame* SaveGame = nullptr;
	};

}

// Rows run in order against one world with no reset between them, so a row may build on the state
// left by the one before. No frame is stepped between the command and Observe: only effects that
// are immediate can be tested this way.
void FCheatCommandTest::RunCases(TArrayView<const FCommandCase> Cases)
{
	for (const FCommandCase& Case : Cases)
	{
		if (Case.Arrange)
		{
			Case.Arrange();
		}
		// Capturing starts after Arrange, so lines logged by the preparation do not count, and
		// each row has a capture of its own.
		FCapturedLog Log(TEXT("LogCorvainCheats"));
		Type(Case.Command);
		// Not fatal, so the later rows still run. When several rows fail, look at the first one,
		// because the others may only have inherited its state.
		EXPECT_STREQ(*Case.Observe(), Case.Expected) << *FString(Case.Command);
		if (*Case.Shown != '\0')
		{
			EXPECT_EQ(Log.CountLinesWith(Case.Shown), 1) << *FString(Case.Command);
		}
		else
		{
			EXPECT_EQ(Log.CountLinesWith("Screen: "), 0) << *FString(Case.Command);
		}
	}
}

// Out-of-range values are either clamped or refused, and the table shows which. Aim assist 7
// becomes 3 and -2 becomes 0, and a counter of 4 changed by -10 stops at 0. Taking 50 from 30
// money is refused whole and leaves 30, not 0. NaN and infinity leave the old value standing.
TEST_F(FCheatCommandTest, CommandsClampTheirArgumentsAndRefuseWhatNoPlayCouldAsk)
{
	UInventory* Inventory = Player->Inventory;
	UHealthComponent* Health = Player->GetHealthComponent();
	ASSERT_NE(Health, nullptr);
	// Turns every observed value into comparable text: floats get six decimals, as in "6.000000",
	// and bools read "true" or "false". Enums are cast to int32 first so that they print as
	// numbers.
	const auto Text = [](auto Value) { return LexToString(Value); };
	// Many rows depend on their predecessors. Money is first brought to exactly 30 whatever the
	// start, then goes 30, 10, 60. Door keys go 2, 2, 5, 5: MasterKey adds no door key, and player
	// 2 does not exist, as the MP commands count from 1. Where nothing may change, the value is
	// one that a wrong effect would alter, such as an index of 4. MPKillPlayer 1 has to stay last
	// because it kills the character the other rows observe.
	const FCommandCase Cases[] = {
		{TEXT("SetAimAssistStrength 7"), {}, [&] { return Text(static_cast<int32>(SaveGame->AimAssistStrengthType)); }, TEXT("3"), "Screen: Set Aim Assist Strength to 3/3"},
		{TEXT("SetAimAssistStrength -2"), {}, [&] { return Text(static_cast<int32>(SaveGame->AimAssistStrengthType)); }, TEXT("0"), "Screen: Set Aim Assist Strength to 0/3"},
		{TEXT("SetStartMachineIndex 0"), [&] { SaveGame->StartMachineIndex = 4; }, [&] { return Text(SaveGame->StartMachineIndex); }, TEXT("0")},
		{TEXT("SetStartMachineIndex 2"), {}, [&] { return Text(SaveGame->StartMachineIndex); }, TEXT("2")},
		{TEXT("SetStartMachineCounter -3"), [&] { SaveGame->StartMachineCounterNEW = 5.f; }, [&] { return Text(SaveGame->StartMachineCounterNEW); }, TEXT("0.000000")},
		{TEXT("ModifyStartMachineCounter -10"), [&] { SaveGame->StartMachineCounterNEW = 4.f; }, [&] { return Text(SaveGame->StartMachineCounterNEW); }, TEXT("0.000000")},
		{TEXT("ModifyStartMachineCounter nan"), [&] { SaveGame->StartMachineCounterNEW = 4.f; }, [&] { return Text(SaveGame->StartMachineCounterNEW); }, TEXT("4.000000")},
		{TEXT("SetPersistentFlag CheatFlag"), {}, [&] { return Text(SaveGame->GetFlag(TEXT("CheatFlag"))); }, TEXT("true")},
		{TEXT("ClearPersistentFlag CheatFlag"), {}, [&] { return Text(SaveGame->GetFlag(TEXT("CheatFlag"))); }, TEXT("false")},
		{TEXT("ModifyMoney -50"), [&] { Inventory->AddMoney(30 - Inventory->GetMoney()); }, [&] { return Text(Inventory->GetMoney()); }, TEXT("30")},
		{TEXT("ModifyMoney -20"), {}, [&] { return Text(Inventory->GetMoney()); }, TEXT("10")},
		{TEXT("ModifyMoney 50"), {}, [&] { return Text(Inventory->GetMoney()); }, TEXT("60")},
		{TEXT("ModifyPlayerKeys DoorKey 2"), {}, [&] { return Text(Inventory->GetKeyAmount(EInventoryKeyType::DoorKey)); }, TEXT("2")},
		{TEXT("ModifyPlayerKeys MasterKey 2"), {}, [&] { return Text(Inventory->GetKeyAmount(EInventoryKeyType::DoorKey)); }, TEXT("2")},
		{TEXT("MPModifyPlayerKeys 1 DoorKey 3"), {}, [&] { return Text(Inventory->GetKeyAmount(EInventoryKeyType::DoorKey)); }, TEXT("5")},
		{TEXT("MPModifyPlayerKeys 2 DoorKey 3"), {}, [&] { return Text(Inventory->GetKeyAmount(EInventoryKeyType::DoorKey)); }, TEXT("5")},
		{TEXT("SetPlayerMaxHealth 6"), {}, [&] { return Text(Health->GetMaxHealth()); }, TEXT("6.000000")},
		{TEXT("SetPlayerMaxHealth inf"), {}, [&] { return Text(Health->GetMaxHealth()); }, TEXT("6.000000")},
		{TEXT("MPSetPlayerMaxHealth 2 4"), {}, [&] { return Text(Health->GetMaxHealth()); }, TEXT("6.000000")},
		{TEXT("MPSetPlayerMaxHealth 1 5"), {}, [&] { return Text(Health->GetMaxHealth()); }, TEXT("5.000000")},
		{TEXT("ModifyPlayerHealth nan"), {}, [&] { return Text(FMath::IsFinite(Health->GetHealth())); }, TEXT("true")},
		{TEXT("ToggleEnemiesCanSee"), {}, [&] { return Text(Player->bCanBeSeenByEnemies); }, TEXT("false"), "Screen: Toggle Enemies can see Player to=0"},
		{TEXT("SetManualRoomLockdownEnabled 1"), [&] { Progress()->ManualLockdownDisableRequests = 0; }, [&] { return Text(Progress()->ManualLockdownDisableRequests); }, TEXT("0")},
		{TEXT("SetManualRoomLockdownEnabled 0"), {}, [&] { return Text(Progress()->ManualLockdownDisableRequests); }, TEXT("1")},
		{TEXT("ResetManualRoomLockdown"), [&] { Progress()->ManualLockdownDisableRequests = 3; }, [&] { return Text(Progress()->ManualLockdownDisableRequests); }, TEXT("0")},
		{TEXT("BPCheat SetStartMachineIndex"), [&] { SaveGame->StartMachineIndex = 4; }, [&] { return Text(SaveGame->StartMachineIndex); }, TEXT("4")},
		{TEXT("BPCheat ResetManualRoomLockdown"), [&] { Progress()->ManualLockdownDisableRequests = 3; }, [&] { return Text(Progress()->ManualLockdownDisableRequests); }, TEXT("0")},
		{TEXT("SetLastLoadout"), {}, [&] { return Text(Cheats->GetLastLoadoutIndex()); }, TEXT("-1"), "Screen: No saved last loadout. Apply one from F6 menu"},
		{TEXT("SetTimeDilation 3"), {}, [&] { return Text(World->GetWorldSettings()->TimeDilation); }, TEXT("1.000000"),
			"Screen: TimeDilation set to=1.000000 (Press Ctrl+Numpad+ to reset)"},
		{TEXT("MultiplyTimeDilation 0.5"), {}, [&] { return Text(World->GetWorldSettings()->TimeDilation); }, TEXT("1.000000"), "Screen: TimeDilation set to=1.000000"},
		{TEXT("TriggerCrash"), {}, [&] { return Text(IsValid(Player)); }, TEXT("true")},
		{TEXT("MPKillPlayer 0"), {}, [&] { return Text(Health->IsAlive()); }, TEXT("true")},
		{TEXT("MPKillPlayer 2"), {}, [&] { return Text(Health->IsAlive()); }, TEXT("true")},
		{TEXT("MPKillPlayer 1"), {}, [&] { return Text(Health->IsAlive()); }, TEXT("false")},
	};
	// Early enough although the table is already built: its lambdas call Progress() only once
	// RunCases runs them.
	ASSERT_NE(Progress(), nullptr);
	RunCases(Cases);
}

// Three defined artefacts of one type, one of them held already.
TEST_F(FCheatCommandTest, MetaModifierCommandsSpawnOnlyWhatThePlayerLacksAndNeverTwice)
{
	TSharedPtr<FJsonObject> Definitions;
	FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT(R"({ "MetaMods": {
		"CheatA": { "Type": "Special" }, "CheatB": { "Type": "Special" }, "CheatC": { "Type": "Special" }, "CheatD": { "Type": "Curse" } } })")), Definitions);
	// Replaces the loaded definitions with these four. The commands below name a type by number:
	// 16 reaches CheatA to CheatC, and 15 reaches CheatD.
	LoadItemDefinitionsFromObjects(Definitions.Get(), nullptr);
	// Loads the regular definitions again on every way out, including an early return from a
	// failed ASSERT, so that later tests do not see the four made-up ones.
	struct FRestoreDefinitions
	{
		~FRestoreDefinitions() { LoadItemDefinitions(); }
	} Restore;
	UMetaModifierOwnerComponent* Owner = Player->GetMetaModifierOwner();
	ASSERT_NE(Owner, nullptr);
	// Writes one entry per artefact in a fixed order, a dash standing for one not held. Holding
	// only CheatB gives "-CheatB--", whatever order things were spawned in.
	const auto Held = [&] {
		FString Names;
		for (const TCHAR* Name : {TEXT("CheatA"), TEXT("CheatB"), TEXT("CheatC"), TEXT("CheatD")})
		{
			Names += Owner->HasMetaModifier(Name) ? Name : TEXT("-");
		}
		return Names;
	};
	Type(TEXT("SpawnPlayerMetaModifier CheatB"));
	Step();
	ASSERT_EQ(Held(), TEXT("-CheatB--"));

	// Makes the C library's random sequence repeatable. The expected result does not hang on the
	// draw: CheatB is held, so three asked for can only yield CheatA and CheatC.
	std::srand(7);
	Type(TEXT("SpawnPlayerRandomMetaModifiersOfType 16 3"));
	Step();
	EXPECT_EQ(Held(), TEXT("CheatACheatBCheatC-")) << "3 asked, 2 missing: those 2";
	// Held cannot show a duplicate, since it only asks whether a name is present. The number of
	// modifiers can.
	const int32 Count = Owner->GetMetaModifiers().Num();
	Type(TEXT("SpawnPlayerAllMetaModifiersOfType 16"));
	// With everything of the type held and an amount of 0, there is nothing to choose from and
	// nothing to choose.
	Type(TEXT("SpawnPlayerRandomMetaModifiersOfType 16 0"));
	Step();
	EXPECT_EQ(Owner->GetMetaModifiers().Num(), Count) << "nothing is spawned twice";

	Type(TEXT("DestroyPlayerMetaModifier CheatA"));
	Step();
	EXPECT_EQ(Held(), TEXT("-CheatBCheatC-"));
	Type(TEXT("SpawnPlayerAllMetaModifiersOfType 15"));
	// CheatA was removed just above, so a spawn that wrongly landed on the host would show up in
	// the first place of Held.
	Type(TEXT("MPSpawnPlayerMetaModifier 2 CheatA"));
	Step();
	EXPECT_EQ(Held(), TEXT("-CheatBCheatCCheatD")) << "the host is not a client";
}

// Follows the switch through three places that must agree: the disabled state of the key bindings,
// the config held in memory and the file on disk.
TEST_F(FCheatCommandTest, DebugKeysFollowTheStoredSwitchButF10AndTheToggleKeepsIt)
{
	// The settings of this test live in a file of their own, so that the flush has a place to go.
	const FString Settings = FPaths::Combine(FPaths::ProjectSavedDir(), FString::Printf(TEXT("CheatSettings%d.ini"), static_cast<int32>(::getpid())));
	// A copy, because the global path is overwritten on the next line and has to be put back at
	// the end.
	const FString SettingsBefore = GEditorPerProjectIni;
	GEditorPerProjectIni = Settings;
	// Points to the two strings above, which outlive it because locals are destroyed in reverse
	// order. The clean-up also runs when an ASSERT leaves the test early.
	struct FRestoreSettings
	{
		~FRestoreSettings()
		{
			// Flushing comes before deleting: passing true also drops the file from the config
			// cache, so a later flush cannot write it back after the deletion.
			GConfig->Flush(true, *Path);
			IFileManager::Get().Delete(**Path);
			GEditorPerProjectIni = *Before;
		}
		const FString* Path;
		const FString* Before;
	} Restore{&Settings, &SettingsBefore};
	// A reference to the player's live bindings, cut or grown to exactly two, so the checks below
	// see what the commands do to them.
	TArray<FKeyBind>& Bindings = Host->PlayerInput->DebugExecBindings;
	Bindings.SetNum(2);
	Bindings[0].Key = FKey(TEXT("F10"));
	Bindings[1].Key = FKey(TEXT("F5"));
	// Has to come after the bindings are filled in, as it is this call that disables F5 according
	// to the stored switch.
	Cheats->InitDebugSettings();
	EXPECT_FALSE(Cheats->bDebugKeysEnabled) << "no stored switch: off";
	EXPECT_FALSE(Bindings[0].bDisabled) << "F10 always works";
	EXPECT_TRUE(Bindings[1].bDisabled);
	EXPECT_FALSE(UCorvainCheatManager::AreDebugKeysEnabled(World));

	// One capture spans both toggles and the loadout commands. The enabled and disabled messages
	// differ, so each can still be counted on its own.
	FCapturedLog Log(TEXT("LogCorvainCheats"));
	Type(TEXT("ToggleDebugInputKeys"));
	EXPECT_FALSE(Bindings[1].bDisabled);
	EXPECT_TRUE(UCorvainCheatManager::AreDebugKeysEnabled(World));
	EXPECT_EQ(Log.CountLinesWith("Screen: Debug key mode enabled"), 1);
	// GetBool must both find the key and read true, so a missing entry cannot pass for a stored
	// one.
	bool bStored = false;
	EXPECT_TRUE(GConfig->GetBool(TEXT("Debug"), TEXT("bDebugKeysEnabled"), bStored, GEditorPerProjectIni) && bStored);
	// GConfig answers from memory, so the check above would pass without a flush. Reading the file
	// itself proves that the value was written out.
	FString OnDisk;
	ASSERT_TRUE(FFileHelper::LoadFileToString(OnDisk, *GEditorPerProjectIni)) << "flushed";
	EXPECT_TRUE(OnDisk.Contains(TEXT("bDebugKeysEnabled=True")));

	Type(TEXT("ToggleDebugInputKeys"));
	EXPECT_TRUE(Bindings[1].bDisabled);
	EXPECT_FALSE(Bindings[0].bDisabled);
	EXPECT_EQ(Log.CountLinesWith("Screen: Debug key mode disabled"), 1);

	// The last loadout is kept in the same file; with one kept, SetLastLoadout applies it quietly.
	Cheats->SetLastLoadoutIndex(4);
	// Read again, replacing the earlier text. No toggle ran in between, so storing the loadout
	// index must write the file by itself.
	ASSERT_TRUE(FFileHelper::LoadFileToString(OnDisk, *GEditorPerProjectIni));
	EXPECT_TRUE(OnDisk.Contains(TEXT("LastLoadoutIndex=4"))) << *OnDisk;
	Type(TEXT("SetLastLoadout"));
	EXPECT_EQ(Log.CountLinesWith("No saved last loadout"), 0);
	Cheats->SetLastLoadoutIndex(-1);
}

// Each case plays a series of presses and counts how often the menu opens. With a threshold of
// 0.7, holding both for 1 second opens it once, while letting go after 0.5 seconds opens nothing,
// however long the wait that follows. An index that is neither 0 nor 1 releases both buttons, even
// when sent as pressed.
TEST_F(FCheatCommandTest, BothGamepadButtonsHeldForTheThresholdOpenTheDebugMenu)
{
	struct FPress
	{
		int32 Button;
		bool bDown;
		// How long the world runs on after this press and before the next one, so it is also how
		// long the buttons stay as they are.
		float SecondsAfter;
	};
	const struct
	{
		const char* Name;
		float Threshold;
		TArray<FPress> Presses;
		int32 Opened;
	} Cases[] = {
		{"one button held long", 0.7f, {{0, true, 2.f}}, 0},
		{"both held past the threshold", 0.7f, {{0, true, 0.f}, {1, true, 1.f}}, 1},
		{"one let go before the threshold", 0.7f, {{0, true, 0.f}, {1, true, 0.5f}, {1, false, 1.f}}, 0},
		{"another index lets go of both", 0.7f, {{0, true, 0.f}, {1, true, 0.3f}, {5, true, 1.f}}, 0},
		{"a threshold of 0 opens at once", 0.f, {{1, true, 0.f}, {0, true, 0.f}}, 1},
	};
	for (const auto& Case : Cases)
	{
		// Set before the first press of the case. The same cheat manager serves all cases, so each
		// must set its own threshold.
		Cheats->DebugMenuHoldThreshold = Case.Threshold;
		FCapturedLog Log(TEXT("LogCorvainCheats"));
		for (const FPress& Press : Case.Presses)
		{
			Type(FString::Printf(TEXT("CheckGamepadDebugButtons %d %d"), Press.Button, Press.bDown ? 1 : 0));
			// Rounded up plus one, so that even 0 seconds gives one frame in which a timer can
			// fire. The hold therefore runs slightly longer than stated, and a case meant to stay
			// under the threshold needs some room.
			Step(FMath::CeilToInt(Press.SecondsAfter / DeltaSeconds) + 1);
		}
		EXPECT_EQ(Log.CountLinesWith("Debug menu opened"), Case.Opened) << Case.Name;
		// Another index lets go of both buttons, so that no case begins with one still held from
		// the last.
		Type(TEXT("CheckGamepadDebugButtons 9 0"));
		Step();
	}
}

// A cheat manager that goes away while both buttons are held opens nothing when the hold ends.
TEST_F(FCheatCommandTest, AHoldTimerOutlivingItsCheatManagerOpensNothing)
{
	// Both presses come without a step in between, so the hold is still running when the manager
	// goes away.
	FCapturedLog Log(TEXT("LogCorvainCheats"));
	Type(TEXT("CheckGamepadDebugButtons 0 1"));
	Type(TEXT("CheckGamepadDebugButtons 1 1"));
	Host->CheatManager = nullptr;
	// The object counts as invalid from here on, though its memory stays until garbage collection.
	// A callback that checks validity must therefore turn back.
	Cheats->MarkAsGarbage();
	// One second is well past the default threshold of 0.7, so a hold that was still honoured
	// would have opened the menu by now.
	Step(FMath::CeilToInt(1.f / DeltaSeconds));
	EXPECT_EQ(Log.CountLinesWith("Debug menu opened"), 0);
}

// Checks the values of an object on which InitDebugSettings was not called. A HUD that counts as
// shown is why the first ToggleHUD hides it, and -1 is the index for which SetLastLoadout reports
// that none is saved.
TEST_F(FCheatCommandTest, AFreshCheatManagerShowsTheHudAndHasNoLoadoutYet)
{
	const UCorvainCheatManager* Fresh = NewObject<UCorvainCheatManager>(Host);
	EXPECT_TRUE(Fresh->bHUDShown);
	EXPECT_EQ(Fresh->GetLastLoadoutIndex(), -1);
	EXPECT_FLOAT_EQ(Fresh->DebugMenuHoldThreshold, 0.7f);
	EXPECT_EQ(Fresh->DebugCameraControllerClass.Get(), ACorvainDebugCameraController::StaticClass());
	EXPECT_STREQ(*UCorvainCheatManager::StaticClass()->ClassConfigName.ToString(), TEXT("EditorPerProjectUserSettings"));
}

// The co-op commands pass over a character without a relay or without an adrenaline component.
TEST_F(FCheatCommandTest, TheCoopCommandsSkipWhatACharacterLacks)
{
	APlayerTestCharacter* Other = SpawnCharacter(FVector(500.f, 0.f, 0.f));
	ASSERT_NE(Other, nullptr);
	// Takes the component away if the character has one, so that the adrenaline command meets a
	// character without it.
	if (UAdrenalineComponent* Adrenaline = Other->FindComponentByClass<UAdrenalineComponent>())
	{
		Adrenaline->DestroyComponent();
	}
	UAdrenalineComponent* Own = Player->FindComponentByClass<UAdrenalineComponent>();
	ASSERT_NE(Own, nullptr);
	// Only a change is asked for below, not its size. It shows that the command did not stop at
	// the character lacking the component.
	const float Before = Own->GetAdrenalineLevelProgress();
	Type(TEXT("MPModifyAdrenalineStep 3 1"));
	EXPECT_NE(Own->GetAdrenalineLevelProgress(), Before) << "the host's own still moves";
	Type(TEXT("MPInteract 2"));
	Step(2);
	EXPECT_TRUE(Other->Recorder()->Calls.IsEmpty()) << "nobody controls it: no relay";
	Type(TEXT("MPInteract 1"));
	Step(2);
	// The whole list is compared, so a missing, repeated or reordered call fails too.
	EXPECT_EQ(Player->Recorder()->Calls, TArray<FString>({TEXT("I+P"), TEXT("I-P")}));
}

TEST_F(FCheatCommandTest, ToggleHUDAlternatesBeginningWithHiding)
{
	Host->ClientSetHUD(ACorvainHUD::StaticClass());
	const ACorvainHUD* HUD = Host->GetHUD<ACorvainHUD>();
	ASSERT_NE(HUD, nullptr);
	// Counts are compared with the starting one, which need not be 0. Three toggles give one more,
	// the same, and one more again, so hiding and showing have to cancel out exactly.
	const int32 Before = HUD->GetHUDDisableCount();
	for (int32 Expected : {Before + 1, Before, Before + 1})
	{
		Type(TEXT("ToggleHUD"));
		EXPECT_EQ(HUD->GetHUDDisableCount(), Expected);
	}
}

// Two enemies (one being destroyed), a character nobody here controls and three abilities.
TEST_F(FCheatCommandTest, WorldCommandsReachTheirTargetsOnly)
{
	AEnemyBase* Live = World->SpawnActor<AEnemyBase>(FVector(800.f, 0.f, 0.f), FRotator::ZeroRotator);
	// Valid until the first row's Arrange destroys it. DamageAllEnemies then runs in the same
	// frame, with this actor already being destroyed.
	AEnemyBase* Dying = World->SpawnActor<AEnemyBase>(FVector(900.f, 0.f, 0.f), FRotator::ZeroRotator);
	APlayerTestCharacter* Other = SpawnCharacter(FVector(0.f, 600.f, 0.f));
	ASSERT_TRUE(Live != nullptr && Dying != nullptr && Other != nullptr);
	Step();
	UHealthComponent* LiveHealth = Live->GetHealthComponent();
	LiveHealth->SetMaxHealth(100.f);
	LiveHealth->ModifyHealth(100.f);
	// Read after the health has been raised, so damage is measured from whatever value that gave.
	// Both damage rows use this one baseline: 5 after the first, and still 5 after NaN has been
	// refused.
	const float LiveBefore = LiveHealth->GetHealth();
	const auto Text = [](auto Value) { return LexToString(Value); };
	Cheats->DeveloperFlags = {TEXT("Dev_A"), TEXT("Dev_B")};
	// Filled in by the Arrange of the row that needs it, since earlier rows change the number of
	// enemies.
	int32 EnemiesBefore = 0;
	// Leaves out actors being destroyed, so that the destroyed enemy cannot distort the
	// comparison.
	const auto Enemies = [&] {
		int32 Count = 0;
		for (TActorIterator<AEnemyBase> It(World); It; ++It)
		{
			Count += IsValid(*It) ? 1 : 0;
		}
		return Count;
	};
	// KillClientPlayer must give "falsetrue": the other character dead, the host alive. The two
	// audio rows form a pair, the first switching on and the second off. Like the profiling row,
	// they observe an empty string, so only their message is tested.
	const FCommandCase Cases[] = {
		{TEXT("DamageAllEnemies 5"), [&] { Dying->Destroy(); }, [&] { return Text(LiveBefore - LiveHealth->GetHealth()); }, TEXT("5.000000")},
		{TEXT("DamageAllEnemies nan"), {}, [&] { return Text(LiveBefore - LiveHealth->GetHealth()); }, TEXT("5.000000")},
		{TEXT("KillClientPlayer"), {}, [&] { return Text(Other->GetHealthComponent()->IsAlive()) + Text(Player->GetHealthComponent()->IsAlive()); }, TEXT("falsetrue")},
		{TEXT("SpawnActor NoSuchClass_C"), [&] { EnemiesBefore = Enemies(); }, [&] { return Text(Enemies() - EnemiesBefore); }, TEXT("0")},
		{TEXT("SpawnActor /Script/Quillark.EnemyBase"), {},
			[&] {
				// The expected place is 2000 units along the aim and 100 up. A player at the
				// origin aiming along X would get (2000, 0, 100).
				const FVector Expected = Player->GetActorLocation() + Player->GetAimDirRot().Vector() * 2000.f + FVector(0.f, 0.f, 100.f);
				for (TActorIterator<AEnemyBase> It(World); It; ++It)
				{
					// Skips the enemy placed by the test and allows one unit of rounding, so only
					// a newly spawned one at the right place counts.
					if (*It != Live && It->GetActorLocation().Equals(Expected, 1.f))
					{
						return FString(TEXT("along the aim"));
					}
				}
				return FString(TEXT("nowhere expected"));
			},
			TEXT("along the aim")},
		{TEXT("SetDeveloperSaveGame"), {}, [&] { return Text(SaveGame->GetFlag(TEXT("Dev_A"))) + Text(SaveGame->GetFlag(TEXT("Dev_B"))); }, TEXT("truetrue")},
		{TEXT("ClearDeveloperSaveGame"), {}, [&] { return Text(SaveGame->GetFlag(TEXT("Dev_A"))) + Text(SaveGame->GetFlag(TEXT("Dev_B"))); }, TEXT("falsefalse")},
		{TEXT("ToggleAudio3DMix"), {}, [] { return FString(); }, TEXT(""), "Screen: Set_State__Mix_3DAudio__ACTIVE"},
		{TEXT("ToggleAudio3DMix"), {}, [] { return FString(); }, TEXT(""), "Screen: Set_State__Mix_3DAudio__Inactive"},
		{TEXT("StopWwiseProfiling"), {}, [] { return FString(); }, TEXT(""), "Screen: Stopped profiling Wwise. File will be in Game/Content/WwiseAudio/Windows/"},
	};
	RunCases(Cases);
}

// A landscape with two modifiers, an environment controller in this world and one outside it,
// and the lighting module loaded only half-way through.
TEST_F(FCheatCommandTest, SystemCommandsReachTheirNeighboursInThisWorldOnly)
{
	AZRNRuntimeLandscape* Landscape = World->SpawnActor<AZRNRuntimeLandscape>(FVector::ZeroVector, FRotator::ZeroRotator);
	AActor* Modified = World->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator);
	ASSERT_TRUE(Landscape != nullptr && Modified != nullptr);
	for (int32 Index = 0; Index < 2; ++Index)
	{
		UZRNRuntimeLandscapeModifierComponent* Modifier = NewObject<UZRNRuntimeLandscapeModifierComponent>(Modified);
		Modifier->RegisterComponent();
	}
	// The first build has to be finished before the commands run. Otherwise its own leftover work
	// would mix with the 2 pending items that the refresh should queue, one for each modifier.
	Step(10);
	ASSERT_TRUE(Landscape->HasCompletedBuild());
	UEnvironmentControllerComponent* Here = NewObject<UEnvironmentControllerComponent>(Modified);
	UEnvironmentControllerComponent* Elsewhere = NewObject<UEnvironmentControllerComponent>(GetTransientPackage());
	// Only a raw pointer refers to this component, so without rooting garbage collection could
	// destroy it while the rows still read it. The matching RemoveFromRoot follows after the last
	// row.
	Elsewhere->AddToRoot();
	const auto Text = [](auto Value) { return LexToString(Value); };
	// Asks for the module anew each time and gets null while it is not loaded, so looking does not
	// load it.
	const auto Lighting = [] {
		const FZrnLightingModule* Module = FModuleManager::GetModulePtr<FZrnLightingModule>(FZrnLightingModule::ModuleName);
		return Module == nullptr ? FString(TEXT("unloaded")) : LexToString(Module->IsTGGIEnabled());
	};
	// SetRainEnabled 0 must give "falsetrue": off in this world, still on for the component
	// outside it. The first ToggleTGGI must leave the module unloaded. Once it is loaded, the next
	// toggle gives false and the one after that true.
	const FCommandCase Cases[] = {
		{TEXT("RefreshRuntimeLandscape"), {}, [&] { return Text(Landscape->GetPendingWorkCount()); }, TEXT("2")},
		{TEXT("SetRainEnabled 0"), {}, [&] { return Text(Here->IsRainEnabled()) + Text(Elsewhere->IsRainEnabled()); }, TEXT("falsetrue")},
		{TEXT("SetRainEnabled 1"), {}, [&] { return Text(Here->IsRainEnabled()); }, TEXT("true")},
		{TEXT("ToggleTGGI"), {}, Lighting, TEXT("unloaded")},
		{TEXT("ToggleTGGI"), [] { FModuleManager::Get().LoadModule(FZrnLightingModule::ModuleName); }, Lighting, TEXT("false")},
		{TEXT("ToggleTGGI"), {}, Lighting, TEXT("true")},
	};
	RunCases(Cases);
	Elsewhere->RemoveFromRoot();
}

// Two launchers and a gate launcher attached to the second: a name picks by object or class
// name without case, "*" the first, and an attached launcher launches through its parent.
TEST_F(FCheatCommandTest, StartCinematicLaunchesThroughTheOutermostLauncherOfTheOneNamed)
{
	ACheatTestLauncher* First = World->SpawnActor<ACheatTestLauncher>();
	ACheatTestLauncher* Second = World->SpawnActor<ACheatTestLauncher>();
	ACheatTestGateLauncher* Gate = World->SpawnActor<ACheatTestGateLauncher>();
	ASSERT_TRUE(First != nullptr && Second != nullptr && Gate != nullptr);
	// Makes Second the outermost launcher for Gate, so a launch asked of Gate has to be counted on
	// Second.
	Gate->AttachToActor(Second, FAttachmentTransformRules::KeepRelativeTransform);
	// One digit each for First, Second and Gate, so "120" means one, two and no launches. This
	// stays readable only while no count reaches 10.
	const auto Counts = [&] { return FString::Printf(TEXT("%d%d%d"), First->Launches, Second->Launches, Gate->Launches); };
	// The counts add up from row to row. The unknown name launches nothing, "*" adds one to First,
	// the gate's name adds one to Second, and Second's own name in lower case adds another. Gate
	// stays at 0 throughout.
	const struct
	{
		// An FString and not a literal, because the last command is put together from the name the
		// actor was given at spawn.
		FString Command;
		const TCHAR* Expected;
	} Cases[] = {
		{TEXT("StartCinematic NoSuchCinematic"), TEXT("000")},
		{TEXT("StartCinematic *"), TEXT("100")},
		{TEXT("StartCinematic cheattestgate"), TEXT("110")},
		{FString(TEXT("StartCinematic ")) + Second->GetName().ToLower(), TEXT("120")},
	};
	for (const auto& Case : Cases)
	{
		Type(Case.Command);
		EXPECT_STREQ(*Counts(), Case.Expected) << *Case.Command;
	}
	// These describe the most recent launch, the one by Second's own name: it gets the host's
	// controller and character, and is told not to run conditions.
	EXPECT_EQ(Second->LastController, Host);
	EXPECT_EQ(Second->LastInitiator, Player);
	EXPECT_FALSE(Second->bLastRunConditions);
}
