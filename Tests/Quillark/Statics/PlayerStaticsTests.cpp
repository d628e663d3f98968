/*
 * Checks the queries that find players: local or remote, host or client, nearest, alive, and which
 * room they are in, along with sounds, sanity and game menus. Most tests run in a single world,
 * where a spawned character without a controller plays the partner. The co-op fixture connects a
 * host and a client world, because the host and client answers have to swap sides between
 * machines. Many tests end with null arguments, since each query has its own fallback: null, -1,
 * zero, true or false.
 */
#include "AkAudioEvent.h"
#include "AkAudioRecorder.h"
#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "CorvainGameState.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "Net/NetPairTest.h"
#include "StaticsTestTypes.h"
#include "StaticsWorldTest.h"
#include "UI/CipherglyphWidget.h"
#include "UI/FocusLostWidget.h"
#include "UI/JoiningInviteScreen.h"
#include "UI/NetworkErrorTutorialWidget.h"
#include "UI/PeripheralDisconnectWidget.h"
#include "UObject/Package.h"
#include "ZRNScreenManager.h"

namespace
{
	using UStatics = UCorvainGameplayStatics;

	// Adds nothing to the world fixture but a name, which groups these tests into a suite of their
	// own.
	class FPlayerStaticsTest : public FStaticsWorldTest
	{
	};
}

TEST_F(FPlayerStaticsTest, ControllersAreCountedApartByWhetherALocalPlayerDrivesThem)
{
	// Spawned without a local player, this controller counts as remote. It is created between the
	// two local ones, so local index 1 must skip it and reach SecondLocal, while the remote count
	// starts again at 0.
	APlayerController* Remote = World->SpawnActor<ACorvainPlayerController>();
	APlayerController* SecondLocal = AddLocalPlayer(1);
	ASSERT_NE(SecondLocal, nullptr);

	EXPECT_EQ(UStatics::GetLocalPlayerController(World, 0), Host);
	EXPECT_EQ(UStatics::GetLocalPlayerController(World, 1), SecondLocal);
	// An index past the last controller of its kind gives null.
	EXPECT_EQ(UStatics::GetLocalPlayerController(World, 2), nullptr);
	EXPECT_EQ(UStatics::GetRemotePlayerController(World, 0), Remote);
	EXPECT_EQ(UStatics::GetRemotePlayerController(World, 1), nullptr);
	EXPECT_EQ(UStatics::GetLocalPlayerPawn(World, 1), SecondLocal->GetPawn());
	EXPECT_EQ(UStatics::GetLocalBasePlayerCharacter(World, 0), HostCharacter());
}

TEST_F(FPlayerStaticsTest, LocalAndRemoteCharactersIgnoreTheirIndex)
{
	APlayerCharacter* Partner = SpawnCharacter(FVector(500.f, 0.f, 0.f));
	ASSERT_NE(HostCharacter(), nullptr);

	EXPECT_EQ(UStatics::GetLocalPlayerCharacter(World, 0), HostCharacter());
	// There is one local character per machine, so index 5 finds the same one as index 0. The pawn
	// query below does heed its index: 1 is past the only remote pawn and gives null.
	EXPECT_EQ(UStatics::GetLocalPlayerCharacter(World, 5), HostCharacter());
	EXPECT_EQ(UStatics::GetRemotePlayerCharacter(World, 3), Partner);
	EXPECT_EQ(UStatics::GetRemotePlayerPawn(World, 0), Partner);
	EXPECT_EQ(UStatics::GetRemotePlayerPawn(World, 1), nullptr);
	EXPECT_EQ(UStatics::GetOtherPlayerCharacter(World, HostCharacter()), Partner);
	// With no character to exclude, the first one in the world is returned, which is the host's.
	EXPECT_EQ(UStatics::GetOtherPlayerCharacter(World, nullptr), HostCharacter());
	// Single play: this machine hosts, so its own character is the host's.
	EXPECT_EQ(UStatics::GetServerPlayerCharacter(World), HostCharacter());
	EXPECT_EQ(UStatics::GetClientPlayerCharacter(World), Partner);
}

