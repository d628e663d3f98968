// Teleport pads in co-op: the joint teleport of both players (the owner's menu and ping, the
// partner's notice, the owner's wait, both landing on spots of their own) and its cancelling.
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/PlayerWideTweakables.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenStreamingFocus.h"
#include "Game/Pickups/TeleporterHandler.h"
#include "Game/Player/DownedState.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "PickupNetPairTest.h"
#include "TeleportTestTypes.h"
#include "CorvainMultiplayerStatics.h"
#include "GameFramework/PlayerState.h"
#include "UI/CorvainHUD.h"
#include "ZRNScreenManager.h"

namespace
{
	// Host and client run as two worlds here. ClientPawn() is the host's copy of the client's
	// character and OwnOnClient() the client's own copy, so a check on the second often has to
	// wait for replication.
	class FTeleportCoopTest : public FPickupNetPairTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupNetPairTest::SetUp();
			// Named players make a co-op game.
			HostPC()->PlayerState->SetPlayerName(TEXT("Hostess"));
			ServerSidePC()->PlayerState->SetPlayerName(TEXT("Guest"));
			// Gameplay texts name the characters: they carry the names the players were given at spawn.
			HostPawn()->DisplayName = FText::FromString(TEXT("Hostess"));
			ClientPawn()->DisplayName = FText::FromString(TEXT("Guest"));
			ASSERT_TRUE(StepUntil([&] { return UCorvainMultiplayerStatics::IsMultiplayer(ClientWorld) && UCorvainMultiplayerStatics::IsMultiplayer(ServerWorld); }));
			// The players stay where they hover, at the pad, whatever mode their moves report.
			for (APlayerCharacter* Pawn : {HostPawn(), ClientPawn(), OwnOnClient()})
			{
				// The client simulates its own copy of its character, so that copy needs the same
				// settings as the two on the host, or it would fall away from the pad.
				Pawn->GetCharacterMovement()->GravityScale = 0.f;
				Pawn->GetCharacterMovement()->Velocity = FVector::ZeroVector;
			}
			// The pad the client's player stands at, and one far from both players.
			Here = SpawnPad(ClientPawn()->GetActorLocation() + FVector(100.f, 0.f, 0.f));
			// At 4000 units nobody starts within the 100 units that the tests below accept as
			// having arrived.
			There = SpawnPad(ClientPawn()->GetActorLocation() + FVector(0.f, 4000.f, 0.f));
			HereOnClient = ReplicateToClient<ATeleportTestPad>(Here);
			ThereOnClient = ReplicateToClient<ATeleportTestPad>(There);
			ASSERT_NE(HereOnClient, nullptr);
			ASSERT_NE(ThereOnClient, nullptr);
			// The pads were enabled on the host; the client's copies learn of it later, and its
			// prompts and menu depend on that state.
			ASSERT_TRUE(StepUntil([&] { return HereOnClient->bIsEnabled && ThereOnClient->bIsEnabled; }));
			// HostNotices() needs a HUD to count on and gives -1 without one.
			if (HostPC()->GetHUD<ACorvainHUD>() == nullptr)
			{
				HostPC()->ClientSetHUD(ACorvainHUD::StaticClass());
			}
		}

		// Spawns on the server and enables by call, because this pad class turns enabling by
		// proximity off.
		ATeleportTestPad* SpawnPad(const FVector& Where)
		{
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			ATeleportTestPad* Pad = ServerWorld->SpawnActor<ATeleportTestPad>(Where, FRotator::ZeroRotator, Params);
			Pad->EnableTeleport();
			return Pad;
		}

		APlayerCharacter* OwnOnClient() const { return ClientPC()->GetPawn<APlayerCharacter>(); }

		// What the interaction manager hands the host for the client's press, then the host's.
		void ClientUsesHere() { Here->HandleInteract(ServerSidePC()); }
		void HostUsesHere() { Here->HandleInteract(HostPC()); }

		// Counts the notice on display together with those still queued: one showing and none
		// waiting gives 1. The -1 for a missing HUD keeps that case apart from a HUD with no
		// notices.
		int32 HostNotices() const
		{
			const ACorvainHUD* HUD = HostPC()->GetHUD<ACorvainHUD>();
			return HUD != nullptr ? HUD->CommunicationQueue.Num() + (HUD->ActiveCommunication != nullptr ? 1 : 0) : -1;
		}

		// Null both when no screen is open and when the topmost one is not a teleport menu.
		UTeleportMenu* ClientMenu() const { return Cast<UTeleportMenu>(UZRNScreenManager::TryGetInstance(ClientWorld)->GetTopmostScreen().Get()); }

		ATeleportTestPad* Here = nullptr;
		ATeleportTestPad* There = nullptr;
		// The client's copies of the two pads. Whatever runs in the client's world has to be given
		// these, and is compared with these, not with Here and There.
		ATeleportTestPad* HereOnClient = nullptr;
		ATeleportTestPad* ThereOnClient = nullptr;
	};
}

