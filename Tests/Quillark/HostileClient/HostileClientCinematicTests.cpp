// Rows of the hostile-client table for a cinematic started for every player.
#include "HostileClientTest.h"

#include "CorvainMultiplayerStatics.h"
#include "Game/Cinematics/CinematicActor.h"
#include "Game/Cinematics/CinematicPlayerStateComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerState.h"
#include "Game/Cinematics/CinematicManagerComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Social/ServerRelay.h"
#include "ZRNScreenManager.h"
#include "ZRNScreenWidget.h"

// Runs a cinematic meant for every player on a host and client pair, with calls the host must
// refuse and honest ones beside them. The fixture spawns one replicated cinematic on the host and
// keeps both views of it, HostCinematic and ClientCinematic, set up alike. The client's calls
// leave through its own relay, its copy of the cinematic or its player state's component; the
// outcome is read from run counts, cinematic managers and disable tags. A call needs steps to
// reach the other peer, so the tests step or wait between acting and reading.
HOSTILE_CLIENT_ROW(AServerRelay, ServerCinematicEventTriggered);
HOSTILE_CLIENT_ROW(AServerRelay, ServerCinematicEventEnded);
HOSTILE_CLIENT_ROW(AServerRelay, ServerSkipCinematic);
HOSTILE_CLIENT_ROW(UCinematicPlayerStateComponent, Server_SetHardCinematicsEnabled);

namespace
{
	class FHostileCinematicTest : public FHostileClientTest
	{
	protected:
		virtual void SetUp() override
		{
			FHostileClientTest::SetUp();
			// Named players make a co-op game.
			HostPC()->PlayerState->SetPlayerName(TEXT("Hostess"));
			ServerSidePC()->PlayerState->SetPlayerName(TEXT("Guest"));
			// The names are set on the host's player states and reach the client by replication,
			// so its world can turn multiplayer later than the host's. The wait asks for both.
			ASSERT_TRUE(StepUntil([&] { return UCorvainMultiplayerStatics::IsMultiplayer(ClientWorld) && UCorvainMultiplayerStatics::IsMultiplayer(ServerWorld); }));
			HostCinematic = SpawnOnServer<ACinematicActor>();
			// Always relevant, so the client gets its copy wherever its pawn stands.
			HostCinematic->SetReplicates(true);
			HostCinematic->bAlwaysRelevant = true;
			ClientCinematic = ReplicateToClient<ACinematicActor>(HostCinematic);
			// A cinematic for everyone, started again by the cases.
			for (ACinematicActor* Cinematic : {HostCinematic, ClientCinematic})
			{
				// The client's copy is null if none arrived. The check keeps the setup from
				// crashing, and the first test reports the missing copy with its ASSERT.
				if (Cinematic != nullptr)
				{
					// Written on both copies by hand, so the tests do not rely on these two fields
					// being replicated.
					Cinematic->bOnlyInteractingPlayer = false;
					Cinematic->bCinematicRunOnce = false;
				}
			}
		}

		// Taken from the client's own controller, so what is called on it goes out as this
		// client's call. The cast is not checked: the client must run with an
		// ACorvainPlayerController.
		AServerRelay* OwnRelay() const { return Cast<ACorvainPlayerController>(ClientPC())->ServerRelay; }
		// Gives null for a controller without the component, and the tests use the result at once,
		// so both players' controllers must carry one.
		static const UCinematicManagerComponent* Manager(const APlayerController* Controller)
		{
			return Controller->FindComponentByClass<UCinematicManagerComponent>();
		}
		// The last start check stands beside the run count so that a call which got as far as the
		// cinematic's own conditions, without running it, can show as a change too.
		FString HostState() const { return FString::Printf(TEXT("runs %d checked %d"), HostCinematic->GetRunCount(), (int32)HostCinematic->GetLastStartCheck()); }

		ACinematicActor* HostCinematic = nullptr;
		ACinematicActor* ClientCinematic = nullptr;
	};
}

