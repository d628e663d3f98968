/*
 * Checks what the host and the client each see of the two characters: ownership, replicated state,
 * server calls, camera, triggers, landing, guns and initial setup. A test usually changes one
 * machine's character, steps the pair until the other has heard of it, and compares the two. Event
 * recorders watch a character where the number of broadcasts matters. Waiting for a change uses
 * StepUntil; showing that nothing more arrives takes a fixed number of extra steps.
 */
#include "ActorControllerComponent.h"
#include "CorvainSaveGame.h"
#include "Engine/NetConnection.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/PlayerInput.h"
#include "Net/NetPairTest.h"
#include "PlayerCoopTest.h"
#include "PlayerTestTypes.h"
#include "UI/Map/MinimapObject.h"

namespace
{
	// One view of a character, with the answers its ownership queries must give on that machine.
	// IsHost has no column because it is expected to be the opposite of bClient.
	struct FOwnershipRow
	{
		const TCHAR* Where;
		APlayerTestCharacter* Character;
		bool bClient;
		bool bLocalClient;
		bool bLocalHost;
		bool bRemoteClient;
		bool bRemoteHost;
	};
}

// The same two characters are asked on both machines, so the local and remote answers must swap
// while client and host stay the same. The client's character, for example, is a remote client on
// the host and a local client on its own machine.
TEST_F(FPlayerCoopTest, BothMachinesAgreeWhoseCharacterIsTheHostsAndWhichIsDrivenHere)
{
	const FOwnershipRow Rows[] = {
		{TEXT("host's own on the host"), HostOnServer(), false, false, true, false, false},
		{TEXT("client's on the host"), ClientOnServer(), true, false, false, true, false},
		{TEXT("client's own on the client"), ClientOnClient(), true, true, false, false, false},
		{TEXT("host's on the client"), HostOnClient(), false, false, false, false, true},
	};
	for (const FOwnershipRow& Row : Rows)
	{
		EXPECT_EQ(Row.Character->IsClient(), Row.bClient) << Row.Where;
		EXPECT_EQ(Row.Character->IsHost(), !Row.bClient) << Row.Where;
		EXPECT_EQ(Row.Character->IsLocalClient(), Row.bLocalClient) << Row.Where;
		EXPECT_EQ(Row.Character->IsLocalHost(), Row.bLocalHost) << Row.Where;
		EXPECT_EQ(Row.Character->IsRemoteClient(), Row.bRemoteClient) << Row.Where;
		EXPECT_EQ(Row.Character->IsRemoteHost(), Row.bRemoteHost) << Row.Where;
		// Control history and minimap icon both follow from this one value: a character driven on
		// this machine shows as Player, the other as RemotePlayer.
		const bool bDrivenHere = Row.bLocalClient || Row.bLocalHost;
		EXPECT_EQ(Row.Character->HasBeenLocallyControlled(), bDrivenHere) << Row.Where;
		EXPECT_EQ(Row.Character->MinimapObject->ObjectType, bDrivenHere ? EMinimapObjectType::Player : EMinimapObjectType::RemotePlayer) << Row.Where;
	}
}

TEST_F(FPlayerCoopTest, TheOwnerNeverReceivesItsOwnSkipOwnerStateButItsPartnerDoes)
{
	// The host's own character computes its movement input from its stick each frame; without input it keeps what is set here.
	HostOnServer()->DisableInput(nullptr);
	// Both characters get the same values on the server, so any difference found on the client
	// comes from who owns the character and not from what was set.
	for (APlayerTestCharacter* Character : {HostOnServer(), ClientOnServer()})
	{
		Character->MovementInputWorldSpace = FVector(0.5f, 0.f, 0.f);
		Character->GroundMovementType = EGroundMovementType::Jogging;
		Character->TargetGroundMovementType = EGroundMovementType::Jogging;
		Character->AimingTraceHitLocation = FVector(1.f, 2.f, 3.f);
		Character->RemoteCameraLocation = FVector(7.f, 8.f, 9.f);
		Character->bWantsToFire = true;
	}
	// There is no single condition to wait for, since part of the test is that some values do not
	// arrive. The fixed steps give them time to show up.
	Step(6);
	APlayerTestCharacter* Partner = HostOnClient();
	EXPECT_EQ(Partner->MovementInputWorldSpace, FVector(0.5f, 0.f, 0.f));
	EXPECT_EQ(Partner->GroundMovementType, EGroundMovementType::Jogging);
	// The host traces its aim every frame; its partner sees the host's trace, not what was set.
	EXPECT_EQ(Partner->AimingTraceHitLocation, HostOnServer()->AimingTraceHitLocation);
	// Without this, the comparison above would also pass if neither machine had traced anything
	// and both held zero.
	EXPECT_NE(Partner->AimingTraceHitLocation, FVector::ZeroVector);
	EXPECT_TRUE(Partner->bWantsToFire);
	APlayerTestCharacter* Own = ClientOnClient();
	// The server holds 0.5 and Jogging for this character, so zero and Idle here show that the
	// owner kept its own state.
	EXPECT_EQ(Own->MovementInputWorldSpace, FVector::ZeroVector);
	EXPECT_EQ(Own->GroundMovementType, EGroundMovementType::Idle);
	EXPECT_NE(Own->AimingTraceHitLocation, FVector(1.f, 2.f, 3.f)) << "the client traces its own aim";
	EXPECT_EQ(Own->RemoteCameraLocation, FVector::ZeroVector) << "a client's own camera is never written or received";
	EXPECT_FALSE(Own->bWantsToFire);
	// The host places the character in the test world's single room itself.
	EXPECT_EQ(ClientOnServer()->ServerRoomIndex, 0);
	EXPECT_EQ(Own->ServerRoomIndex, 0) << "state without a condition reaches the owner too";
}

