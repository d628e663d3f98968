// Cheats in co-op: a client's EnableCheats is the host's to grant, a flood of refused asks keeps
// the client joined and logs once a second; the host's multiplayer cheats reach the chosen
// players' machines only.
#include "HostileClientTest.h"

#include "CorvainSaveGame.h"
#include "Engine/Engine.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Debug/CorvainCheatManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "HAL/IConsoleManager.h"
#include "InteractHoldRecorder.h"
#include "Misc/OutputDevice.h"
#include "RelayTestGameInstance.h"

// Exercises cheats from both ends of a host and client pair: the client's own ask through
// EnableCheats, and console commands executed in the host's world. Each test acts on one peer,
// steps the pair so that the effect can travel, then compares what both machines hold. Flags and
// health can be read back as values, while a press of interact leaves nothing to read, so that
// test first puts a recorded interactable in front of each pawn. The tests that type commands
// enable cheats on the host's controller first.
HOSTILE_CLIENT_ROW(APlayerController, ServerEnableCheats);

namespace
{
	// Gives Exec a device to print to and drops the text, so a command's own output stays out of
	// the test's.
	class FQuietOutput : public FOutputDevice
	{
	public:
		virtual void Serialize(const TCHAR*, ELogVerbosity::Type, const FName&) override {}
	};

	// The host's leave for clients' cheats, given for one test and taken back after it.
	struct FAllowClientCheats
	{
		explicit FAllowClientCheats(int32 Value) { Set(Value); }
		// Runs also when an ASSERT leaves the test early, since that returns from the body and
		// destroys its locals. The console variable belongs to the process, so a value left behind
		// would reach the next test. It writes 0, not the value found at construction.
		~FAllowClientCheats() { Set(0); }
		static void Set(int32 Value) { IConsoleManager::Get().FindConsoleVariable(TEXT("Net.AllowClientCheats"))->Set(Value); }
	};

	class FCoopCheatTest : public FHostileClientTest
	{
	protected:
		// The base fills in its options first and the two game instance classes are replaced after
		// it, so the base cannot overwrite them.
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			FHostileClientTest::ConfigureNetPair(InOptions);
			InOptions.ServerGameInstanceClass = URelayTestGameInstance::StaticClass();
			InOptions.ClientGameInstanceClass = URelayTestGameInstance::StaticClass();
		}

		// Typed into the host's console.
		void TypeOnHost(const FString& Command)
		{
			FQuietOutput Output;
			GEngine->Exec(ServerWorld, *Command, Output);
		}

		// A hold interactable of this machine alone in front of its own pawn, selected by that pawn,
		// its holds recorded.
		UInteractHoldRecorder* HoldInFrontOf(APlayerController* Local)
		{
			APlayerCharacter* Pawn = Local->GetPawn<APlayerCharacter>();
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			AActor* Lever = Local->GetWorld()->SpawnActor<AActor>(Pawn->GetActorLocation() + Pawn->GetActorForwardVector() * 50.f, FRotator::ZeroRotator, Params);
			UInteractableComponent* Hold = NewObject<UInteractableComponent>(Lever, TEXT("Hold"));
			// Both hold settings are written before RegisterComponent, so they are in place when
			// registration runs.
			Hold->InteractionDelay = 5.f;
			Hold->bInteractionDelayRequired = true;
			Hold->RegisterComponent();
			// Selection is forced by the override, so the test does not depend on the pawn finding
			// the interactable by itself.
			Pawn->GetInteractionManager(false)->SetSelectedInteractableOverride(Hold);
			UInteractHoldRecorder* Recorder = NewObject<UInteractHoldRecorder>(Lever);
			Recorder->Watch(Hold);
			return Recorder;
		}

		// GetNameSafe writes None for a null pointer: with no manager on either machine the text
		// is "None None", and a manager made on just one of them already changes it.
		FString CheatsOnHostAndClient() const
		{
			return FString::Printf(TEXT("%s %s"), *GetNameSafe(ServerSidePC()->CheatManager), *GetNameSafe(ClientPC()->CheatManager));
		}
	};
}

TEST_F(FCoopCheatTest, AClientsAskForCheatsIsRefusedUnlessTheHostAllowsThem)
{
	// Without this baseline, a manager left from the start would make both the refusal and the
	// later grant prove nothing.
	ASSERT_EQ(ClientPC()->CheatManager, nullptr);
	ExpectRefused({TEXT("cheats the host does not allow"), TEXT("LogNet"), "refused cheats for a client", [&] { ClientPC()->EnableCheats(); },
		[&] { return CheatsOnHostAndClient(); }});
	EXPECT_EQ(ClientPC()->CheatManager, nullptr) << "nor made on the client";

	// The leave must stand before the ask is sent and last until the host has handled it; the
	// scope of Allow covers the wait below.
	FAllowClientCheats Allow(1);
	ClientPC()->EnableCheats();
	ASSERT_TRUE(StepUntil([&] { return ClientPC()->CheatManager != nullptr; }));
	EXPECT_NE(Cast<UCorvainCheatManager>(ServerSidePC()->CheatManager), nullptr) << "the host's copy too";
	EXPECT_NE(Cast<UCorvainCheatManager>(ClientPC()->CheatManager), nullptr);
}