TEST_F(FPlayerStaticsTest, WithoutALocalCharacterThereIsNoRemoteOneEither)
{
	SpawnCharacter(FVector::ZeroVector);
	// Leaves a character in the world that no local player drives.
	HostCharacter()->Destroy();
	Step();
	// The unpossessed character is nobody's local one.
	EXPECT_EQ(UStatics::GetLocalThirdPersonPlayerCharacter(World), nullptr);
	// The remote character is found as the one that is not local. With no local one to compare
	// with, the answer is null although a character still stands in the world.
	EXPECT_EQ(UStatics::GetRemoteThirdPersonPlayerCharacter(World), nullptr);
	EXPECT_EQ(UStatics::GetLocalFirstPersonPlayerCharacter(World), nullptr);
	// Without a world the stream is a default one with seed 0.
	EXPECT_EQ(UStatics::GetLocalRandomStream(nullptr).GetCurrentSeed(), 0);
}

TEST_F(FPlayerStaticsTest, TheClosestCharacterIsTheFirstOfEquallyDistantOnes)
{
	HostCharacter()->SetActorLocation(FVector(-100.f, 0.f, 0.f));
	APlayerCharacter* Other = SpawnCharacter(FVector(100.f, 0.f, 0.f));
	// Both stand 100 units from the origin, so a later character must be strictly closer to
	// replace the first. At x = 99 the distances are 199 and 1, and Other wins.
	EXPECT_EQ(UStatics::GetClosestPlayerCharacter(World, FVector::ZeroVector), HostCharacter());
	EXPECT_EQ(UStatics::GetClosestPlayerCharacter(World, FVector(99.f, 0.f, 0.f)), Other);
	EXPECT_EQ(UStatics::GetClosestPlayerCharacter(nullptr, FVector::ZeroVector), nullptr);
}

TEST_F(FPlayerStaticsTest, TheNearestPlayerAndItsSquaredDistance)
{
	HostCharacter()->SetActorLocation(FVector(-100.f, 0.f, 0.f));
	APlayerCharacter* Other = SpawnCharacter(FVector(100.f, 0.f, 0.f));
	struct FCase
	{
		FVector Location;
		APlayerCharacter* Expected;
		float DistanceSqr;
	};
	// Distances are squared: 100 units give 10000, 1 unit gives 1, and a height difference of 30
	// gives 900, so the vertical part counts too.
	const FCase Cases[] = {
		{FVector::ZeroVector, HostCharacter(), 10000.f}, // a tie: the one the world lists first
		{FVector(99.f, 0.f, 0.f), Other, 1.f},
		{FVector(-100.f, 0.f, 30.f), HostCharacter(), 900.f},
	};
	for (const FCase& Case : Cases)
	{
		APlayerCharacter* Nearest = nullptr;
		// A squared distance cannot be negative, so an output left unwritten would fail the
		// comparison.
		float DistanceSqr = -1.f;
		UCorvainHelperLibrary::GetNearestPlayerAndDistanceSqr(World, Case.Location, Nearest, DistanceSqr);
		EXPECT_EQ(Nearest, Case.Expected) << *Case.Location.ToString();
		EXPECT_NEAR(DistanceSqr, Case.DistanceSqr, 0.01f) << *Case.Location.ToString();
		EXPECT_EQ(UCorvainHelperLibrary::GetNearestPlayer(World, Case.Location), Case.Expected);
	}
	// Preset to a real character, to tell an untouched pointer from one reset to null. The
	// distance is written even without players, as the largest float.
	APlayerCharacter* Given = Other;
	float DistanceSqr = 0.f;
	UCorvainHelperLibrary::GetNearestPlayerAndDistanceSqr(nullptr, FVector::ZeroVector, Given, DistanceSqr);
	EXPECT_EQ(Given, Other) << "left as given without players";
	EXPECT_EQ(DistanceSqr, TNumericLimits<float>::Max());
	EXPECT_EQ(UCorvainHelperLibrary::GetNearestPlayer(nullptr, FVector::ZeroVector), nullptr);

	// A missing player state counts as inactive, so callers need no null check of their own.
	EXPECT_TRUE(UCorvainHelperLibrary::IsPlayerInactive(nullptr));
	APlayerState* State = HostController()->PlayerState;
	ASSERT_NE(State, nullptr);
	EXPECT_FALSE(UCorvainHelperLibrary::IsPlayerInactive(State));
	State->bIsInactive = true;
	EXPECT_TRUE(UCorvainHelperLibrary::IsPlayerInactive(State));
	State->bIsInactive = false;
}