// A player controller is replicated only to the client it belongs to, so the host's character
// arrives without one. It must still be usable there: it allows movement input and is the HUD's
// remote target.
TEST_F(FPlayerCoopTest, ThePartnersCharacterOnTheClientHasNoControllerAndRegistersWithTheHUD)
{
	APlayerTestCharacter* Partner = HostOnClient();
	EXPECT_EQ(Partner->CachedController, nullptr);
	EXPECT_FALSE(Partner->IsFullyPossessed());
	EXPECT_TRUE(ClientOnClient()->IsFullyPossessed()) << "the client's controller plays on its own machine too";
	const ACorvainPlayerController* LocalController = Cast<ACorvainPlayerController>(ClientPC());
	EXPECT_EQ(LocalController->GetHUDInfo()->RemoteTarget, Partner);
	EXPECT_TRUE(Partner->IsMovementInputAllowed()) << "the host's character moves on the client without a controller there";
}

TEST_F(FPlayerCoopTest, ADeadPlayersMinimapIconSurvivesPossessionChanges)
{
	// The server's view of the client's character is used because only the server can take a pawn
	// from a controller and give it back.
	APlayerTestCharacter* Character = ClientOnServer();
	// The icon is set by hand, without a death. Possessing again must not put back the
	// RemotePlayer icon this character normally has on the host.
	Character->MinimapObject->ObjectType = EMinimapObjectType::DeadPlayer;
	ServerSidePC()->UnPossess();
	ServerSidePC()->Possess(Character);
	EXPECT_EQ(Character->MinimapObject->ObjectType, EMinimapObjectType::DeadPlayer);
}

TEST_F(FPlayerCoopTest, AfterUnpossessionTheConnectionResolvesThroughTheLastController)
{
	APlayerTestCharacter* Character = ClientOnServer();
	// Checked before the controller is taken away, so that the same answer afterwards means the
	// connection was kept and not found for the first time.
	ASSERT_EQ(Character->GetNetConnection(), ServerSide());
	ServerSidePC()->UnPossess();
	EXPECT_EQ(Character->GetController(), nullptr);
	EXPECT_EQ(Character->CachedController, nullptr);
	// Both GetController and CachedController are null by now, so the connection has to come from
	// what the character remembers of its last controller.
	EXPECT_EQ(Character->GetNetConnection(), ServerSide());
	EXPECT_EQ(Character->GetNetOwningPlayer(), ServerSidePC()->GetNetOwningPlayer());
}