TEST_F(FCoopCheatTest, TheHostsMultiplayerCheatsReachOnlyTheChosenPlayers)
{
	HostPC()->EnableCheats();
	ASSERT_NE(Cast<UCorvainCheatManager>(HostPC()->CheatManager), nullptr) << "the host cheats in co-op";
	UCorvainSaveGame* HostSave = UCorvainSaveGame::Get(ServerWorld);
	UCorvainSaveGame* ClientSave = UCorvainSaveGame::Get(ClientWorld);
	ASSERT_NE(HostSave, nullptr);
	ASSERT_NE(ClientSave, nullptr);
	// The number in a command is a set of bits: 1 is the host, 2 the client, 3 both. The rows
	// build on each other: the second sets Cheat_All on both machines, the last clears it for 2,
	// and so the host's save still has it while the client's has not.
	const struct
	{
		const TCHAR* Command;
		const TCHAR* Flag;
		bool bHost;
		bool bClient;
	} Flags[] = {
		{TEXT("MPSetPersistentFlag 2 Cheat_Clients"), TEXT("Cheat_Clients"), false, true},
		{TEXT("MPSetPersistentFlag 3 Cheat_All"), TEXT("Cheat_All"), true, true},
		{TEXT("MPSetPersistentFlag 1 Cheat_Host"), TEXT("Cheat_Host"), true, false},
		{TEXT("MPClearPersistentFlag 2 Cheat_All"), TEXT("Cheat_All"), true, false},
	};
	for (const auto& Case : Flags)
	{
		TypeOnHost(Case.Command);
		Step(4);
		EXPECT_EQ(HostSave->GetFlag(Case.Flag), Case.bHost) << Case.Command;
		EXPECT_EQ(ClientSave->GetFlag(Case.Flag), Case.bClient) << Case.Command;
	}

	// Both components are the host's copies, fetched before the kills while both pawns are sure to
	// be there.
	UHealthComponent* HostHealth = HostPawn()->GetHealthComponent();
	UHealthComponent* ClientHealth = ClientPawnOnServer()->GetHealthComponent();
	// Nobody is revived between the commands, so the order runs from no one (0) over the client
	// (2) to both (3). With 3 first, the later checks could no longer tell who was chosen.
	TypeOnHost(TEXT("MPKillPlayer 0"));
	Step(4);
	EXPECT_TRUE(HostHealth->IsAlive() && ClientHealth->IsAlive()) << "nobody chosen";
	TypeOnHost(TEXT("MPKillPlayer 2"));
	Step(4);
	EXPECT_TRUE(HostHealth->IsAlive()) << "the host is not a client";
	EXPECT_FALSE(ClientHealth->IsAlive());
	TypeOnHost(TEXT("MPKillPlayer 3"));
	Step(4);
	EXPECT_FALSE(HostHealth->IsAlive()) << "both chosen";
}

// The host's interact cheat presses and releases the chosen players' interact on their own
// machines, once, and nobody's for 0.
TEST_F(FCoopCheatTest, TheHostsInteractCheatHoldsOnlyTheChosenPlayersInteractOnce)
{
	HostPC()->EnableCheats();
	UInteractHoldRecorder* OnHost = HoldInFrontOf(HostPC());
	UInteractHoldRecorder* OnClient = HoldInFrontOf(ClientPC());
	Step(4);
	// Each name is read from the machine's own controller, so an event reported for another
	// player's controller would not match the expected text.
	const FString HostName = HostPC()->GetName();
	const FString ClientName = ClientPC()->GetName();
	const struct
	{
		const TCHAR* Command;
		TArray<FString> Host;
		TArray<FString> Client;
	} Cases[] = {
		{TEXT("MPInteract 0"), {}, {}},
		{TEXT("MPInteract 2"), {}, {TEXT("press ") + ClientName, TEXT("release ") + ClientName}},
		{TEXT("MPInteract 1"), {TEXT("press ") + HostName, TEXT("release ") + HostName}, {}},
	};
	for (const auto& Case : Cases)
	{
		// Emptied for each case, so events of the case before are not counted. The whole arrays
		// are compared below, and a second press or release would make one longer: that is how
		// "once" is checked.
		OnHost->Events.Reset();
		OnClient->Events.Reset();
		TypeOnHost(Case.Command);
		Step(6);
		EXPECT_EQ(OnHost->Events, Case.Host) << Case.Command;
		EXPECT_EQ(OnClient->Events, Case.Client) << Case.Command;
	}
}
