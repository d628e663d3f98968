// Rows of the hostile-client table for teleport pads: a client switches only pads within its
// player's reach, takes only its own player off a pad, chooses the joint destination only of a
// pad its player owns, and teleports only from an enabled pad it stands at to an enabled pad's
// spot or beside its partner.
#include "HostileClientTest.h"

#include "Game/LevelObjects/Teleport.h"
#include "Game/LevelObjects/TeleporterHandler.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"
#include "GameFramework/CharacterMovementComponent.h"

// Each row registers its call during static initialization. The relay's four calls are refused
// under PadRelayLog and the character's two under LogTemp, so a case must name the category that
// goes with the class it calls.
HOSTILE_CLIENT_ROW(AServerRelay, ServerEnableTeleport);
HOSTILE_CLIENT_ROW(AServerRelay, ServerDisableTeleport);
HOSTILE_CLIENT_ROW(AServerRelay, ServerTeleportNotInteracting);
HOSTILE_CLIENT_ROW(AServerRelay, ServerTeleportRegisterJointDestination);
HOSTILE_CLIENT_ROW(APlayerCharacter, ServerBeginTeleport);
HOSTILE_CLIENT_ROW(APlayerCharacter, ServerEndTeleport);

namespace
{
	const TCHAR* const PadRelayLog = TEXT("LogServerRelay");

	// Holds three pads in the host's world and the helpers that turn host state into text. A test
	// sends its calls through the client's copies of the pads, then reads the host's pads and
	// pawn, so a refusal is judged by what the host holds.
	class FHostileTeleportTest : public FHostileClientTest
	{
	protected:
		virtual void SetUp() override
		{
			FHostileClientTest::SetUp();
			// There is no floor: the players hover where they are, beside the pads.
			for (APlayerCharacter* Player : {ClientPawnOnServer(), Own(), HostPawn()})
			{
				// Both copies of the client's pawn need flying mode as well as the host's pawn: a
				// falling player would leave a pad's reach and change the position that
				// ClientPlayerOnHost reports.
				Player->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
				Player->GetCharacterMovement()->Velocity = FVector::ZeroVector;
			}
			const FVector Client = ClientPawnOnServer()->GetActorLocation();
			Near = SpawnPad(Client + FVector(100.f, 0.f, 0.f), true);
			Far = SpawnPad(Client + FVector(5000.f, 0.f, 0.f), false);
			FarEnabled = SpawnPad(Client + FVector(0.f, 5000.f, 0.f), true);
			// The pads are spawned on the host only. These steps give them time to replicate,
			// because OnClient must find a copy of each before a call can name it.
			Step(3);
			for (ATeleport* Pad : {Near, Far, FarEnabled})
			{
				ASSERT_NE(OnClient<ATeleport>(Pad), nullptr);
			}
		}

		ATeleport* SpawnPad(const FVector& Where, bool bEnabled)
		{
			FActorSpawnParameters Params;
			// A pad may overlap a player or another pad. With this setting a collision neither
			// moves it nor stops the spawn.
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			ATeleport* Pad = ServerWorld->SpawnActor<ATeleport>(Where, FRotator::ZeroRotator, Params);
			// Nobody walks onto these pads: each is enabled or not as the row needs.
			Pad->bEnableByProximity = false;
			if (bEnabled)
			{
				Pad->EnableTeleport();
			}
			return Pad;
		}

		AServerRelay* OwnRelay() const { return Cast<ACorvainPlayerController>(ClientPC())->ServerRelay; }
		APlayerCharacter* Own() const { return ClientPC()->GetPawn<APlayerCharacter>(); }
		// Needs a pad that has already replicated: the client's copy is used without a null check.
		UTeleporterHandler* HandlerOnClient(ATeleport* Pad) { return OnClient<ATeleport>(Pad)->GetTeleporterHandler(); }

		// Puts the three things a pad call could change into one string. Players are listed in
		// array order, so a reordering shows up too, and GetNameSafe lets a pad with no
		// destination be printed.
		FString PadState(const ATeleport* Pad) const
		{
			FString Players;
			for (const APlayerCharacter* Player : Pad->InteractingPlayers)
			{
				Players += GetNameSafe(Player) + TEXT(" ");
			}
			return FString::Printf(TEXT("enabled %d, players %s, destination %s"), Pad->bIsEnabled ? 1 : 0, *Players, *GetNameSafe(Pad->JointTeleportTargetTeleporter));
		}

