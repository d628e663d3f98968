// The lobby device: its state machine against the multiplayer state, the use and its grace
// period, the prompt's first reason, the focus, and a client's arrival at the device.
#include "CorvainGameMode.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Components/SphereComponent.h"
#include "EngineUtils.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Debug/ScriptedSocialLobbyDevice.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/SocialChallengeManager.h"
#include "Game/Social/SocialMultiplayerState.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "Blueprint/UserWidget.h"
#include "HAL/IConsoleManager.h"
#include "Input/Events.h"
#include "Input/Reply.h"
#include "Layout/Geometry.h"
#include "Misc/OutputDevice.h"
#include "UI/SocialLobbyDeviceScreenWidget.h"
#include "ZRNScreenManager.h"
#include "SocialNetTest.h"

#include <gtest/gtest.h>

namespace
{
using EDeviceState = ESocialLobbyDeviceState;

// Both worlds come from the base fixture: ServerWorld is the host and ClientWorld the guest.
// Device is spawned in ServerWorld, and most tests drive it by hand, setting CurrentState or
// calling its methods, and use Frame only where its own tick has to do the work.
class FSocialLobbyDeviceTest : public FSocialNetTest
{
protected:
	// The order matters. The base has to build both worlds first, the guest's name has to be read
	// before Solo(true) blanks it, and Solo(true) comes before the spawn so that the device starts
	// with a host who plays alone. An empty name would make Solo(false) the same as Solo(true),
	// hence the assertion on it.
	virtual void SetUp() override
	{
		FSocialNetTest::SetUp();
		Ready(*HostSocial());
		Ready(*ClientSocial());
		ASSERT_NE(ClientPlayerState(), nullptr);
		ClientName = ClientPlayerState()->GetPlayerName();
		ASSERT_FALSE(ClientName.IsEmpty());
		Solo(true);
		Device = ServerWorld->SpawnActor<ASocialTestLobbyDevice>();
		ASSERT_NE(Device, nullptr);
	}

	// The simulation switch is a console variable, so it outlives the worlds. Without this reset a
	// test that ends with it on would change the outcome of the next one.
	virtual void TearDown() override
	{
		SetSimulation(false);
		FSocialNetTest::TearDown();
	}

	// The baseline from which a device can be used: connected, features on, online, unlocked and
	// in a joinable area. It leaves the connecting flag, the guest's name and the device's own
	// fields as they are, so a test that changes those has to put them back itself.
	static void Ready(USocialTestManager& Social)
	{
		Social.SetConnected(true);
		Social.SetFeaturesOn(true);
		Social.SetMultiplayerStateOnly(ESocialMultiplayerState::Online);
		Social.bMultiplayerUnlocked = true;
		Social.GetChallengeManager()->SetForcedChallengeMode(false);
	}

	// The host's controller of the client's player.
	APlayerController* RemoteController() const
	{
		// The first player controller in the host's world is the host's own, so the first other
		// one belongs to the guest. The result is null while nobody has joined.
		for (FConstPlayerControllerIterator It = ServerWorld->GetPlayerControllerIterator(); It; ++It)
		{
			if (It->Get() != ServerWorld->GetFirstPlayerController())
			{
				return It->Get();
			}
		}
		return nullptr;
	}

	// Null without a remote controller. Solo dereferences the result unchecked and relies on the
	// assertion in SetUp.
	APlayerState* ClientPlayerState() const { return RemoteController() != nullptr ? RemoteController()->PlayerState : nullptr; }

	// Outside a generated map only a challenge run is no joinable area.
	static void LeaveJoinableArea(USocialTestManager& Social) { Social.GetChallengeManager()->SetForcedChallengeMode(true); }

	// The host counts the client's player, and so plays multiplayer, only while it has a name.
	void Solo(bool bSolo) { ClientPlayerState()->SetPlayerName(bSolo ? FString() : ClientName); }