TEST_F(FPlayerStaticsTest, AnEnemyFacesAheadOrItsMainPlayerWithoutAPerceptionOfOthers)
{
	// A player character stands in for the enemy because it has no enemy perception component,
	// which leads into the fallbacks checked here.
	AActor* Enemy = SpawnCharacter(FVector(0.f, 0.f, 0.f));
	// A yaw of 90 degrees faces along +Y, so the point 1000 units ahead is (0, 1000, 0) and cannot
	// be confused with the host at x = 300.
	Enemy->SetActorRotation(FRotator(0.f, 90.f, 0.f));
	HostCharacter()->SetActorLocation(FVector(300.f, 0.f, 0.f));
	EXPECT_EQ(UCorvainHelperLibrary::RequestFaceBothPlayers(nullptr, HostCharacter(), 45.f, 0.5f), FVector::ZeroVector);
	EXPECT_TRUE(UCorvainHelperLibrary::RequestFaceBothPlayers(Enemy, nullptr, 45.f, 0.5f).Equals(Enemy->GetActorLocation() + FVector(0.f, 1000.f, 0.f), 0.01f)) << "1000 ahead";
	EXPECT_TRUE(UCorvainHelperLibrary::RequestFaceBothPlayers(Enemy, HostCharacter(), 45.f, 0.5f).Equals(HostCharacter()->GetActorLocation(), 0.01f)) << "no perception";
	EXPECT_EQ(UCorvainHelperLibrary::GetEnemyPerceptionComponentFromActor(Enemy), nullptr);
	EXPECT_EQ(UCorvainHelperLibrary::GetEnemyPerceptionTargetAsCorvainCharacter(nullptr), nullptr);
	EXPECT_FALSE(UCorvainHelperLibrary::RequestFaceEnemyPerceptionTarget(nullptr));
	EXPECT_FALSE(UCorvainHelperLibrary::IsInGameMenu(nullptr));
}

TEST_F(FPlayerStaticsTest, LivenessOverAllCharacters)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bAlive;
		EDownedState Downed;
		bool bClientRevive;
		bool bAllAlive;
		bool bAnyAlive;
	};
	// All alive asks for a character that is neither dead nor downed. Any alive is looser: it also
	// accepts a downed character that is not dead, and a dead one whose revive is under way, shown
	// either by the client's flag or by the Reviving state.
	const FCase Cases[] = {
		{TEXT("alive"), true, EDownedState::Alive, false, true, true},
		{TEXT("downed but not dead"), true, EDownedState::Downed, false, false, true},
		{TEXT("dead"), false, EDownedState::BledOut, false, false, false},
		{TEXT("dead, revive started by the client"), false, EDownedState::Downed, true, false, true},
		{TEXT("dead while being revived"), false, EDownedState::Reviving, false, false, true},
	};
	APlayerCharacter* Character = HostCharacter();
	for (const FCase& Case : Cases)
	{
		// The three fields are written directly, so a row can hold a combination without playing
		// through a death, and each row overwrites all that the previous one set.
		Character->GetHealthComponent()->bIsAlive = Case.bAlive;
		Character->DownedState = Case.Downed;
		Character->bClientHasInitiatedRevive = Case.bClientRevive;
		EXPECT_EQ(UStatics::AllPlayersAlive(World), Case.bAllAlive) << Case.Name;
		EXPECT_EQ(UStatics::AnyPlayersAlive(World, nullptr), Case.bAnyAlive) << Case.Name;
		EXPECT_FALSE(UStatics::AnyPlayersAlive(World, Character)) << Case.Name << ": the only one is ignored";
	}
	// With no characters to look at, all of them are alive and none of them is, as for any empty
	// set.
	EXPECT_TRUE(UStatics::AllPlayersAlive(nullptr));
	EXPECT_FALSE(UStatics::AnyPlayersAlive(nullptr, nullptr));
}

