#include "Game/Components/HealthComponent.h"
#include "Game/Components/PlayerTetheringComponent.h"
#include "Game/Components/PlayerTetheringSettingsDataAsset.h"
#include "Game/Components/SafeLocationComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "HAL/IConsoleManager.h"
#include "Logging/CapturedLog.h"
#include "PlayerCoopTest.h"
#include "PlayerTestTypes.h"
#include "UObject/StrongObjectPtr.h"

namespace
{
	// The pair on a floor, tethered as the game mode tethers them, with short distances:
	// warning 2,000 and trigger 4,000 (1,000 and 2,000 times the horizontal multiplier 2).
	class FPlayerTetheringCoopTest : public FPlayerCoopTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerCoopTest::SetUp();
			for (UWorld* World : {ServerWorld, ClientWorld})
			{
				APlayerTestBlock::Spawn(World, FVector(0.f, 0.f, -50.f), FVector(40000.f, 40000.f, 50.f));
			}
			Settings = NewObject<UPlayerTetheringSettingsDataAsset>();
			Settings->AddToRoot();
			Settings->DefaultSettings = {1000.f, 8000.f, 2000.f, 10000.f};
			HostPC()->GetPawn()->SetActorLocation(FVector(0.f, 0.f, 100.f));
			PlaceClient(FVector(300.f, 0.f, 100.f));
			Step(20);
			HostOnServer()->SafeLocationComponent->SetSafeLocationAndRotation(HostOnServer()->GetActorLocation(), FRotator::ZeroRotator);
			HostTetherController()->InitTethering(ClientTetherController());
			ClientTetherController()->InitTethering(HostTetherController());
			for (ACorvainPlayerController* Controller : {HostTetherController(), ClientTetherController()})
			{
				Controller->GetPlayerTetheringComponent()->TetheringSettings = Settings;
				// The one room of the map is ready for both players: a teleport into it may go.
				Controller->GameReadyRooms.AddUnique(0);
			}
			ASSERT_TRUE(StepUntil([&] { return Cast<ACorvainPlayerController>(ClientPC())->GetPlayerTetheringComponent() != nullptr; }));
		}

		virtual void TearDown() override
		{
			IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.Player.TetheringEnabled"))->Set(1);
			Settings->RemoveFromRoot();
			FPlayerCoopTest::TearDown();
		}

		ACorvainPlayerController* HostTetherController() const { return Cast<ACorvainPlayerController>(HostPC()); }
		ACorvainPlayerController* ClientTetherController() const { return Cast<ACorvainPlayerController>(ServerSidePC()); }
		UPlayerTetheringComponent* HostTether() const { return HostTetherController()->GetPlayerTetheringComponent(); }
		UPlayerTetheringComponent* ClientTether() const { return ClientTetherController()->GetPlayerTetheringComponent(); }
		UPlayerTetheringComponent* ClientTetherOnClient() const { return Cast<ACorvainPlayerController>(ClientPC())->GetPlayerTetheringComponent(); }

		// Where the client's player stands, on both machines (its own moves follow the client's copy).
		void PlaceClient(const FVector& Where)
		{
			ClientOnServer()->SetActorLocation(Where);
			ClientOnClient()->SetActorLocation(Where);
		}

		UPlayerTetheringSettingsDataAsset* Settings = nullptr;
	};
}