// The client uses the pad first and so becomes the owner; it picks the target in its own world,
// and the host's later use of the same pad sends both off.
TEST_F(FTeleportCoopTest, BothPlayersJoinTheJointTeleportAndLandOnSpotsOfTheirOwn)
{
	ClientUsesHere();
	EXPECT_EQ(Here->InteractingPlayers, TArray<APlayerCharacter*>{ClientPawn()}) << "the client owns the joint teleport";
	EXPECT_TRUE(Here->JointTeleportPingId.IsValid()) << "the owner's ping id";
	ASSERT_TRUE(StepUntil([&] { return HereOnClient->Pingable->IsPinged; })) << "the owner's ping on the pad reaches its machine";
	EXPECT_EQ(HereOnClient->Pingable->PingRequestGuid, Here->JointTeleportPingId);
	EXPECT_TRUE(Here->Pingable->IsPinged) << "and the partner's";
	ASSERT_TRUE(StepUntil([&] { return ClientMenu() != nullptr; })) << "the owner's menu opens on its machine";
	EXPECT_EQ(ClientMenu()->GetActivatedTeleport(), HereOnClient);
	EXPECT_EQ(UZRNScreenManager::TryGetInstance(ServerWorld)->GetTopmostScreen().Get(), nullptr) << "no menu for the partner";
	EXPECT_EQ(HostNotices(), 1) << "the partner is told";

	// The client works out its prompt from its own copy of the pad, so the list of players has to
	// arrive there before the prompt is read.
	ASSERT_TRUE(StepUntil([&] { return HereOnClient->InteractingPlayers.Num() == 1; }));
	const FInteractionArgs Waiting = IInteractable::Execute_GetInteractArgs(HereOnClient->Interactable, ClientPC());
	EXPECT_EQ(Waiting.Mode, EInteractionMode::Blocked);
	ASSERT_EQ(Waiting.BlockedInfos.Num(), 1);
	EXPECT_EQ(Waiting.BlockedInfos[0].ToString(), TEXT("Waiting for Hostess"));

	// The choice is made on the client with the client's copies; the host must end up with its own
	// There as the target.
	ClientMenu()->GetActivatedTeleport()->TeleportPlayer(ThereOnClient, OwnOnClient());
	ASSERT_TRUE(StepUntil([&] { return Here->JointTeleportTargetTeleporter == There; })) << "the owner's choice reaches the host";
	EXPECT_FALSE(ClientPawn()->bTeleporting) << "nobody leaves before the partner joins";

	HostUsesHere();
	// This is the pad's own location, not a spot. The handler's spots lie 50, about 71 and about
	// 87 units from it, so a limit of 100 accepts a player on any of them.
	const FVector Arrival = There->GetTeleportLocation();
	ASSERT_TRUE(StepUntil([&] {
		// Position alone would be satisfied as soon as the players are moved; the flags make the
		// wait last until the arrival has ended too.
		return !HostPawn()->bTeleporting && !ClientPawn()->bTeleporting && FVector::Dist2D(HostPawn()->GetActorLocation(), Arrival) < 100.f &&
			FVector::Dist2D(ClientPawn()->GetActorLocation(), Arrival) < 100.f;
	}, 900)) << "both players arrive, after the departure and the arrival";
	EXPECT_GT(FVector::Dist2D(HostPawn()->GetActorLocation(), ClientPawn()->GetActorLocation()), 10.f) << "each on a spot of its own";
	ASSERT_TRUE(StepUntil([&] { return FVector::Dist2D(OwnOnClient()->GetActorLocation(), Arrival) < 100.f; })) << "the client sees itself there";
}