TEST_F(FPlayerStaticsTest, RoomIndicesAndTheRandomStreamComeFromThisMachinesPlayer)
{
	ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(Host);
	// The current seed equals the initial one, so fetching the stream has drawn no number from it.
	Controller->SetRandomSeed(1234);
	const FRandomStream Stream = UStatics::GetLocalRandomStream(World);
	EXPECT_EQ(Stream.GetInitialSeed(), 1234);
	EXPECT_EQ(Stream.GetCurrentSeed(), 1234);

	APlayerCharacter* Partner = SpawnCharacter(FVector::ZeroVector);
	APlayerState* PartnerState = World->SpawnActor<APlayerState>();
	// This state was spawned by hand and went through no login, where the engine hands out player
	// ids, so it gets one here.
	PartnerState->SetPlayerId(77);
	Partner->SetPlayerState(PartnerState);
	UProgressManager* Progress = GameState()->GetProgressManager();
	// -1 means that no room has been recorded for the player yet.
	EXPECT_EQ(UStatics::GetLocalPlayerRoomIndex(World), -1);
	EXPECT_EQ(UStatics::GetRemotePlayerRoomIndex(World), -1);
	// Different rooms for the two players, so that a query which mixed them up would fail.
	Progress->SetPlayerRoom(Host->PlayerState, 3);
	Progress->SetPlayerRoom(PartnerState, 5);
	EXPECT_EQ(UStatics::GetLocalPlayerRoomIndex(World), 3);
	EXPECT_EQ(UStatics::GetRemotePlayerRoomIndex(World), 5);
	EXPECT_EQ(UStatics::GetLocalPlayerRoomIndex(nullptr), -1);
}

TEST_F(FPlayerStaticsTest, AValidWorldNeedsALiveActorInALiveWorld)
{
	EXPECT_TRUE(UStatics::HasValidWorld(HostCharacter()));
	EXPECT_FALSE(UStatics::HasValidWorld(nullptr));
	APlayerCharacter* Gone = SpawnCharacter(FVector::ZeroVector);
	// The memory stays until garbage is collected, so the pointer can still be passed in, but a
	// destroyed actor must no longer count as having a world.
	Gone->Destroy();
	EXPECT_FALSE(UStatics::HasValidWorld(Gone));
}

namespace
{
	// Connects a host and a client, each with a world of its own, for the answers that depend on
	// which machine asks.
	class FCoopPlayerStaticsTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			InOptions.GameModeClass = AStaticsTestGameMode::StaticClass();
		}

		virtual void SetUp() override
		{
			FNetPairTest::SetUp();
			// Waits for both pawns and for the client's replicated copy of the host's pawn, since
			// the tests compare against that copy. ClientPC() is checked first because the
			// client's controller appears only once it has joined. If the wait fails, the test
			// body does not run.
			ASSERT_TRUE(StepUntil([&] { return ClientPC() && ClientPC()->GetPawn() && HostPC()->GetPawn() && FindClientCopy(HostPC()->GetPawn()) != nullptr; }));
			Step(2);
		}
	};
}