// A client's start of a cinematic for everyone goes through the host, which starts it for each
// machine's own player and closes that player's screens.
TEST_F(FHostileCinematicTest, AClientsStartRunsTheCinematicForEveryPlayer)
{
	ASSERT_NE(ClientCinematic, nullptr);
	UZRNScreenManager* HostScreens = UZRNScreenManager::TryGetInstance(ServerWorld);
	UZRNScreenManager* ClientScreens = UZRNScreenManager::TryGetInstance(ClientWorld);
	ASSERT_TRUE(HostScreens != nullptr && ClientScreens != nullptr);
	// Each machine gets a screen to close; without one, the empty screen stack at the end would
	// prove nothing.
	HostScreens->PushScreenByClass(UZRNScreenWidget::StaticClass());
	ClientScreens->PushScreenByClass(UZRNScreenWidget::StaticClass());
	// On the client, true means only that the start was passed on: its run count is still 0 in the
	// next line, before any step.
	EXPECT_TRUE(ClientCinematic->StartCinematic(ClientPC(), ClientPC()->GetPawn())) << "true at once";
	EXPECT_EQ(ClientCinematic->GetRunCount(), 0) << "the host decides";
	Step(20);
	EXPECT_EQ(HostCinematic->GetRunCount(), 1);
	// Each manager must hold its own world's copy of the cinematic. A pointer to the other world's
	// actor would fail here, though both stand for the same cinematic.
	EXPECT_EQ(Manager(HostPC())->CinematicActor, HostCinematic);
	EXPECT_EQ(ClientCinematic->GetRunCount(), 1);
	EXPECT_EQ(Manager(ClientPC())->CinematicActor, ClientCinematic);
	// ServerSidePC is the client's player as the host holds it. The controller tests show the same
	// mode refused when the host runs no cinematic.
	EXPECT_TRUE(Cast<ACorvainPlayerController>(ServerSidePC())->IsInCinematicMode(true)) << "the client's mode in the host's cinematic is taken";
	EXPECT_EQ(HostScreens->GetTopmostScreen().Get(), nullptr) << "the host's screens closed";
	EXPECT_EQ(ClientScreens->GetTopmostScreen().Get(), nullptr) << "the client's screens closed";
}

TEST_F(FHostileCinematicTest, AStartForAnotherPlayerOrOfNoCinematicIsRefused)
{
	AServerRelay* Relay = OwnRelay();
	APlayerController* HostController = HostPC();
	// Each case gives a name, the log category and text of the refusal, the call to send, and a
	// reading of the host's state that must be the same afterwards.
	const FHostileCall Cases[] = {
		{TEXT("a start naming the host's controller"), TEXT("LogServerRelay"), "not the caller's own controller",
			[&] { Relay->ServerCinematicEventTriggered(ClientCinematic, ClientCopy<APlayerController>(HostController), true); }, [this] { return HostState(); }},
		{TEXT("a start naming no controller"), TEXT("LogServerRelay"), "not the caller's own controller",
			[&] { Relay->ServerCinematicEventTriggered(ClientCinematic, nullptr, true); }, [this] { return HostState(); }},
		{TEXT("a start of no cinematic"), TEXT("LogServerRelay"), "no live cinematic of this world",
			[&] { Relay->ServerCinematicEventTriggered(nullptr, ClientPC(), true); }, [this] { return HostState(); }},
	};
	ExpectEachRefused(Cases);
}

// Without the run conditions a client could start a disabled cinematic, or one run once, again
// on the host: the host checks its own conditions whatever the client says.
TEST_F(FHostileCinematicTest, AClientsStartWithoutRunConditionsStillMeetsTheHostsConditions)
{
	AServerRelay* Relay = OwnRelay();
	const FHostileCall Cases[] = {
		{TEXT("a disabled cinematic without run conditions"), nullptr, nullptr,
			[&] {
				// Only the host's copy is disabled, right before the call goes out with its run
				// conditions waived by the client. The refusal therefore has to come from the
				// host's own look at its cinematic.
				HostCinematic->bCinematicEnabled = false;
				Relay->ServerCinematicEventTriggered(ClientCinematic, ClientPC(), false);
			},
			[this] { return FString::FromInt(HostCinematic->GetRunCount()); }},
	};
	// The case names no log category or text, so it is run here by hand and judged by state alone,
	// not through ExpectEachRefused.
	for (const FHostileCall& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Taken before Send, which also disables the cinematic. The reading is the run count
		// alone, so that change does not disturb the comparison.
		const FString Before = Case.HostState();
		Case.Send();
		Step(20);
		EXPECT_EQ(Case.HostState(), Before);
		// An unchanged run count is not enough: a cinematic that had reached a player would show
		// in that player's manager.
		EXPECT_EQ(Manager(HostPC())->CinematicActor, nullptr);
		EXPECT_EQ(Manager(ClientPC())->CinematicActor, nullptr);
	}
}

