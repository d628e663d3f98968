// Rows of the hostile-client table for interaction and pickups: a client's presses, focus and
// collection reports about a pickup far from its pawn, or naming the host's pawn, leave the
// pickup alone; calls on interactables the client does not own never reach them.
#include "HostileClientTest.h"

#include "Damage/DamageTestTypes.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"
#include "Logging/CapturedLog.h"
#include "Private/Net/NetPacketArchive.h"

// Sends presses, focus changes, collection reports and switch-offs from a client to a pickup it
// cannot reach or does not own, and checks that the pickup stays as it was. SetUp spawns the
// pickup on the host, gets the client's copy and counts focus events through script overrides. The
// tests act from the client's side and read the outcome from the host's Token through TokenState.
// The overrides sit on classes, not on objects, so they have to be cleared again once a test is
// done.
HOSTILE_CLIENT_ROW(UInteractableComponent, Server_SetInteractionsEnabled);
HOSTILE_CLIENT_ROW(UInteractableSphereComponent, Server_SetInteractionsEnabled);
HOSTILE_CLIENT_ROW(UInteractionManagerComponent, ServerSendInteract);
HOSTILE_CLIENT_ROW(UInteractionManagerComponent, ServerGainFocus);
HOSTILE_CLIENT_ROW(UInteractionManagerComponent, ServerLoseFocus);
HOSTILE_CLIENT_ROW(AServerRelay, ServerCollectibleProcessCollect);
HOSTILE_CLIENT_ROW(AServerRelay, ServerSetItemIsCollected);

namespace
{
	class FHostileInteractionTest : public FHostileClientTest
	{
	protected:
		virtual void SetUp() override
		{
			FHostileClientTest::SetUp();
			// A pickup 2000 units from the client's pawn, and a box interactable on it.
			const FVector Far = ClientPawnOnServer()->GetActorLocation() + FVector(2000.f, 0.f, 0.f);
			FActorSpawnParameters Params;
			// The pickup has to appear even if something already stands at that spot.
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			Token = ServerWorld->SpawnActor<ADamageTestPickup>(Far, FRotator::ZeroRotator, Params);
			ASSERT_NE(Token, nullptr);
			Box = NewObject<UInteractableComponent>(Token, TEXT("Box"));
			// Replication is switched on before the component registers, and both happen before
			// the pickup is sent, so the box is already part of it when the client's copy is made.
			Box->SetIsReplicated(true);
			Box->RegisterComponent();
			// Calls made in the client's world need that world's object as their argument; the
			// host's pointer does not belong there.
			TokenOnClient = ReplicateToClient<ACollectibleBase>(Token);
			ASSERT_NE(TokenOnClient, nullptr);
			// Counts the host's focus reports from the client.
			Token->CollectorDetector->OnClientGainFocus.AddUniqueDynamic(Token, &ACollectibleBase::OnCollectibleGainFocus);
			// Adding uniquely matters: if the pickup has already bound this handler itself, a
			// second binding would count one report twice.
			Token->CollectorDetector->OnClientLoseFocus.AddUniqueDynamic(Token, &ACollectibleBase::OnCollectibleLoseFocus);
			for (const TCHAR* Name : {TEXT("OnCollectibleGainFocus"), TEXT("OnCollectibleLoseFocus")})
			{
				// The override runs for pickups of both worlds, as they share one class in this
				// process. Comparing with Token leaves out the client's copy.
				ACollectibleBase::StaticClass()->SetScriptOverride(Name, [this](UObject* Context, void*) { FocusReports += Context == Token ? 1 : 0; });
			}
		}

		virtual void TearDown() override
		{
			// The overrides hold a pointer to this fixture and would stay on the class after it is
			// gone, so they are cleared before the base tears down.
			ACollectibleBase::StaticClass()->ClearScriptOverride(TEXT("OnCollectibleGainFocus"));
			ACollectibleBase::StaticClass()->ClearScriptOverride(TEXT("OnCollectibleLoseFocus"));
			FHostileClientTest::TearDown();
		}

		UInteractionManagerComponent* OwnManager() const { return ClientPC()->GetPawn<APlayerCharacter>()->GetInteractionManager(false); }
		AServerRelay* OwnRelay() const { return Cast<ACorvainPlayerController>(ClientPC())->GetServerRelay(); }

		// What a refused call must leave alone: whether the pickup is there and collected, its
		// focus reports and whether each of its interactables is on.
		FString TokenState() const
		{
			// A collection that went through may destroy the pickup. "gone" then differs from the
			// earlier state, and no destroyed object is read.
			if (!IsValid(Token))
			{
				return TEXT("gone");
			}
			return FString::Printf(TEXT("collected %d, focus reports %d, sphere %d, box %d"), Token->IsCollected() ? 1 : 0, FocusReports,
				Token->CollectorDetector->IsTotalInteractionsEnabled() ? 1 : 0, Box->IsTotalInteractionsEnabled() ? 1 : 0);
		}