	// FindConsoleVariable looks the variable up by name, so this name has to match the registered
	// one exactly; the result is used without a null check.
	static void SetSimulation(bool bOn) { IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.SocialLobbyDeviceSimulationMode"))->Set(bOn ? 1 : 0); }

	AController* HostController() const { return ServerWorld->GetFirstPlayerController(); }

	ASocialTestLobbyDevice* Device = nullptr;
	FString ClientName;
};

// Arrange makes one departure from the Ready baseline; bSimulation is applied just before it, and
// bInactive is the answer expected from ShouldBeInactive.
struct FInactiveCase
{
	const TCHAR* What;
	TFunction<void(USocialTestManager&)> Arrange;
	bool bSimulation;
	bool bInactive;
};

// Prompt is the text the player would see, whether it arrives as a prompt override or as the first
// blocked reason. An empty string means that neither gives a text.
struct FLobbyPromptCase
{
	const TCHAR* What;
	TFunction<void(USocialTestManager&, ASocialTestLobbyDevice&)> Arrange;
	EInteractionMode Mode;
	const TCHAR* Prompt;
};
} // namespace

TEST_F(FSocialLobbyDeviceTest, TheDeviceIsInactiveForTheFirstReasonThatHolds)
{
	// Rows two and three differ only in the simulation flag: simulation waives the need to be
	// online. Row four has it on as well and is still inactive, so the joinable area is required
	// even in simulation.
	const FInactiveCase Cases[] = {
		{TEXT("online, unlocked, joinable: active"), [](USocialTestManager&) {}, false, false},
		{TEXT("not online"), [](USocialTestManager& S) { S.SetMultiplayerStateOnly(ESocialMultiplayerState::Offline); }, false, true},
		{TEXT("not online, in simulation"), [](USocialTestManager& S) { S.SetMultiplayerStateOnly(ESocialMultiplayerState::Offline); }, true, false},
		{TEXT("in a challenge run, so outside a joinable area"), [](USocialTestManager& S) { LeaveJoinableArea(S); }, true, true},
		{TEXT("multiplayer locked"), [](USocialTestManager& S) { S.bMultiplayerUnlocked = false; }, false, true},
	};
	for (const FInactiveCase& Case : Cases)
	{
		// Each row starts from the baseline again; otherwise the Offline state of the second row
		// would still hold in the later ones and hide the reason they test.
		Ready(*HostSocial());
		SetSimulation(Case.bSimulation);
		Case.Arrange(*HostSocial());
		EXPECT_EQ(Device->ShouldBeInactive(), Case.bInactive) << Case.What;
	}
	SetSimulation(false);
	Ready(*HostSocial());
	// With its name back the guest counts as a partner. Being in multiplayer makes an idle device
	// inactive, but a device that is Interacting is exempt, since its own use is what brings the
	// partner in.
	Solo(false);
	EXPECT_TRUE(Device->ShouldBeInactive()) << "already in multiplayer";
	Device->CurrentState = EDeviceState::Interacting;
	EXPECT_FALSE(Device->ShouldBeInactive()) << "but not while in use";
}

TEST_F(FSocialLobbyDeviceTest, ThePromptNamesTheFirstReasonAUseIsRefused)
{
	// A mode of None means that the interaction is open to the player, not that there is no
	// interaction.
	const EInteractionMode Open = EInteractionMode::None;
	const EInteractionMode Blocked = EInteractionMode::Blocked;
	// The used row also sets connecting and still expects an empty text, which proves that the
	// used check comes first: the connecting check alone would have given "Connecting ...".
	// Missing multiplayer features do not block the use; they leave it open with a prompt to go
	// online instead.
	const FLobbyPromptCase Cases[] = {
		{TEXT("ready"), [](USocialTestManager&, ASocialTestLobbyDevice&) {}, Open, TEXT("")},
		{TEXT("used wins over everything"), [](USocialTestManager& S, ASocialTestLobbyDevice& D) { D.bUsed = true; S.SetConnecting(true); }, Blocked, TEXT("")},
		{TEXT("connecting"), [](USocialTestManager& S, ASocialTestLobbyDevice&) { S.SetConnecting(true); }, Blocked, TEXT("Connecting ...")},
		{TEXT("in use"), [](USocialTestManager&, ASocialTestLobbyDevice& D) { D.CurrentState = EDeviceState::Interacting; }, Blocked, TEXT("Connecting ...")},
		{TEXT("joining a session"), [](USocialTestManager& S, ASocialTestLobbyDevice&) { S.SetMultiplayerStateOnly(ESocialMultiplayerState::JoiningGameSession); }, Blocked,
			TEXT("Connecting ...")},
		{TEXT("no multiplayer features: go online"), [](USocialTestManager& S, ASocialTestLobbyDevice&) { S.SetFeaturesOn(false); }, Open, TEXT("Go online")},
		{TEXT("left the start room"), [](USocialTestManager& S, ASocialTestLobbyDevice&) { LeaveJoinableArea(S); }, Blocked,
			TEXT("Not available after leaving start room")},
		{TEXT("locked"), [](USocialTestManager& S, ASocialTestLobbyDevice&) { S.bMultiplayerUnlocked = false; }, Blocked, TEXT("Multiplayer not unlocked")},
		{TEXT("matchmaking"), [](USocialTestManager& S, ASocialTestLobbyDevice&) { S.SetMultiplayerStateOnly(ESocialMultiplayerState::Matchmaking); }, Blocked,
			TEXT("Searching ...")},
	};
	for (const FLobbyPromptCase& Case : Cases)
	{
		// Ready does not cover the connecting flag, bUsed or CurrentState, so they are reset here.
		// If bUsed stayed set after the second row, all later rows would show an empty blocked
		// prompt.
		Ready(*HostSocial());
		HostSocial()->SetConnecting(false);
		Device->bUsed = false;
		Device->CurrentState = EDeviceState::Active;
		Case.Arrange(*HostSocial(), *Device);
		const FInteractionArgs Args = Device->BuildInteractArgs(HostController());
		EXPECT_EQ(Args.Mode, Case.Mode) << Case.What;
		// An open interaction carries its text as an override, a blocked one as the first entry of
		// BlockedInfos. Folding both into one string lets a single column of the table check
		// either.
		const FString Shown = Args.bPromptOverride ? Args.Prompt.ToString() : (Args.BlockedInfos.Num() > 0 ? Args.BlockedInfos[0].ToString() : FString());
		EXPECT_EQ(Shown, Case.Prompt) << Case.What;
	}
	// The last row leaves Matchmaking behind, which would block by itself and hide the check for a
	// running multiplayer game. Its bUsed and connecting flags are already clear from the reset in
	// the loop.
	Ready(*HostSocial());
	Device->CurrentState = EDeviceState::Active;
	Solo(false);
	EXPECT_EQ(Device->BuildInteractArgs(HostController()).Mode, Blocked) << "already in multiplayer";
	SetSimulation(true);
	EXPECT_EQ(Device->BuildInteractArgs(HostController()).Mode, Open) << "simulation lets it through";
}

TEST_F(FSocialLobbyDeviceTest, AUsedDeviceIsFreedOnlyByASessionEndingWithinTheGracePeriod)
{
	// The device picks its state in its own tick, so it needs frames before it shows Active.
	Frame(2);
	ASSERT_EQ(Device->CurrentState, EDeviceState::Active);
	// Using the device also registers it with the host's social manager as the active lobby
	// device, and it stays registered until NotifyLeft.
	Device->OnInteract(HostController());
	ASSERT_EQ(Device->CurrentState, EDeviceState::Interacting);
	EXPECT_EQ(HostSocial()->GetActiveLobbyDevice(), Device);
	// The guest's name makes the host see a partner. The device notices this in its tick, marks
	// itself used and starts the leaving sequence once, which Leaves counts.
	Solo(false);
	Frame(2);
	ASSERT_EQ(Device->CurrentState, EDeviceState::LeavingDevice);
	EXPECT_TRUE(Device->bUsed);
	EXPECT_EQ(Device->Leaves, 1);
	// Called by hand to report the end of the leaving sequence. Only then is the device
	// unregistered, and as the partner is still there it comes to rest as Inactive, not Active.
	Device->NotifyLeft();
	EXPECT_EQ(HostSocial()->GetActiveLobbyDevice(), nullptr);
	Frame(2);
	EXPECT_EQ(Device->CurrentState, EDeviceState::Inactive) << "in multiplayer";

	// The session ends at once: the device is free again. (The device is ticked alone from here,
	// as the social manager's own machine would leave Online after the session.)
	Solo(true);
	Ready(*HostSocial());
	// The status change decides whether the use is forgiven; the tick after it turns that decision
	// into a state. Only a few frames have passed since the use, so the device is freed.
	Device->OnMultiplayerStatusChanged();
	Device->Tick(0.1f);
	EXPECT_EQ(Device->CurrentState, EDeviceState::Active);

	// Used again, the session ends after the grace period: it stays disabled.
	Device->bUsed = true;
	// Moving the stamp of the last use back by 46 s stands in for running 46 s of frames. bUsed
	// then survives the status change, and the next tick settles on Disabled.
	Device->LastUseTime = static_cast<float>(ServerWorld->GetTimeSeconds()) - 46.0f;
	Device->OnMultiplayerStatusChanged();
	Device->Tick(0.1f);
	EXPECT_EQ(Device->CurrentState, EDeviceState::Disabled);
	// Never used for co-op: a status change frees nothing.
	Device->LastUseTime = -1.0f;
	Device->OnMultiplayerStatusChanged();
	EXPECT_TRUE(Device->bUsed);
}

TEST_F(FSocialLobbyDeviceTest, AHiddenDeviceRefusesFocusAndARemoteControllerNeedsSimulation)
{
	ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(HostController());
	ASSERT_NE(Controller, nullptr);
	// Acceptance is set beforehand because OnWantsFocus only has to withdraw it: a visible device
	// leaves the flag alone, a hidden one clears it.
	Device->Interactable->TwinState.bAccepted = true;
	Device->OnWantsFocus(Controller);
	EXPECT_TRUE(Device->Interactable->TwinState.bAccepted);
	Device->SetActorHiddenInGame(true);
	Device->OnWantsFocus(Controller);
	EXPECT_FALSE(Device->Interactable->TwinState.bAccepted);

	Frame(2);
	// The state is forced so that the two uses below start from a known Active. The first call
	// must leave it untouched, and only the simulation switch changes between the two.
	Device->CurrentState = EDeviceState::Active;
	AController* Remote = RemoteController();
	ASSERT_NE(Remote, nullptr);
	Device->OnInteract(Remote);
	EXPECT_EQ(Device->CurrentState, EDeviceState::Active);
	SetSimulation(true);
	Device->OnInteract(Remote);
	EXPECT_EQ(Device->CurrentState, EDeviceState::Interacting);
	// Simulation: entering goes straight on to leaving.
	Device->NotifyEntered();
	EXPECT_EQ(Device->CurrentState, EDeviceState::LeavingDevice);
}

TEST_F(FSocialLobbyDeviceTest, AClientArrivingAtTheDevicePlaysTheLeavingSequenceOnceAndItsRecordIsCleared)
{
	// This device is spawned straight into the client's world and is not the copy of the host's
	// Device. The record below points at it, so it is the one that has to react.
	ASocialTestLobbyDevice* ClientDevice = ClientWorld->SpawnActor<ASocialTestLobbyDevice>();
	APlayerCharacter* Arrived = Cast<APlayerCharacter>(ClientWorld->GetFirstPlayerController()->GetPawn());
	ASSERT_NE(Arrived, nullptr);
	ASSERT_TRUE(Arrived->IsLocalClient());
	// These two fields form the record of a join through a device. It is filled in by hand here;
	// the device then finds it in its tick, plays the leaving sequence and clears both fields.
	Arrived->LocalLobbyDeviceSpawn.WillSpawn = true;
	Arrived->LocalLobbyDeviceSpawn.LobbyDevice = ClientDevice;
	Frame(3);
	EXPECT_EQ(ClientDevice->Leaves, 1);
	EXPECT_FALSE(Arrived->LocalLobbyDeviceSpawn.WillSpawn);
	EXPECT_EQ(Arrived->LocalLobbyDeviceSpawn.LobbyDevice, nullptr);
	// Further frames show that clearing the record is what stops a second run: the pawn still
	// stands there, but nothing is left to consume.
	Frame(3);
	EXPECT_EQ(ClientDevice->Leaves, 1) << "once";

	// Another device's record is not this one's.
	ASocialTestLobbyDevice* Other = ClientWorld->SpawnActor<ASocialTestLobbyDevice>();
	Arrived->LocalLobbyDeviceSpawn.WillSpawn = true;
	Arrived->LocalLobbyDeviceSpawn.LobbyDevice = Other;
	// Called directly, with no frames in between, so no device's tick can take the record first. A
	// refusal must leave WillSpawn set, and the next two calls depend on that.
	EXPECT_FALSE(ClientDevice->ConsumeSpawnRecord(*Arrived));
	EXPECT_TRUE(Arrived->LocalLobbyDeviceSpawn.WillSpawn);
	// Without a device pointer the DeviceId decides. An id that does not match this device is
	// refused, while an empty id together with a null pointer lets any device take the record.
	Arrived->LocalLobbyDeviceSpawn.LobbyDevice = nullptr;
	Arrived->LocalLobbyDeviceSpawn.DeviceId = TEXT("SomewhereElse");
	EXPECT_FALSE(ClientDevice->ConsumeSpawnRecord(*Arrived));
	Arrived->LocalLobbyDeviceSpawn.DeviceId.Reset();
	EXPECT_TRUE(ClientDevice->ConsumeSpawnRecord(*Arrived)) << "no device named: any device";
}

TEST_F(FSocialLobbyDeviceTest, WithNoFloorWithinReachTheJoinPointStaysAndTheClientLoadoutIsThreeHealth)
{
	// At this height the search for a floor finds nothing, and the uncorrected transform of the
	// device has to come back instead of a failed or zero one.
	Device->SetActorLocation(FVector(0.0f, 0.0f, 100000.0f));
	EXPECT_TRUE(Device->GetFloorCorrectedJoinSpawnTransform().Equals(Device->GetActorTransform()));
	EXPECT_FLOAT_EQ(Device->GetClientLoadout().MaxHealth, 3.0f);
	EXPECT_EQ(Device->GetClientLoadout().ConsumableSlots, 1);
	// The material eases towards lit and a zero step moves nothing.
	Device->CurrentState = EDeviceState::Active;
	// No frame has run since the spawn, so MaterialAlpha still has its starting value of 0. A step
	// of 0.1 s then covers half the way from 0 to 1, giving 0.5.
	Device->TickMaterialState(0.0f);
	EXPECT_EQ(Device->MaterialAlpha, 0.0f);
	Device->TickMaterialState(0.1f);
	EXPECT_FLOAT_EQ(Device->MaterialAlpha, 0.5f);
}

TEST_F(FSocialLobbyDeviceTest, AClientJoiningThroughTheDeviceAppearsAtItWithItsLoadoutAndLeavesItOnce)
{
	ACorvainGameMode* GameMode = ServerWorld->GetAuthGameMode<ACorvainGameMode>();
	ASSERT_NE(GameMode, nullptr);
	Device->SetActorLocation(FVector(400.0f, 250.0f, 300.0f));
	// The test world knows no collision profiles: the sphere would block and push the spawn aside.
	Device->InteractCollision->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	// The host's active lobby device is what ties the restart below to this device and its
	// loadout; OnInteract would normally register it.
	HostSocial()->SetActiveLobbyDevice(Device);
	// The client must have its own copy before its player restarts, or the device named in the
	// spawn record could not be found there. The conditional is needed because the iterator
	// converts to bool only explicitly, while the lambda has to return a plain bool.
	ASSERT_TRUE(FrameUntil([this] { return TActorIterator<ASocialTestLobbyDevice>(ClientWorld) ? true : false; })) << "the device replicates";
	ASocialTestLobbyDevice* ClientDevice = *TActorIterator<ASocialTestLobbyDevice>(ClientWorld);

	// The client's player (re)starts as a joining client does.
	APlayerController* Remote = RemoteController();
	// Nothing below within reach: the join point is the device's own.
	const FVector Expected = Device->GetFloorCorrectedJoinSpawnTransform().GetLocation();
	EXPECT_TRUE(Expected.Equals(Device->GetActorLocation()));
	// The old pawn is kept in a variable because UnPossess clears the controller's reference to
	// it. It has to go, since RestartPlayer spawns a new pawn only for a controller that has none.
	APawn* Old = Remote->GetPawn();
	Remote->UnPossess();
	Old->Destroy();
	GameMode->RestartPlayer(Remote);
	APlayerCharacter* Joined = Remote->GetPawn<APlayerCharacter>();
	ASSERT_NE(Joined, nullptr);
	EXPECT_TRUE(Joined->GetActorLocation().Equals(Expected, 1.0f));
	// The host applies the device's client loadout during the restart, so both the maximum and the
	// current health are 3 instead of the character's own values.
	EXPECT_FLOAT_EQ(Joined->GetHealthComponent()->GetMaxHealth(), 3.0f);
	EXPECT_FLOAT_EQ(Joined->GetHealthComponent()->GetHealth(), 3.0f);

	ASSERT_TRUE(FrameUntil([&] { return ClientDevice->Leaves > 0; })) << "the leaving sequence plays on the client";
	// Fetched only after the wait: the client's pawn was replaced by the restart, so an earlier
	// pointer would refer to the destroyed one.
	APlayerCharacter* Arrived = Cast<APlayerCharacter>(ClientWorld->GetFirstPlayerController()->GetPawn());
	ASSERT_NE(Arrived, nullptr);
	EXPECT_FALSE(Arrived->LocalLobbyDeviceSpawn.WillSpawn) << "its record is cleared";
	// Ten more frames give a repeated sequence the chance to show. The host's device stays at 0
	// because the arrival plays only on the machine of the player who arrived.
	Frame(10);
	EXPECT_EQ(ClientDevice->Leaves, 1) << "once";
	EXPECT_EQ(Device->Leaves, 0) << "not on the host";
}

TEST_F(FSocialLobbyDeviceTest, TheLobbyScreensCloseStepsBackThenEndsTheUseAndAConnectionUnderWayHoldsTheSessionWait)
{
	// The widget is created but never pushed to the screen manager, so Close has no stack to take
	// it from and must release the device itself.
	USocialTestLobbyScreen* Screen = CreateWidget<USocialTestLobbyScreen>(Cast<APlayerController>(HostController()), USocialTestLobbyScreen::StaticClass());
	ASSERT_NE(Screen, nullptr);
	EXPECT_EQ(Screen->GetScreenName(), FName(TEXT("LobbyDeviceScreen")));
	Frame(2);
	Device->OnInteract(HostController());
	ASSERT_EQ(Device->CurrentState, EDeviceState::Interacting);
	Screen->LobbyDevice = Device;
	// Choosing to host sets bInProgress, which gives Close two meanings: the first call only
	// cancels that step, the second ends the use of the device. Ending it this way leads straight
	// back to Active, without LeavingDevice, as nobody joined.
	Screen->HostPublicGame();
	EXPECT_TRUE(Screen->bInProgress);
	Screen->Close();
	EXPECT_FALSE(Screen->bInProgress) << "back to the choices";
	EXPECT_EQ(Device->CurrentState, EDeviceState::Interacting) << "the use goes on";
	Screen->Close();
	EXPECT_EQ(Device->CurrentState, EDeviceState::Active);
	EXPECT_EQ(Screen->LobbyDevice, nullptr) << "not on the stack: it lets go of the device";

	Screen->MultiplayerMatchmakingDone(false);
	EXPECT_FALSE(Screen->bWaitingForSession) << "a failed matchmaking starts no wait";
	Screen->MultiplayerMatchmakingDone(true);
	EXPECT_TRUE(Screen->bWaitingForSession);
	// The pair's client is connected to the host: a connection under way costs no waiting time.
	ASSERT_TRUE(HostSocial()->IsConnectedToClient());
	// The two steps add up to 89 s, well past the 60 s in SessionWaitTime. As the host already has
	// a client connected, neither step is charged: the value is still 60 and no timeout is
	// counted.
	Screen->DelayTick(59.0f);
	Screen->DelayTick(30.0f);
	EXPECT_EQ(Screen->Timeouts, 0);
	EXPECT_TRUE(Screen->bWaitingForSession);
	EXPECT_FLOAT_EQ(Screen->SessionWaitTime, 60.0f);
}

// The screen follows the player's device like the menus do: a key or button says which device,
// a pointer movement counts only beyond its dead zone and only once the tracking is armed.
TEST_F(FSocialLobbyDeviceTest, TheLobbyScreenRecordsTheInputDeviceOfKeysButtonsAndArmedMouseMoves)
{
	enum class EInput { Key, Button, Move };
	// The order of the rows matters, because bLastInputGamepad is carried from one to the next.
	// The first gamepad key sets it, so the two moves that must not count have something to
	// preserve; the second gamepad key sets it again so that the mouse button has something to
	// change.
	const struct
	{
		const TCHAR* What;
		EInput Input;
		const TCHAR* Key;
		float Move;
		bool bArmedBefore;
		bool bGamepadAfter;
		bool bArmedAfter;
	} Cases[] = {
		{TEXT("a gamepad key"), EInput::Key, TEXT("Gamepad_FaceButton_Bottom"), 0.0f, true, true, true},
		{TEXT("a move while unarmed only arms"), EInput::Move, TEXT(""), 5.0f, false, true, true},
		{TEXT("a move within the dead zone"), EInput::Move, TEXT(""), 0.00005f, true, true, true},
		{TEXT("an armed move"), EInput::Move, TEXT(""), 5.0f, true, false, true},
		{TEXT("a gamepad key again"), EInput::Key, TEXT("Gamepad_FaceButton_Bottom"), 0.0f, true, true, true},
		{TEXT("a mouse button"), EInput::Button, TEXT("LeftMouseButton"), 0.0f, true, false, true},
		{TEXT("a keyboard key"), EInput::Key, TEXT("SpaceBar"), 0.0f, true, false, true},
	};
	USocialLobbyDeviceScreenWidget* Screen = CreateWidget<USocialLobbyDeviceScreenWidget>(Cast<APlayerController>(HostController()), USocialLobbyDeviceScreenWidget::StaticClass());
	UCorvainSaveGame* Save = UCorvainSaveGame::Get(Screen);
	ASSERT_NE(Save, nullptr);
	for (const auto& Case : Cases)
	{
		// Unlike the gamepad flag, the armed flag is set afresh for each row. Only the row that
		// starts unarmed shows a change: its move of 5 units is used up by arming and does not
		// count as mouse input.
		Save->bIsMouseMovementHandlerEnabled = Case.bArmedBefore;
		FReply Reply = FReply::Unhandled();
		if (Case.Input == EInput::Key)
		{
			Screen->NativeOnKeyDown(FGeometry(), FKeyEvent(FKey(Case.Key)));
		}
		else
		{
			// The pointer goes from 0 to Move on the X axis, so Move is the whole distance: 5
			// units is a real movement, 0.00005 lies within the dead zone.
			const FPointerEvent Event(FVector2D(Case.Move, 0.0f), FVector2D(0.0f, 0.0f), FKey(Case.Key));
			Reply = Case.Input == EInput::Move ? Screen->NativeOnMouseMove(FGeometry(), Event) : Screen->NativeOnPreviewMouseButtonDown(FGeometry(), Event);
		}
		EXPECT_EQ(Save->bLastInputGamepad, Case.bGamepadAfter) << Case.What;
		EXPECT_EQ(Save->bIsMouseMovementHandlerEnabled, Case.bArmedAfter) << Case.What;
		// The screen only observes the input. A handled reply would swallow the event before the
		// buttons below could get it. Key rows keep the Unhandled default, so this concerns the
		// pointer handlers.
		EXPECT_FALSE(Reply.IsEventHandled()) << Case.What;
	}
}

namespace
{
// The lobby device's log lines while it lives.
class FLobbyDeviceLines : public FOutputDevice
{
public:
	// Registration lasts exactly as long as the object. The global log keeps a plain pointer, so
	// the destructor must take it out again before the memory goes, also when an assertion leaves
	// the test early.
	FLobbyDeviceLines() { GLog->AddOutputDevice(this); }
	virtual ~FLobbyDeviceLines() override { GLog->RemoveOutputDevice(this); }
	using FOutputDevice::Serialize;
	// The category is ignored and the line is recognised by its prefix alone, so a changed prefix
	// in the device's log text would leave Lines empty.
	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type, const FName&) override
	{
		if (FString(V).StartsWith(TEXT("LobbyDevice: ")))
		{
			Lines.Add(V);
		}
	}
	TArray<FString> Lines;
};
} // namespace