TEST_F(FPlayerCoopTest, TheHostsGroundMovementMulticastRunsOnTheHostAndAClientsCommitBroadcastsOnce)
{
	// One recorder is made in each world, so the host's broadcasts and the client's are counted
	// apart.
	UPlayerEventRecorder* OnHost = NewObject<UPlayerEventRecorder>(ServerWorld);
	OnHost->Watch(HostOnServer());
	// The host's own character commits its wanted type before each step: it wants this one.
	HostOnServer()->TargetGroundMovementType = EGroundMovementType::Running;
	HostOnServer()->MulticastSetGroundMovementType(EGroundMovementType::Running);
	// Read without a step in between: a multicast called on the server also runs there at once.
	// The whole array is compared, so a second broadcast would fail as well.
	EXPECT_EQ(OnHost->GroundChanges, TArray<EGroundMovementType>({EGroundMovementType::Running}));
	ASSERT_TRUE(StepUntil([&] { return HostOnClient()->GroundMovementType == EGroundMovementType::Running; }));

	APlayerTestCharacter* Own = ClientOnClient();
	UPlayerEventRecorder* OnClient = NewObject<UPlayerEventRecorder>(ClientWorld);
	OnClient->Watch(Own);
	// Without input the stick keeps the wanted type set here.
	Own->DisableInput(nullptr);
	Own->TargetGroundMovementType = EGroundMovementType::Walking;
	// The client applies the type locally first and then tells the server. The change coming back
	// from the server must not be announced a second time.
	Own->ApplyGroundMovementType(EGroundMovementType::Walking);
	Own->ServerSetGroundMovementType(EGroundMovementType::Walking);
	ASSERT_TRUE(StepUntil([&] { return ClientOnServer()->GroundMovementType == EGroundMovementType::Walking; }));
	// The server already has the type here. These steps leave time for an echo to reach the client
	// before its broadcasts are counted.
	Step(4);
	EXPECT_EQ(OnClient->GroundChanges, TArray<EGroundMovementType>({EGroundMovementType::Walking}));
}

// Five calls that must have no effect are sent before one that must. Once the last purchase is
// recorded, the amounts 10, -1 and 20 must be absent and only 30 present.
TEST_F(FPlayerCoopTest, TheServerDropsBadValuesAndCallsOnCharactersTheCallerDoesNotOwn)
{
	UPlayerEventRecorder* OnHost = NewObject<UPlayerEventRecorder>(ServerWorld);
	// One recorder watches both characters, so a ground change let through on either of them would
	// land in the same array.
	OnHost->Watch(ClientOnServer());
	OnHost->Watch(HostOnServer());
	APlayerTestCharacter* Own = ClientOnClient();
	// The cast puts a number into the call that the server has to turn down as a movement type.
	// Own belongs to the caller, so ownership is not the reason for dropping it.
	Own->ServerSetGroundMovementType(static_cast<EGroundMovementType>(7));
	// The first purchase has no item class and the second a negative amount. Each is wrong in one
	// respect only, so each check is tested by itself.
	Own->NotifyServerItemBought(nullptr, nullptr, 10);
	Own->NotifyServerItemBought(nullptr, APlayerTestCharacter::StaticClass(), -1);
	// These values are good, but the client calls them on the host's character. A server call from
	// a client that does not own the actor is not carried out.
	HostOnClient()->NotifyServerItemBought(nullptr, APlayerTestCharacter::StaticClass(), 20);
	HostOnClient()->ServerSetGroundMovementType(EGroundMovementType::Running);
	Own->NotifyServerItemBought(nullptr, APlayerTestCharacter::StaticClass(), 30);
	ASSERT_TRUE(StepUntil([&] { return OnHost->Purchases.Num() > 0; }));
	// Extra steps after the first recorded purchase, so that a late one would still be counted.
	Step(4);
	EXPECT_EQ(OnHost->Purchases, TArray<int32>({30})) << "only the owner's sound purchase";
	EXPECT_TRUE(OnHost->GroundChanges.IsEmpty());
	EXPECT_TRUE(IsJoined()) << "a dropped value does not cost the client its connection";
}

TEST_F(FPlayerCoopTest, TheHostCopiesItsCameraForThePartnerEveryFrame)
{
	APlayerTestCharacter* Host = HostOnServer();
	// Turning the view by 45 degrees moves the camera away from its starting rotation, so the
	// copied rotation cannot match merely by being unset.
	HostPC()->SetControlRotation(FRotator(0.f, 45.f, 0.f));
	Step(2);
	FVector Location;
	FRotator Rotation;
	Host->GetCameraTransform(Location, Rotation);
	EXPECT_EQ(Host->RemoteCameraRotation, Rotation);
	EXPECT_EQ(Host->RemoteCameraLocation, Location);
	// Location was read once above, so this waits for that exact value and relies on the host's
	// camera standing still meanwhile.
	ASSERT_TRUE(StepUntil([&] { return HostOnClient()->RemoteCameraLocation == Location; }));
	FVector PartnerLocation;
	FRotator PartnerRotation;
	// The same call that gives the host its live camera must give the copied one when asked of the
	// partner's character.
	HostOnClient()->GetCameraTransform(PartnerLocation, PartnerRotation);
	EXPECT_EQ(PartnerLocation, Location) << "the partner sees the host's camera";
}