TEST_F(FCoopPlayerStaticsTest, HostAndClientCharactersSwapSidesBetweenTheMachines)
{
	APawn* HostPawn = HostPC()->GetPawn();
	APawn* ClientPawnOnServer = ServerSidePC()->GetPawn();
	// On the host the server character is the local one, and the client's is the pawn of the
	// server-side controller.
	EXPECT_EQ(UStatics::GetServerPlayerCharacter(ServerWorld), HostPawn);
	EXPECT_EQ(UStatics::GetClientPlayerCharacter(ServerWorld), ClientPawnOnServer);
	EXPECT_EQ(UStatics::GetLocalPlayerCharacter(ServerWorld, 0), HostPawn);

	// The client world holds its own actor objects, so the host's pawn has to be translated with
	// FindClientCopy; comparing with HostPawn itself would fail even when the right character is
	// found.
	APawn* OwnPawn = ClientPC()->GetPawn();
	EXPECT_EQ(UStatics::GetClientPlayerCharacter(ClientWorld), OwnPawn);
	EXPECT_EQ(UStatics::GetServerPlayerCharacter(ClientWorld), FindClientCopy(HostPawn));
	EXPECT_EQ(UStatics::GetLocalPlayerCharacter(ClientWorld, 0), OwnPawn);
	EXPECT_EQ(UStatics::GetRemotePlayerCharacter(ClientWorld, 0), FindClientCopy(HostPawn));
}

TEST_F(FPlayerStaticsTest, SoundEventsArePostedAtThePlayerOrOnItsOwnSounds)
{
	UAkAudioEvent* Event = NewObject<UAkAudioEvent>(World);
	HostCharacter()->SetActorLocation(FVector(10.f, 20.f, 30.f));
	// A successful post returns an id above 0, a failed one -1.
	EXPECT_GT(UStatics::PostEventAtPlayer(World, Event, 0), 0);
	const UAkAudioRecorder* Recorder = UAkAudioRecorder::Get(World);
	ASSERT_FALSE(Recorder->GetPostedEvents().IsEmpty());
	EXPECT_TRUE(Recorder->GetPostedEvents().Last().bAtLocation);
	// The host was moved to this uneven position first, so a post at the origin would be noticed.
	EXPECT_EQ(Recorder->GetPostedEvents().Last().Location, FVector(10.f, 20.f, 30.f));
	// The 7 does not prevent the post although the world has one player, whereas PostEventAtPlayer
	// fails below with 3.
	EXPECT_GT(UStatics::PostEventToPlayerSounds(World, Event, 7), 0);

	EXPECT_EQ(UStatics::PostEventAtPlayer(World, Event, 3), -1) << "no such player";
	EXPECT_EQ(UStatics::PostEventAtPlayerCamera(nullptr, Event, 0), -1);
	EXPECT_EQ(UStatics::PostEventToPlayerSounds(nullptr, Event, 0), -1);
	// These are two separate lookups: the component is found while the state is null.
	EXPECT_EQ(UStatics::GetLocalPlayerSanity(World), HostCharacter()->PlayerSanity);
	EXPECT_EQ(UStatics::GetLocalPlayerSanityState(World), nullptr);
}

// Each of the six screens that take the game over counts alone; another screen does not.
TEST_F(FPlayerStaticsTest, EachOfTheSixGameMenusCountsAndAnotherScreenDoesNot)
{
	UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(World);
	ASSERT_NE(Screens, nullptr);
	// Nothing may be open at the start, or the first menu in the list would prove nothing.
	EXPECT_FALSE(UCorvainHelperLibrary::IsInGameMenu(World));
	for (UClass* Menu : {UJoiningInviteScreen::StaticClass(), UNetworkErrorTutorialWidget::StaticClass(), UPeripheralDisconnectWidget::StaticClass(),
			 UStaticsTestLobbyDeviceScreen::StaticClass(), UFocusLostWidget::StaticClass(), UCipherglyphWidget::StaticClass()})
	{
		ASSERT_NE(Screens->PushScreenByClass(Menu), nullptr) << *Menu->GetName();
		EXPECT_TRUE(UCorvainHelperLibrary::IsInGameMenu(World)) << *Menu->GetName();
		// Closes the menu before the next round, so that each class is judged by itself and not by
		// one still open beneath it.
		Screens->PopAllScreens(true);
	}
	// A plain screen of the base class shows that it takes one of the six classes, not just any
	// open screen.
	ASSERT_NE(Screens->PushScreenByClass(UZRNScreenWidget::StaticClass()), nullptr);
	EXPECT_FALSE(UCorvainHelperLibrary::IsInGameMenu(World)) << "another screen";
	Screens->PopAllScreens(true);
}