// Our content's device: in simulation a use plays entering then leaving, 1 s each, and is logged
// as one line once the device is at rest; outside simulation a use pushes the lobby screen, and an
// ended use plays nothing more.
TEST_F(FSocialLobbyDeviceTest, TheScriptedDevicePlaysAWholeUseInSimulationAndElsePushesItsScreen)
{
	// Created before the device so that no transition line is missed.
	FLobbyDeviceLines Log;
	AScriptedSocialLobbyDevice* Scripted = ServerWorld->SpawnActor<AScriptedSocialLobbyDevice>();
	ASSERT_NE(Scripted, nullptr);
	Scripted->MenuClass = USocialLobbyDeviceScreenWidget::StaticClass();
	SetSimulation(true);
	Frame(2);
	ASSERT_EQ(Scripted->CurrentState, EDeviceState::Active);
	// Broadcasting on the interactable, instead of calling the device's OnInteract, also checks
	// that the device has bound itself to it.
	Scripted->Interactable->OnInteract.Broadcast(HostController());
	// With 1 s for entering and 1 s for leaving, the checks fall at about 0.5 s, 1.5 s and 2.5 s:
	// in the middle of entering, in the middle of leaving, and at rest. Staying half a second away
	// from the changes keeps frame lengths from mattering.
	FrameFor(0.5f);
	EXPECT_EQ(Scripted->CurrentState, EDeviceState::Interacting);
	EXPECT_FALSE(Screens(ServerWorld)->HasScreenByClass(Scripted->MenuClass)) << "no screen in simulation";
	FrameFor(1.0f);
	EXPECT_EQ(Scripted->CurrentState, EDeviceState::LeavingDevice);
	FrameFor(1.0f);
	EXPECT_EQ(Scripted->CurrentState, EDeviceState::Active);
	EXPECT_TRUE(Log.Lines.Contains(TEXT("LobbyDevice: Active -> Interacting -> LeavingDevice -> Active")));

	SetSimulation(false);
	Scripted->Interactable->OnInteract.Broadcast(HostController());
	Frame(2);
	EXPECT_EQ(Scripted->CurrentState, EDeviceState::Interacting);
	EXPECT_TRUE(Screens(ServerWorld)->HasScreenByClass(Scripted->MenuClass));
	// A lost connection reaches the device through its bindings and ends the use.
	HostSocial()->OnDisconnected.Broadcast();
	// 2.5 s is longer than entering and leaving together, so a sequence started by mistake would
	// have run and been logged. The line expected below goes from Interacting straight back to
	// Active.
	FrameFor(2.5f);
	EXPECT_EQ(Scripted->CurrentState, EDeviceState::Active);
	EXPECT_TRUE(Log.Lines.Contains(TEXT("LobbyDevice: Active -> Interacting -> Active")));
}