// The client works out the trigger state from its own settings and sends only the index. The host
// must store and broadcast that index although it has no settings to look it up in.
TEST_F(FPlayerCoopTest, AClientsTriggerStateReachesTheHostAndIsBroadcastThere)
{
	UPlayerEventRecorder* OnHost = NewObject<UPlayerEventRecorder>();
	OnHost->Watch(ClientOnServer());
	FInputTriggerSettings Settings;
	// A light pull enters at 0.1 and leaves at 0.05, a deep one enters at 0.8 and leaves at 0.7.
	// The order in States gives them the indices 0 and 1.
	FInputTriggerState Light;
	Light.EnterThreshold = 0.1f;
	Light.ExitThreshold = 0.05f;
	FInputTriggerState Deep;
	Deep.EnterThreshold = 0.8f;
	Deep.ExitThreshold = 0.7f;
	Deep.StateFlags = static_cast<uint8>(EInputTriggerStateFlags::Fire);
	Settings.States = {Light, Deep};
	// Set on the client's copy alone; the host's copy keeps its empty list, which the end of the
	// test depends on.
	ClientOnClient()->SetTriggerSettings(ETriggerButton::Right, Settings);
	// The trigger is read from the client's stick each frame, as a player's would be.
	UPlayerInput* Input = ClientPC()->PlayerInput;
	ASSERT_NE(Input, nullptr);
	const FKey RightTrigger(TEXT("Gamepad_RightTriggerAxis"));
	Input->AxisMappings.Add(FInputAxisKeyMapping(TEXT("FireTrigger"), RightTrigger));
	// 0.9 is past both thresholds, 0.1 and 0.8, so the deeper state with index 1 is expected.
	Input->InputAxis(RightTrigger, 0.9f, 1.f / 60.f, 1, true);
	ASSERT_TRUE(StepUntil([&] { return !OnHost->FireTriggerStates.IsEmpty(); }));
	// Exactly one entry: the pull goes straight to index 1, with no broadcast of index 0 on the
	// way.
	EXPECT_EQ(OnHost->FireTriggerStates, TArray<int32>({1}));
	EXPECT_EQ(ClientOnServer()->FireTriggerStateIndex, 1);
	// The host's own settings stay: the state came as an index.
	EXPECT_TRUE(ClientOnServer()->GetTriggerDataRight().Settings.States.IsEmpty());
	// Index 1 points at nothing in the host's empty list, so the lookup must give null and not
	// read past its end.
	EXPECT_EQ(ClientOnServer()->GetFireTriggerState(), nullptr);
}

TEST_F(FPlayerCoopTest, AClientsHardLandingLowersItsGunOnTheHostToo)
{
	APlayerTestCharacter* Own = ClientOnClient();
	APlayerTestCharacter* OnHost = ClientOnServer();
	// Both copies are raised by hand, so the host's gun can only come down later through what the
	// client tells it.
	Own->AimState = EAimState::Aiming;
	OnHost->AimState = EAimState::Aiming;
	// The fall speed at the moment of landing decides. 1000 downwards must count as soft and 4500,
	// used below, as hard.
	Own->GetCharacterMovement()->Velocity = FVector(0.f, 0.f, -1000.f);
	Own->Landed(FHitResult());
	// Gives a wrongly sent lowering time to reach the host before its state is checked.
	Step(4);
	EXPECT_EQ(Own->AimState, EAimState::Aiming) << "a soft landing keeps the gun up";
	EXPECT_EQ(OnHost->AimState, EAimState::Aiming);

	Own->GetCharacterMovement()->Velocity = FVector(0.f, 0.f, -4500.f);
	Own->Landed(FHitResult());
	// The client lowers its own gun within the call, so no step is needed here; the host's copy
	// follows only after the network has carried it.
	EXPECT_EQ(Own->AimState, EAimState::NONE);
	EXPECT_TRUE(StepUntil([&] { return OnHost->AimState == EAimState::NONE; }));
}