		FString ClientPlayerOnHost() const
		{
			const APlayerCharacter* Player = ClientPawnOnServer();
			// Where it hovers, to the metre.
			const FVector Where = Player->GetActorLocation() / 100.f;
			// Rounding hides small drift during a flood but not a teleport: X = 1230 reads 12, and
			// after a jump of 5000 units it reads 62.
			return FString::Printf(TEXT("%d %d %d teleporting %d"), FMath::RoundToInt(Where.X), FMath::RoundToInt(Where.Y), FMath::RoundToInt(Where.Z), Player->bTeleporting ? 1 : 0);
		}

		// These point to the host's actors, which ServerWorld keeps alive. Near is 100 units from
		// the client's player and enabled, Far is 5000 units away and disabled, FarEnabled is 5000
		// units away on the other axis and enabled.
		ATeleport* Near = nullptr;
		ATeleport* Far = nullptr;
		ATeleport* FarEnabled = nullptr;
	};
}

// Each far pad starts in the state opposite to the one asked for, so a call wrongly accepted would
// flip the "enabled" digit in PadState.
TEST_F(FHostileTeleportTest, APadOutOfTheCallersReachIsNeitherEnabledNorDisabled)
{
	const FHostileCall Cases[] = {
		{TEXT("enabling a pad 5000 units away"), PadRelayLog, "out of the caller's reach", [&] { OwnRelay()->ServerEnableTeleport(OnClient<ATeleport>(Far)); },
			[&] { return PadState(Far); }},
		{TEXT("disabling a pad 5000 units away"), PadRelayLog, "out of the caller's reach", [&] { OwnRelay()->ServerDisableTeleport(OnClient<ATeleport>(FarEnabled)); },
			[&] { return PadState(FarEnabled); }},
	};
	ExpectEachRefused(Cases);

	// Within reach the host takes it.
	OnClient<ATeleport>(Near)->DisableTeleport();
	// Near starts enabled, so this change has to come from the client's call. It shows that the
	// refusals above are about distance and not about calls that never arrive.
	ASSERT_TRUE(StepUntil([&] { return !Near->bIsEnabled; })) << "the client's own player beside the pad switches it";
}

TEST_F(FHostileTeleportTest, APadCallNamingNoPadIsRefused)
{
	// All three pads are compared, since a call that names none could otherwise change one
	// unnoticed. The other arguments below are valid, which leaves the missing pad as the only
	// reason to refuse.
	const auto Pads = [&] { return PadState(Near) + PadState(Far) + PadState(FarEnabled); };
	const FHostileCall Cases[] = {
		{TEXT("enabling no pad"), PadRelayLog, "names no live pad", [&] { OwnRelay()->ServerEnableTeleport(nullptr); }, Pads},
		{TEXT("disabling no pad"), PadRelayLog, "names no live pad", [&] { OwnRelay()->ServerDisableTeleport(nullptr); }, Pads},
		{TEXT("leaving no pad"), PadRelayLog, "names no live pad", [&] { OwnRelay()->ServerTeleportNotInteracting(nullptr, Own()); }, Pads},
		{TEXT("choosing for no pad"), PadRelayLog, "names no live pad",
			[&] { OwnRelay()->ServerTeleportRegisterJointDestination(nullptr, OnClient<ATeleport>(FarEnabled)); }, Pads},
	};
	ExpectEachRefused(Cases);
}

TEST_F(FHostileTeleportTest, AClientCannotTakeTheHostsPlayerOffAPadOrChooseForItsJointTeleport)
{
	// The lists are written directly on the host because nobody walks onto the pads. The client's
	// player is second on Near, after the host's, and alone on Owned; the cases expect its choice
	// to be refused for Near and taken for Owned.
	Near->InteractingPlayers = {HostPawn(), ClientPawnOnServer()};
	ATeleport* Owned = SpawnPad(ClientPawnOnServer()->GetActorLocation() + FVector(0.f, 100.f, 0.f), true);
	Owned->InteractingPlayers = {ClientPawnOnServer()};
	Step(3);
	ASSERT_NE(OnClient<ATeleport>(Owned), nullptr);
	// No earlier call in this test draws this refusal, so it can be flooded without the quieting
	// call that ExpectEachRefused sends first.
	ExpectRefused({TEXT("taking the host's player off the pad"), PadRelayLog, "a client takes only its own player off a pad",
		[&] { OwnRelay()->ServerTeleportNotInteracting(OnClient<ATeleport>(Near), OnClient<APlayerCharacter>(HostPawn())); }, [&] { return PadState(Near); }});

	// Owned is itself enabled, so choosing it can fail only because source and destination are the
	// same pad. Far is a different pad and fails only because it is disabled.
	const FHostileCall Cases[] = {
		{TEXT("choosing for the host's joint teleport"), PadRelayLog, "does not own the pad's joint teleport",
			[&] { OwnRelay()->ServerTeleportRegisterJointDestination(OnClient<ATeleport>(Near), OnClient<ATeleport>(FarEnabled)); }, [&] { return PadState(Near); }},
		{TEXT("choosing a disabled pad"), PadRelayLog, "no other enabled pad",
			[&] { OwnRelay()->ServerTeleportRegisterJointDestination(OnClient<ATeleport>(Owned), OnClient<ATeleport>(Far)); }, [&] { return PadState(Owned); }},
		{TEXT("choosing the pad itself"), PadRelayLog, "no other enabled pad",
			[&] { OwnRelay()->ServerTeleportRegisterJointDestination(OnClient<ATeleport>(Owned), OnClient<ATeleport>(Owned)); }, [&] { return PadState(Owned); }},
	};
	ExpectEachRefused(Cases);

	OwnRelay()->ServerTeleportRegisterJointDestination(OnClient<ATeleport>(Owned), OnClient<ATeleport>(FarEnabled));
	ASSERT_TRUE(StepUntil([&] { return Owned->JointTeleportTargetTeleporter == FarEnabled; })) << "the owner chooses an enabled pad";
}