// The client beyond the trigger distance is brought beside the host's safe location in three
// timed phases that the client's machine follows, and is invulnerable for a second after it
// arrives; the host is never moved.
TEST_F(FPlayerTetheringCoopTest, AClientTooFarIsBroughtBesideTheHostInTimedPhasesOnBothMachines)
{
	const FVector HostAt = HostOnServer()->GetActorLocation();
	TStrongObjectPtr<UPlayerTestTetherHubRecorder> HostHub(NewObject<UPlayerTestTetherHubRecorder>());
	TStrongObjectPtr<UPlayerTestTetherHubRecorder> ClientHub(NewObject<UPlayerTestTetherHubRecorder>());
	UPlayerHUDInfo* HostInfo = Cast<ACorvainPlayerController>(HostPC())->GetHUDInfo();
	UPlayerHUDInfo* ClientInfo = Cast<ACorvainPlayerController>(ClientPC())->GetHUDInfo();
	ASSERT_TRUE(HostInfo != nullptr && ClientInfo != nullptr) << "each local controller has its hub";
	HostInfo->OnTetheringStateChanged.AddDynamic(HostHub.Get(), &UPlayerTestTetherHubRecorder::OnOwn);
	HostInfo->OnClientTetheringStateChanged.AddDynamic(HostHub.Get(), &UPlayerTestTetherHubRecorder::OnClient);
	ClientInfo->OnTetheringStateChanged.AddDynamic(ClientHub.Get(), &UPlayerTestTetherHubRecorder::OnOwn);
	ClientInfo->OnClientTetheringStateChanged.AddDynamic(ClientHub.Get(), &UPlayerTestTetherHubRecorder::OnClient);
	TArray<EPlayerTetheringState> OnClient;
	TMap<EPlayerTetheringState, double> Entered;
	EPlayerTetheringState Last = ClientTether()->GetCurrentTetheringState();
	PlaceClient(FVector(5000.f, 0.f, 100.f));
	ASSERT_TRUE(StepUntil([&] {
		const EPlayerTetheringState State = ClientTether()->GetCurrentTetheringState();
		if (State != Last)
		{
			Entered.Add(State, ServerWorld->GetTimeSeconds());
			Last = State;
		}
		const EPlayerTetheringState Seen = ClientTetherOnClient()->GetCurrentTetheringState();
		if (OnClient.IsEmpty() || OnClient.Last() != Seen)
		{
			OnClient.Add(Seen);
		}
		return Entered.Contains(EPlayerTetheringState::TeleportArrived) && State == EPlayerTetheringState::Normal && Seen == EPlayerTetheringState::Normal;
	}, 600));
	EXPECT_EQ(ClientTether()->GetCurrentTetheringReason(), EPlayerTetheringReason::TooFar);
	EXPECT_NEAR(Entered[EPlayerTetheringState::TeleportArrived] - Entered[EPlayerTetheringState::TeleportTriggered], Settings->DepartDuration, 0.05);
	EXPECT_NEAR(Entered[EPlayerTetheringState::Normal] - Entered[EPlayerTetheringState::TeleportArrived], Settings->ArriveDuration, 0.05);
	const TArray<EPlayerTetheringState> Expected = {EPlayerTetheringState::TeleportTriggered, EPlayerTetheringState::TeleportArrived, EPlayerTetheringState::Normal};
	int32 Next = 0;
	for (const EPlayerTetheringState Seen : OnClient)
	{
		Next += Next < Expected.Num() && Seen == Expected[Next] ? 1 : 0;
	}
	EXPECT_EQ(Next, Expected.Num()) << "the client's machine follows the departure, the arrival and the end";
	EXPECT_LT(FVector::Dist2D(ClientOnServer()->GetActorLocation(), HostOnServer()->SafeLocationComponent->GetTeleportSafeLocation()), 20.f);
	EXPECT_LT(FVector::Dist2D(ClientOnClient()->GetActorLocation(), HostAt), 200.f) << "on the client's own machine too";
	EXPECT_TRUE(HostOnServer()->GetActorLocation().Equals(HostAt, 5.f)) << "the host is never moved to the client";
	EXPECT_TRUE(ClientOnServer()->GetHealthComponent()->IsInvulnerable(-1)) << "a second of invulnerability after the arrival";
	EXPECT_FALSE(ClientTether()->IsTeleportInProgress());
	EXPECT_FALSE(ClientTether()->IsGlitched());
	const TArray<uint8> Phases = {uint8(EPlayerTetheringState::TryingToTeleport), uint8(EPlayerTetheringState::TeleportTriggered), uint8(EPlayerTetheringState::TeleportArrived), uint8(EPlayerTetheringState::Normal)};
	EXPECT_EQ(HostHub->Client, Phases) << "the host's HUD hears the client's tethering, each phase once";
	EXPECT_TRUE(HostHub->Own.IsEmpty()) << "the host's own tethering never changed";
	// The host's try lasts a frame: the client's copy goes straight to the departure.
	EXPECT_EQ(ClientHub->Own, TArray<uint8>(Phases.GetData() + 1, 3)) << "the client's HUD hears its own as its copy follows";
	EXPECT_TRUE(ClientHub->Client.IsEmpty());
}