// The host fills the client's slot; the client sees the gun in it, and its trigger fires the
// gun on both machines while the host learns the wish and the raise.
TEST_F(FPlayerCoopTest, AGunTheHostGivesTheClientFiresOnBothMachinesFromTheClientsTrigger)
{
	APlayerTestCharacter* OnHost = ClientOnServer();
	APlayerTestCharacter* Own = ClientOnClient();
	// Called on the server's copy only. The client's gun has to come by replication, which is why
	// its slot is waited for.
	OnHost->CollectWeaponClass(APlayerTestGun::StaticClass(), true);
	APlayerTestGun* HostGun = Cast<APlayerTestGun>(OnHost->CurrentGun);
	ASSERT_NE(HostGun, nullptr);
	ASSERT_TRUE(StepUntil([&] { return Own->CurrentGun != nullptr; }));
	APlayerTestGun* ClientGun = Cast<APlayerTestGun>(Own->CurrentGun);
	ASSERT_NE(ClientGun, nullptr);
	EXPECT_EQ(ClientGun->GetOwner(), Own);
	EXPECT_EQ(ClientGun->GetAttachParentActor(), Own) << "attached on the client too: its shots leave from the character";

	// Only the client's copy is told. The host's gun, wish and aim state must follow from that one
	// call.
	Own->SetWantsToFire(true);
	ASSERT_TRUE(StepUntil([&] { return ClientGun->Count(TEXT("Start")) == 1; }));
	ASSERT_TRUE(StepUntil([&] { return HostGun->Count(TEXT("Start")) == 1; }));
	EXPECT_TRUE(OnHost->GetWantsToFire());
	EXPECT_NE(OnHost->AimState, EAimState::NONE);
	EXPECT_TRUE(StepUntil([&] { return OnHost->IsFiring(); })) << "the host's copy follows its gun";

	Own->SetWantsToFire(false);
	ASSERT_TRUE(StepUntil([&] { return HostGun->Count(TEXT("Stop")) == 1; }));
	EXPECT_FALSE(OnHost->GetWantsToFire());
	// Still one start after the whole round: the host's firing did not start the client's gun
	// again.
	EXPECT_EQ(ClientGun->Count(TEXT("Start")), 1);
}

// The host lets the client's super weapon expire: on the client the main gun is selected and shown again.
TEST_F(FPlayerCoopTest, AnExpiredSuperWeaponGivesTheClientItsMainGunBack)
{
	APlayerTestCharacter* OnHost = ClientOnServer();
	APlayerTestCharacter* Own = ClientOnClient();
	// The main gun is collected first so that there is something to return to when the super
	// weapon goes.
	OnHost->CollectWeaponClass(APlayerTestGun::StaticClass(), true);
	OnHost->CollectWeaponClass(APlayerTestSuperGun::StaticClass(), true);
	APlayerWeapon* HostSuper = OnHost->CurrentSuperWeapon;
	ASSERT_NE(HostSuper, nullptr);
	ASSERT_TRUE(StepUntil([&] { return Own->CurrentGun != nullptr && Own->CurrentSuperWeapon != nullptr; }));
	// Remembered before the expiry, so the test can tell that this very gun is selected again and
	// not a replacement.
	APlayerGun* ClientMain = Own->CurrentGun;
	EXPECT_EQ(Own->GetSelectedGun(), Own->CurrentSuperWeapon);
	EXPECT_TRUE(ClientMain->ActorControllerComponent->IsHiddenByTags());

	OnHost->ExpireSuperWeapon(HostSuper, 5.f);
	ASSERT_TRUE(StepUntil([&] { return Own->CurrentSuperWeapon == nullptr; }));
	EXPECT_EQ(Own->GetSelectedGun(), ClientMain);
	EXPECT_FALSE(ClientMain->ActorControllerComponent->IsHiddenByTags());
}

// Each machine sets up the character its player drives and tells the other, which dresses its
// copy of it and gives that copy a camera blocker; nobody's own character gets one.
TEST_F(FPlayerCoopTest, EachPlayersSetupReachesThePartnerWhichBlocksItsCameraWithTheCopy)
{
	ASSERT_TRUE(StepUntil([&] { return ClientOnServer()->InitialSetupData.bInitialSetupReady && HostOnClient()->InitialSetupData.bInitialSetupReady; }));
	Step(2);
	// The suit is read from the client's save game and compared with the host's copy, so the value
	// must have crossed from the client's machine.
	const ESuitType ClientSuit = UCorvainSaveGame::Get(ClientWorld)->PlayerSuitType;
	EXPECT_EQ(ClientOnServer()->InitialSetupData.SelectedSuitType, ClientSuit);
	EXPECT_NE(ClientOnServer()->RemotePlayerCameraBlocker, nullptr);
	EXPECT_NE(HostOnClient()->RemotePlayerCameraBlocker, nullptr);
	EXPECT_EQ(HostOnServer()->RemotePlayerCameraBlocker, nullptr);
	EXPECT_EQ(ClientOnClient()->RemotePlayerCameraBlocker, nullptr);
}