TEST_F(FHostileCinematicTest, AnEndForAnotherCharacterASkipWithNothingSharedAndAClientsLockAreRefused)
{
	AServerRelay* Relay = OwnRelay();
	APlayerCharacter* HostCharacter = Cast<APlayerCharacter>(HostPC()->GetPawn());
	UCinematicPlayerStateComponent* ClientLock = ClientPC()->PlayerState->FindComponentByClass<UCinematicPlayerStateComponent>();
	ASSERT_NE(ClientLock, nullptr);
	// The same component as ClientLock, seen from the host. The refused lock is judged by this
	// copy, since what the client holds for itself says nothing about what the host accepted.
	const UCinematicPlayerStateComponent* HostsCopyOfClientLock = ServerSidePC()->PlayerState->FindComponentByClass<UCinematicPlayerStateComponent>();
	// An accepted end would set the host's character falling.
	HostCharacter->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
	// Gives the movement mode as its number, so a change from flying to falling yields another
	// text. It reads the host's own character, not the client's copy of it.
	const auto Where = [HostCharacter] { return FString::FromInt(HostCharacter->GetCharacterMovement()->MovementMode); };
	// Nothing in this test starts a cinematic, and the skip case depends on that: the host's
	// manager has no shared one to skip.
	const FHostileCall Cases[] = {
		{TEXT("an end naming the host's character"), TEXT("LogServerRelay"), "not the caller's own character",
			[&] { Relay->ServerCinematicEventEnded(ClientCopy<APlayerCharacter>(HostCharacter), false); }, Where},
		{TEXT("an end naming no character"), TEXT("LogServerRelay"), "not the caller's own character",
			[&] { Relay->ServerCinematicEventEnded(nullptr, true); }, Where},
		{TEXT("a skip while the host runs no shared cinematic"), TEXT("LogServerRelay"), "runs no shared cinematic",
			[&] { Relay->ServerSkipCinematic(); }, [this] { return FString::FromInt(Manager(HostPC())->GetState()); }},
		{TEXT("a client's lock of its hard cinematics"), TEXT("LogCinematicPlayerState"), "only the host's own player",
			[&] { ClientLock->SetHardCinematicsEnabled(false, TEXT("Grab")); }, [HostsCopyOfClientLock] { return FString::FromInt(HostsCopyOfClientLock->DisableTags.Num()); }},
	};
	ExpectEachRefused(Cases);
}