TEST_F(FHostileTeleportTest, ATeleportLeavesOnlyFromAnEnabledPadAtHandAndLandsOnlyOnAnEnabledPadOrBesideThePartner)
{
	// Taken once, before any call is sent, so each case names the same spot: 8000 units from the
	// client's player, on the side away from Near.
	const FVector FarFromBoth = ClientPawnOnServer()->GetActorLocation() + FVector(-8000.f, 0.f, 0.f);
	const auto State = [&] { return ClientPlayerOnHost(); };
	// Far is both disabled and out of reach, yet its case expects the "not enabled" line, so the
	// row relies on the host reporting that first. The free location case must run before
	// TetherTeleporter is set below, or it would no longer meet the missing tether.
	const FHostileCall Cases[] = {
		{TEXT("leaving from a pad 5000 units away"), TEXT("LogTemp"), "out of the caller's reach",
			[&] { Own()->ServerBeginTeleport(HandlerOnClient(FarEnabled), HandlerOnClient(Near), FVector::ZeroVector); }, State},
		{TEXT("leaving from a disabled pad"), TEXT("LogTemp"), "the pad it leaves from is not enabled",
			[&] { Own()->ServerBeginTeleport(HandlerOnClient(Far), HandlerOnClient(FarEnabled), FVector::ZeroVector); }, State},
		{TEXT("landing on a disabled pad"), TEXT("LogTemp"), "the destination is no enabled pad",
			[&] { Own()->ServerBeginTeleport(HandlerOnClient(Near), HandlerOnClient(Far), FVector::ZeroVector); }, State},
		{TEXT("a free location without a tether teleporter"), TEXT("LogTemp"), "a free location needs its tether teleporter",
			[&] { Own()->ServerBeginTeleport(HandlerOnClient(Near), nullptr, FarFromBoth); }, State},
		{TEXT("leaving from no pad"), TEXT("LogTemp"), "it leaves from no pad", [&] { Own()->ServerBeginTeleport(nullptr, HandlerOnClient(FarEnabled), FVector::ZeroVector); },
			State},
	};
	ExpectEachRefused(Cases);
	// With a tether teleporter set on the host's copy of the pawn, the same free location gets
	// past the previous refusal and is judged by its distance from the partner.
	ClientPawnOnServer()->TetherTeleporter = ServerWorld->SpawnActor<ATeleport>();
	const FHostileCall WithTether[] = {{TEXT("landing far from the partner"), TEXT("LogTemp"), "not beside its partner",
		[&] { Own()->ServerBeginTeleport(HandlerOnClient(Near), nullptr, FarFromBoth); }, State}};
	ExpectEachRefused(WithTether);

	// The same call with both pads valid must go through. The location argument is zero, but the
	// player is expected at FarEnabled's spot, within 100 units and ignoring height.
	Own()->ServerBeginTeleport(HandlerOnClient(Near), HandlerOnClient(FarEnabled), FVector::ZeroVector);
	ASSERT_TRUE(StepUntil([&] { return FVector::Dist2D(ClientPawnOnServer()->GetActorLocation(), FarEnabled->GetTeleportLocation()) < 100.f; }, 900))
		<< "from the pad at hand to an enabled pad's spot";
}

// The end of a departure moves the character on the host: without a departure running there,
// the client's call moves nothing.
TEST_F(FHostileTeleportTest, AnEndOfATeleportWithoutADepartureIsRefused)
{
	// The state covers the position and bTeleporting, so neither a move nor a started teleport
	// would pass unnoticed.
	ExpectRefused({TEXT("an end without a teleport"), TEXT("LogTemp"), "no departure runs", [&] { Own()->ServerEndTeleport(); }, [&] { return ClientPlayerOnHost(); }});
}