TEST_F(FTeleportCoopTest, ThePartnerLeavingOnlyRemovesItButTheOwnerCollapsingEndsTheJointTeleport)
{
	ClientUsesHere();
	ASSERT_TRUE(StepUntil([&] { return HereOnClient->Pingable->IsPinged; }));
	// Sets the target straight on the host, without the menu; with the owner alone on the pad this
	// must not start a teleport.
	Here->RegisterJointDestination(There);
	EXPECT_FALSE(ClientPawn()->bTeleporting);
	// The partner is put on the list by hand, since a real use by it would complete the joint
	// teleport now that a target is set.
	Here->InteractingPlayers.Add(HostPawn());
	Here->RemoveInteractingPlayer(HostPawn());
	EXPECT_EQ(Here->InteractingPlayers, TArray<APlayerCharacter*>{ClientPawn()});
	EXPECT_EQ(Here->JointTeleportTargetTeleporter, There) << "the owner's choice stands";

	// The owner going down clears the players, the target and the ping id on the host at once; the
	// client's list and the ping markers follow later.
	ClientPawn()->SetDownedState(EDownedState::Collapsing);
	EXPECT_TRUE(Here->InteractingPlayers.IsEmpty());
	EXPECT_EQ(Here->JointTeleportTargetTeleporter, nullptr);
	EXPECT_FALSE(Here->JointTeleportPingId.IsValid());
	ASSERT_TRUE(StepUntil([&] { return HereOnClient->InteractingPlayers.IsEmpty(); }));
	EXPECT_TRUE(StepUntil([&] { return !HereOnClient->Pingable->IsPinged && !Here->Pingable->IsPinged; })) << "the owner's ping goes with it";
	// Had the old target survived, this use could send the host to There. The 40 steps give such a
	// teleport time to show.
	HostUsesHere();
	Step(40);
	EXPECT_FALSE(FVector::Dist2D(HostPawn()->GetActorLocation(), There->GetTeleportLocation()) < 100.f) << "a new use starts a new joint teleport";
}

// The client's departure ends on its machine, but the host moves it only once the host's own copy
// of the teleport saw the destination's rooms shown too.
TEST_F(FTeleportCoopTest, AClientsTeleportMovesOnlyOnceTheHostShowsTheDestinationsRoomsToo)
{
	UBiomeManager::Get(ServerWorld)->m_biomeLevelGen = ServerWorld->SpawnActor<ALevelGenBaseActor>();
	const FVector Start = ClientPawn()->GetActorLocation();
	// Sent from the client's own character with the client's handlers. The zero vector is the free
	// location, which is not needed when a destination handler is given.
	OwnOnClient()->ServerBeginTeleport(HereOnClient->GetTeleporterHandler(), ThereOnClient->GetTeleporterHandler(), FVector::ZeroVector);
	ASSERT_TRUE(StepUntil([&] { return ClientPawn()->bTeleporting; }));
	ASSERT_TRUE(ClientPawn()->TeleportStreamFocus->IsAddedToStreamer()) << "the host streams the destination for its copy";
	AdvanceTime(PlayerWideTweakables::TeleportDepartTime.Get() + 2.f);
	EXPECT_TRUE(OwnOnClient()->bTeleporting) << "the client waits for the host's move";
	EXPECT_LT(FVector::Dist2D(ClientPawn()->GetActorLocation(), Start), 1.f) << "the host has not shown the rooms: no move";

	// Taking the focus off the streamer by hand ends the host's wait, as the rooms being shown
	// would, and the delayed move follows.
	ClientPawn()->TeleportStreamFocus->RemoveFromStreamer();
	EXPECT_TRUE(StepUntil([&] { return FVector::Dist2D(ClientPawn()->GetActorLocation(), There->GetTeleportLocation()) < 100.f; }, 60));
}