// A downed client too far away brings the host to it, not the reverse.
TEST_F(FPlayerTetheringCoopTest, ADownedClientTooFarBringsTheHostToIt)
{
	ClientOnServer()->SetDownedState(EDownedState::Downed);
	ClientOnServer()->SafeLocationComponent->SetSafeLocationAndRotation(FVector(5000.f, 0.f, 100.f), FRotator::ZeroRotator);
	PlaceClient(FVector(5000.f, 0.f, 100.f));
	ASSERT_TRUE(StepUntil([&] { return HostTether()->GetCurrentTetheringState() == EPlayerTetheringState::TeleportArrived; }, 600));
	EXPECT_EQ(HostTether()->GetCurrentTetheringReason(), EPlayerTetheringReason::TooFarDowned);
	EXPECT_LT(FVector::Dist2D(HostOnServer()->GetActorLocation(), FVector(5000.f, 0.f, 0.f)), 200.f);
}

// A distance exactly at a threshold stays below it; only exactly 1 switches tethering on.
TEST_F(FPlayerTetheringCoopTest, ThresholdsAreStrictAndOnlyOneEnablesTethering)
{
	const FVector HostAt = HostOnServer()->GetActorLocation();
	PlaceClient(HostAt + FVector(ClientTether()->GetTriggerDistanceHorizontal(), 0.f, 0.f));
	Step(30);
	EXPECT_EQ(ClientTether()->GetCurrentTetheringState(), EPlayerTetheringState::Warning)
		<< "at the trigger distance: " << FVector::Dist(ClientOnServer()->GetActorLocation(), HostOnServer()->GetActorLocation());
	IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.Player.TetheringEnabled"))->Set(2);
	PlaceClient(FVector(9000.f, 0.f, 100.f));
	Step(60);
	EXPECT_EQ(ClientTether()->GetCurrentTetheringState(), EPlayerTetheringState::Warning) << "with 2 nothing runs";
	EXPECT_LT(FVector::Dist2D(ClientOnServer()->GetActorLocation(), FVector(9000.f, 0.f, 0.f)), 50.f);
}

// A client that comes back while its teleport waits (here, while the host's safe location is
// within reach of it) returns to the distance's state without teleporting.
TEST_F(FPlayerTetheringCoopTest, AClientComingBackWhileItsTeleportWaitsStaysWhereItIs)
{
	HostOnServer()->SafeLocationComponent->Deactivate();
	HostOnServer()->SafeLocationComponent->SetSafeLocationAndRotation(FVector(4500.f, 0.f, 100.f), FRotator::ZeroRotator);
	PlaceClient(FVector(4500.f, 0.f, 100.f));
	ASSERT_TRUE(StepUntil([&] { return ClientTether()->GetCurrentTetheringState() == EPlayerTetheringState::TryingToTeleport; }));
	Step(30);
	EXPECT_EQ(ClientTether()->GetCurrentTetheringState(), EPlayerTetheringState::TryingToTeleport) << "teleporting would not bring it closer";
	PlaceClient(FVector(1000.f, 0.f, 100.f));
	ASSERT_TRUE(StepUntil([&] { return ClientTether()->GetCurrentTetheringState() == EPlayerTetheringState::Normal; }));
	EXPECT_LT(FVector::Dist2D(ClientOnServer()->GetActorLocation(), FVector(1000.f, 0.f, 0.f)), 50.f);
}

// Without its settings asset the tether stays off, and says so once.
TEST_F(FPlayerTetheringCoopTest, WithoutSettingsTetheringStaysDisabled)
{
	FCapturedLog Log(TEXT("LogTethering"));
	ClientTether()->TetheringSettings = nullptr;
	PlaceClient(FVector(90000.f, 0.f, 100.f));
	Step(60);
	EXPECT_EQ(ClientTether()->GetCurrentTetheringState(), EPlayerTetheringState::Disabled);
	EXPECT_EQ(Log.CountLinesWith("no tethering settings asset"), 1);
}

// A controller that has its tethering keeps it: another set-up, even for no partner, changes
// neither the component nor the partner.
TEST_F(FPlayerTetheringCoopTest, ASecondSetUpOfAControllerWithItsTetheringDoesNothing)
{
	ACorvainPlayerController* Host = HostTetherController();
	UPlayerTetheringComponent* Component = Host->GetPlayerTetheringComponent();
	ACorvainPlayerController* Partner = Host->GetTetherPartner();
	ASSERT_NE(Component, nullptr);
	Host->InitTethering(nullptr);
	EXPECT_EQ(Host->GetPlayerTetheringComponent(), Component);
	EXPECT_EQ(Host->GetTetherPartner(), Partner);
	EXPECT_EQ(Component->FriendControllerOnServer, ClientTetherController()) << "the component is not set up again";
}