		ACollectibleBase* Token = nullptr;
		ACollectibleBase* TokenOnClient = nullptr;
		UInteractableComponent* Box = nullptr;
		int32 FocusReports = 0;
	};
}

TEST_F(FHostileInteractionTest, PressesAndFocusOnAPickupOutOfReachAreRefusedAndTheClientIsAnswered)
{
	int32 Answers = 0;
	UInteractionManagerComponent::StaticClass()->SetScriptOverride(TEXT("ClientInteractFailed"), [this, &Answers](UObject* Context, void*) {
		// Both worlds share the class, so the world of the context tells an answer that ran on the
		// client from one on the host.
		Answers += Context->GetWorld() == ClientWorld ? 1 : 0;
	});
	const auto State = [&] { return TokenState(); };
	const FHostileCall Cases[] = {
		{TEXT("a press on a pickup 2000 units away"), TEXT("LogInteraction"), "ServerSendInteract of",
			[&] { OwnManager()->ServerSendInteract(true, TokenOnClient, EInteractMode::Primary, true); }, State},
		{TEXT("focus on a pickup 2000 units away"), TEXT("LogInteraction"), "ServerGainFocus of",
			[&] { OwnManager()->ServerGainFocus(TokenOnClient); }, State},
		{TEXT("a loss of focus it never had"), TEXT("LogInteraction"), "ServerLoseFocus of",
			[&] { OwnManager()->ServerLoseFocus(TokenOnClient); }, State},
	};
	ExpectEachRefused(Cases);
	// The override refers to the local Answers, so it has to go before this test returns.
	UInteractionManagerComponent::StaticClass()->ClearScriptOverride(TEXT("ClientInteractFailed"));
	// Each refused press is answered, so the client's pending press clears.
	EXPECT_GT(Answers, 0);
}

TEST_F(FHostileInteractionTest, CollectionReportsAboutAFarPickupOrForTheHostsPawnAreRefused)
{
	APlayerCharacter* HostPawnOnClient = ClientCopy<APlayerCharacter>(HostPawn());
	APlayerCharacter* Own = ClientPC()->GetPawn<APlayerCharacter>();
	ASSERT_NE(HostPawnOnClient, nullptr);
	const auto State = [&] { return TokenState(); };
	// The first case names the client's own pawn, which leaves the distance as its fault. The
	// second is just as far away, yet the expected line is the one about the pawn.
	const FHostileCall Cases[] = {
		{TEXT("a collection of a pickup 2000 units away"), TEXT("LogRelayCollect"), "out of the pickup's reach",
			[&] { OwnRelay()->ServerCollectibleProcessCollect(TokenOnClient, Own, true); }, State},
		{TEXT("a collection naming the host's pawn"), TEXT("LogRelayCollect"), "not the sender's own pawn",
			[&] { OwnRelay()->ServerCollectibleProcessCollect(TokenOnClient, HostPawnOnClient, true); }, State},
		{TEXT("a pickup 2000 units away marked collected"), TEXT("LogRelayCollect"), "out of the pickup's reach",
			[&] { OwnRelay()->ServerSetItemIsCollected(TokenOnClient, true); }, State},
	};
	ExpectEachRefused(Cases);
}

TEST_F(FHostileInteractionTest, AClientCannotUncollectAPickup)
{
	// Set directly on the host, then stepped so the flag can reach the client's copy before the
	// client tries to take it back.
	Token->SetIsCollected(true);
	Step(3);
	ExpectRefused({TEXT("a collected pickup marked uncollected"), TEXT("LogRelayCollect"), "cannot uncollect",
		[&] { OwnRelay()->ServerSetItemIsCollected(TokenOnClient, false); }, [&] { return TokenState(); }});
}

// The interactables belong to the host's pickup: the driver drops a client's switch of them.
TEST_F(FHostileInteractionTest, SwitchingOffTheInteractablesOfAPickupItDoesNotOwnIsRefused)
{
	const auto SwitchOff = [&](UObject* Target) {
		// The message is built by hand, with one zero byte as the "off" argument. An ordinary
		// server call on an actor the client does not own would be dropped on the client's side,
		// and the host's check would never be reached.
		SendToServer(ENetMessageKind::Rpc, ForgeCall(Target, TEXT("Server_SetInteractionsEnabled"), [](FNetPacketWriter& Writer) { Writer.WriteByte(0); }));
	};
	const auto State = [&] { return TokenState(); };
	// The sphere and the box are of different component classes, each with its own row above, so
	// each gets a case.
	const FHostileCall Cases[] = {
		{TEXT("the pickup's sphere switched off"), TEXT("LogNet"), "the actor is not its own", [&] { SwitchOff(Token->CollectorDetector); }, State},
		{TEXT("the pickup's box switched off"), TEXT("LogNet"), "the actor is not its own", [&] { SwitchOff(Box); }, State},
	};
	ExpectEachRefused(Cases);
}
