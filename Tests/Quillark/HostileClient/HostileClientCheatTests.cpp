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
#include "HAL/IConsoleManager.h"
#include "Misc/OutputDevice.h"
#include "RelayTestGameInstance.h"

HOSTILE_CLIENT_ROW(APlayerController, ServerEnableCheats);

namespace
{
	class FQuietOutput : public FOutputDevice
	{
	public:
		virtual void Serialize(const TCHAR*, ELogVerbosity::Type, const FName&) override {}
	};

	// The host's leave for clients' cheats, given for one test and taken back after it.
	struct FAllowClientCheats
	{
		explicit FAllowClientCheats(int32 Value) { Set(Value); }
		~FAllowClientCheats() { Set(0); }
		static void Set(int32 Value) { IConsoleManager::Get().FindConsoleVariable(TEXT("Net.AllowClientCheats"))->Set(Value); }
	};

	class FCoopCheatTest : public FHostileClientTest
	{
	protected:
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

		FString CheatsOnHostAndClient() const
		{
			return FString::Printf(TEXT("%s %s"), *GetNameSafe(ServerSidePC()->CheatManager), *GetNameSafe(ClientPC()->CheatManager));
		}
	};
}

TEST_F(FCoopCheatTest, AClientsAskForCheatsIsRefusedUnlessTheHostAllowsThem)
{
	ASSERT_EQ(ClientPC()->CheatManager, nullptr);
	ExpectRefused({TEXT("cheats the host does not allow"), TEXT("LogNet"), "refused cheats for a client", [&] { ClientPC()->EnableCheats(); },
		[&] { return CheatsOnHostAndClient(); }});
	EXPECT_EQ(ClientPC()->CheatManager, nullptr) << "nor made on the client";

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

	UHealthComponent* HostHealth = HostPawn()->GetHealthComponent();
	UHealthComponent* ClientHealth = ClientPawnOnServer()->GetHealthComponent();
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