// The host's own player keeps its lock; a none tag changes nothing; enabling swaps the last tag in
// and an absent tag changes nothing.
TEST_F(FHostileCinematicTest, TheHostsPlayerLocksAndUnlocksItsHardCinematics)
{
	UCinematicPlayerStateComponent* Lock = HostPC()->PlayerState->FindComponentByClass<UCinematicPlayerStateComponent>();
	ASSERT_NE(Lock, nullptr);
	// A is disabled twice but enters the list once, so the list is A, B, C after the loop and a
	// single enable is enough to remove A.
	for (const TCHAR* Tag : {TEXT("A"), TEXT("B"), TEXT("C"), TEXT("A")})
	{
		Lock->SetHardCinematicsEnabled(false, Tag);
	}
	Lock->SetHardCinematicsEnabled(false, NAME_None);
	EXPECT_EQ(Lock->DisableTags, TArray<FName>({TEXT("A"), TEXT("B"), TEXT("C")}));
	Lock->SetHardCinematicsEnabled(true, TEXT("A"));
	// Taking A out of A, B, C moves the last tag, C, into its place and leaves C, B. The order
	// counts, because arrays are compared element by element.
	EXPECT_EQ(Lock->DisableTags, TArray<FName>({TEXT("C"), TEXT("B")})) << "disabled twice, enabled once: gone";
	Lock->SetHardCinematicsEnabled(true, TEXT("Z"));
	Lock->SetHardCinematicsEnabled(true, NAME_None);
	EXPECT_EQ(Lock->DisableTags, TArray<FName>({TEXT("C"), TEXT("B")})) << "enabling a tag that is not there changes nothing";
	// C and B are still in the list at this point, so the player counts as not ready.
	EXPECT_FALSE(UCinematicPlayerStateComponent::IsPlayerReadyForCinematic(Cast<APlayerCharacter>(HostPC()->GetPawn())));
	Step(10);
	// Looks up the host's player state in the client's world, as ClientPC leads only to the
	// client's own. If the copy is missing, OnClient becomes null and the ASSERT reports it.
	const APlayerState* HostStateOnClient = ClientCopy<APlayerState>(HostPC()->PlayerState);
	const UCinematicPlayerStateComponent* OnClient = HostStateOnClient != nullptr ? HostStateOnClient->FindComponentByClass<UCinematicPlayerStateComponent>() : nullptr;
	ASSERT_NE(OnClient, nullptr);
	EXPECT_EQ(OnClient->DisableTags, Lock->DisableTags) << "replicated to everyone";
}

// A shared cinematic the host starts runs on both peers and both reach Finished; the host's skip
// reaches the client's copy, which cannot be skipped on its own.
TEST_F(FHostileCinematicTest, AHostsSharedCinematicRunsSkipsAndFinishesOnBothPeers)
{
	for (ACinematicActor* Cinematic : {HostCinematic, ClientCinematic})
	{
		Cinematic->FadeSkipOutDuration = -1.f;
	}
	UCinematicManagerComponent* OnHost = HostPC()->FindComponentByClass<UCinematicManagerComponent>();
	UCinematicManagerComponent* OnClient = ClientPC()->FindComponentByClass<UCinematicManagerComponent>();
	// The host's states run from Running over SkipHold and Skipping to Finished, and the test
	// pushes them on: SkipCinematic leads to SkipHold, ProcessSkipCinematic to Skipping,
	// EndCinematic to the end. Each wait has to pass before the next push.
	ASSERT_TRUE(HostCinematic->StartCinematic(HostPC(), HostPC()->GetPawn()));
	ASSERT_TRUE(StepUntil([&] { return OnHost->GetState() == ECinematicManagerState::Running && OnClient->GetState() == ECinematicManagerState::Running; }));
	EXPECT_FALSE(OnClient->IsCinematicSkippable()) << "the client's copy follows the host";
	// Tried while both copies run, so the false comes from the client following the host and not
	// from there being nothing to skip.
	EXPECT_FALSE(OnClient->SkipCinematic(false));
	ASSERT_TRUE(OnHost->SkipCinematic(false));
	ASSERT_TRUE(StepUntil([&] { return OnHost->GetState() == ECinematicManagerState::SkipHold; }));
	HostCinematic->ProcessSkipCinematic();
	// The client is waited for, since the skip has to travel; the host's own state is expected at
	// once after its ProcessSkipCinematic.
	ASSERT_TRUE(StepUntil([&] { return OnClient->IsCinematicSkipping(); })) << "the host's skip reached the client";
	EXPECT_EQ(OnHost->GetState(), ECinematicManagerState::Skipping);
	ClientCinematic->ProcessSkipCinematic();
	HostCinematic->EndCinematic();
	// The host's end does not finish the client's copy: it is still expected at Skipping here, and
	// gets its own EndCinematic before Finished is awaited.
	ASSERT_TRUE(StepUntil([&] { return OnClient->GetState() == ECinematicManagerState::Skipping; }));
	ClientCinematic->EndCinematic();
	// One condition for both peers, so they must be at Finished in the same step, not one after
	// the other.
	EXPECT_TRUE(StepUntil([&] { return OnHost->GetState() == ECinematicManagerState::Finished && OnClient->GetState() == ECinematicManagerState::Finished; }));
}
