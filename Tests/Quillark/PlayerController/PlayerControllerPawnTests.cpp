// The controller's two pawns on a host: the first-person pawn's spawn, possession and
// destruction, and the latent switches between them.
#include "ControllerWorldTest.h"

#include "Engine/World.h"
#include "Game/Debug/BenchmarkManager.h"
#include "Camera/PlayerCameraManager.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Player/FirstPersonPlayerStart.h"
#include "Game/Player/PlayerCharacter.h"
#include "Net/NetPairTest.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{
	// The host's controller possessing a player character, with recorders of its first-person
	// pawn and its latent nodes.
	class FControllerPawnTest : public FControllerWorldTest
	{
	protected:
		// The character is possessed before the recorders exist, so the lists start empty and hold
		// just what the test causes.
		virtual void SetUp() override
		{
			StartWorld(false);
			Character = World->SpawnActor<APlayerCharacter>();
			Controller->Possess(Character);
			Changes = NewObject<UFirstPersonChangeRecorder>(GetTransientPackage());
			// Neither the fixture's plain pointer nor the dynamic delegate, which refers to its
			// object weakly, would keep the recorder from garbage collection; the root set does.
			Changes->AddToRoot();
			Controller->OnFirstPersonCharacterChanged.AddDynamic(Changes, &UFirstPersonChangeRecorder::OnFirstPersonCharacterChanged);
			Links = NewObject<ULatentLinkRecorder>(GetTransientPackage());
			Links->AddToRoot();
		}

		// Gives up both root references, so the recorders can be collected once the test is over.
		virtual void TearDown() override
		{
			Changes->RemoveFromRoot();
			Links->RemoveFromRoot();
			FControllerWorldTest::TearDown();
		}

		virtual UClass* GameModeClass() const override { return APlayerStateControllerTestGameMode::StaticClass(); }

		// The default place is 300 units from the character, which stands at the origin, so that
		// the two pawns do not spawn inside each other.
		void Spawn(UClass* Class, const FVector& Location = FVector(0.f, 300.f, 0.f))
		{
			Controller->SpawnFirstPersonPawn(Class, Location, FRotator::ZeroRotator, true);
		}

		// Advances whole frames because the latent switches progress once per update, and the
		// tests count on which update a switch ends.
		void Tick(int32 Frames = 1)
		{
			for (int32 Frame = 0; Frame < Frames; ++Frame)
			{
				World->Tick(LEVELTICK_All, 1.f / 60.f);
			}
		}

		// Builds the continuation of a latent node: when it finishes, OnLink is called on the
		// recorder with Linkage. The second number identifies the action, so Link(1) and Link(2)
		// become 101 and 102 and are not taken for the same action.
		FLatentActionInfo Link(int32 Linkage) const { return FLatentActionInfo(Linkage, 100 + Linkage, TEXT("OnLink"), Links); }

		APlayerCharacter* Character = nullptr;
		UFirstPersonChangeRecorder* Changes = nullptr;
		ULatentLinkRecorder* Links = nullptr;
	};

	// The host's controller in a game instance of the game's own, with its benchmark manager.
	class FControllerCameraTest : public FControllerWorldTest
	{
	protected:
		// Asks for the game's own instance, which the camera test casts to reach the benchmark
		// manager.
		virtual void SetUp() override { StartWorld(true); }

		void Tick(int32 Frames)
		{
			for (int32 Frame = 0; Frame < Frames; ++Frame)
			{
				World->Tick(LEVELTICK_All, 1.f / 60.f);
			}
		}
	};
}

// A request is compared with the class of the pawn in place. An A satisfies a request for A or for
// its base class, but not one for B, which replaces it. The recorder lists each change, with
// "none" for a pawn that has gone.
TEST_F(FControllerPawnTest, ASpawnKeepsAPawnOfTheSameOrADerivedClassAndReplacesAnotherOne)
{
	Spawn(AFirstPersonTestPawnA::StaticClass());
	// Kept as a plain pointer to tell later whether the same pawn is still there.
	AFirstPersonPlayerCharacter* First = Controller->FirstPersonPawn;
	ASSERT_NE(First, nullptr);
	EXPECT_FALSE(First->IsHidden());
	Spawn(AFirstPersonTestPawnA::StaticClass());
	Spawn(AFirstPersonPlayerCharacter::StaticClass());
	EXPECT_EQ(Controller->FirstPersonPawn, First) << "the same class and a base of it keep the pawn";
	EXPECT_EQ(Changes->Changes, TArray<FString>({TEXT("FirstPersonTestPawnA")})) << "silently";

	Spawn(AFirstPersonTestPawnB::StaticClass());
	// Destruction marks the actor invalid at once, while its memory is freed by a later garbage
	// collection; none runs in between, so the old pointer can still be tested.
	EXPECT_TRUE(!IsValid(First));
	ASSERT_NE(Controller->FirstPersonPawn, nullptr);
	EXPECT_TRUE(Controller->FirstPersonPawn->IsA<AFirstPersonTestPawnB>());
	// Listeners hear "none" between the two pawns, so they can let go of the old one before they
	// meet the new one.
	EXPECT_EQ(Changes->Changes, TArray<FString>({TEXT("FirstPersonTestPawnA"), TEXT("none"), TEXT("FirstPersonTestPawnB")})) << "the old pawn goes first";

	// Classes and places the game could not give its player spawn nothing.
	const float NotANumber = std::numeric_limits<float>::quiet_NaN();
	// Four requests that must fail: an abstract class, no class, an infinite location and a
	// rotation that is not a number. The last two ask for A while B is in place, so valid
	// arguments would have replaced the pawn.
	Controller->SpawnFirstPersonPawn(AFirstPersonTestPawnAbstract::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, true);
	Controller->SpawnFirstPersonPawn(nullptr, FVector::ZeroVector, FRotator::ZeroRotator, true);
	Controller->SpawnFirstPersonPawn(AFirstPersonTestPawnA::StaticClass(), FVector(0.f, std::numeric_limits<float>::infinity(), 0.f), FRotator::ZeroRotator, true);
	Controller->SpawnFirstPersonPawn(AFirstPersonTestPawnA::StaticClass(), FVector::ZeroVector, FRotator(NotANumber, 0.f, 0.f), true);
	// B is still there and no change was announced, so a request has to be checked before the old
	// pawn is destroyed; the other order would leave the player with none.
	EXPECT_TRUE(Controller->FirstPersonPawn->IsA<AFirstPersonTestPawnB>());
	EXPECT_EQ(Changes->Changes.Num(), 3);
}

// The switch to first person is a latent action that waits for a pawn someone else spawns, then
// possesses it, then finishes in a later update. The switch back does its work inside the call and
// leaves just the completion to the next update.
TEST_F(FControllerPawnTest, ASwitchToFirstPersonWaitsForThePawnAndTheSwitchBackWakesTheCharacter)
{
	EXPECT_FALSE(Controller->IsInFirstPerson());
	ACorvainPlayerController::SwitchToFirstPerson(Controller, Link(1));
	// Several updates without a pawn show that the action neither gives up nor finishes early.
	Tick(3);
	EXPECT_TRUE(Links->Links.IsEmpty()) << "the switch spawns nothing and waits";
	EXPECT_EQ(Controller->GetPawn(), Character);

	Spawn(AFirstPersonTestPawnA::StaticClass());
	Tick();
	EXPECT_EQ(Controller->GetPawn(), Controller->FirstPersonPawn) << "possessed in the first update after the spawn";
	EXPECT_TRUE(Links->Links.IsEmpty()) << "and done only in a later one";
	// The second update after the spawn: the first possessed the pawn, this one sees the
	// possession and fires the link.
	Tick();
	EXPECT_EQ(Links->Links, TArray<int32>({1}));
	EXPECT_TRUE(Controller->IsInFirstPerson());
	EXPECT_EQ(Controller->ThirdPersonPawn, Character);
	EXPECT_EQ(Controller->GetThirdPersonPawn(), Character);
	// The character left behind stays in the world, so it is put to sleep: it is flagged, stops
	// ticking and cannot be hurt. The switch back has to undo all three, as checked further down.
	EXPECT_TRUE(Character->bInFirstPerson);
	EXPECT_FALSE(Character->IsActorTickEnabled());
	EXPECT_TRUE(Character->GetHealthComponent()->IsInvulnerable(-1));
	// Ownership covers the sleeping character too, although the controller possesses the other
	// pawn.
	EXPECT_TRUE(Controller->OwnsPawn(Character));

	ACorvainPlayerController::SwitchToThirdPerson(Controller, Link(2));
	// Checked before any tick: the first-person pawn is gone and the character possessed by the
	// time the call returns.
	EXPECT_EQ(Controller->FirstPersonPawn, nullptr);
	EXPECT_EQ(Controller->GetPawn(), Character);
	Tick();
	EXPECT_EQ(Links->Links, TArray<int32>({1, 2}));
	EXPECT_FALSE(Character->bInFirstPerson);
	EXPECT_TRUE(Character->IsActorTickEnabled());
	EXPECT_FALSE(Character->GetHealthComponent()->IsInvulnerable(-1));
	EXPECT_EQ(Controller->ThirdPersonPawn, Character) << "the character stays recorded";
}

// Covers the edges with nothing to switch: no pawns at all, a character already possessed, and no
// controller.
TEST_F(FControllerPawnTest, WithoutPawnsTheControllerCountsAsInFirstPersonAndASwitchBackEndsAtOnce)
{
	Controller->UnPossess();
	// The answer is a comparison of the possessed pawn with the first-person pawn, and null equals
	// null. Code that needs a real pawn has to ask HasPossessedPawn as well.
	EXPECT_TRUE(Controller->IsInFirstPerson()) << "no pawn is the (absent) first-person pawn";
	EXPECT_TRUE(Controller->OwnsPawn(nullptr));
	EXPECT_FALSE(Controller->HasPossessedPawn());
	EXPECT_EQ(Controller->GetThirdPersonPawn(), nullptr);

	Controller->Possess(Character);
	ACorvainPlayerController::SwitchToThirdPerson(Controller, Link(3));
	Tick();
	EXPECT_EQ(Links->Links, TArray<int32>({3})) << "already a player character";
	ACorvainPlayerController::SwitchToFirstPerson(nullptr, Link(4));
	// Two updates, as many as a switch needs once its pawn is there, so an action started by
	// mistake would have had time to run.
	Tick(2);
	EXPECT_EQ(Links->Links, TArray<int32>({3})) << "no controller, no action";
}

// Between pawns the view holds where it was: the camera moves while a pawn is possessed, or
// while a benchmark flies it without one.
TEST_F(FControllerCameraTest, TheCameraMovesOnlyWithAPawnOrInABenchmark)
{
	Controller->Possess(World->SpawnActor<APlayerCharacter>());
	UBenchmarkManager* Benchmark = Cast<UCorvainGameInstance>(World->GetGameInstance())->GetBenchmarkManager();
	ASSERT_NE(Benchmark, nullptr);
	ASSERT_NE(Controller->PlayerCameraManager, nullptr);
	// A camera modifier is called when the camera manager updates the view, so its count stands
	// for camera updates: one per frame here.
	UCountingCameraModifier* Counter = Cast<UCountingCameraModifier>(Controller->PlayerCameraManager->AddNewCameraModifier(UCountingCameraModifier::StaticClass()));
	ASSERT_NE(Counter, nullptr);
	Tick(3);
	EXPECT_EQ(Counter->Updates, 3);

	Controller->UnPossess();
	// The count stays at 3 over three frames, so the camera update is skipped as a whole and the
	// view remains where it was.
	Tick(3);
	EXPECT_EQ(Counter->Updates, 3) << "no pawn, no camera update";

	Benchmark->bIsInBenchmark = true;
	Tick(2);
	// The 3 updates with a pawn plus 2 benchmark frames without one.
	EXPECT_EQ(Counter->Updates, 5) << "a benchmark's camera flies without a pawn";
	Benchmark->bIsInBenchmark = false;
}

TEST_F(FControllerPawnTest, DestroyingAPawnNotPossessedChangesNoPossessionAndTaggedStartsPlaceIt)
{
	AFirstPersonPlayerStart* Start = World->SpawnActor<AFirstPersonPlayerStart>(FVector(50.f, 60.f, 70.f), FRotator(0.f, 90.f, 0.f));
	// The tag is set after the start was spawned, so the lookup has to read it when the pawn is
	// asked for.
	Start->FirstPersonStartTag = TEXT("Cellar");
	// An unknown tag spawns nothing; it does not fall back on the other start or on the origin.
	Controller->SpawnFirstPersonPawnByTag(AFirstPersonTestPawnA::StaticClass(), TEXT("Attic"));
	EXPECT_EQ(Controller->FirstPersonPawn, nullptr) << "no start of that tag";
	Controller->SpawnFirstPersonPawnByTag(AFirstPersonTestPawnA::StaticClass(), TEXT("Cellar"));
	ASSERT_NE(Controller->FirstPersonPawn, nullptr);
	EXPECT_EQ(Controller->FirstPersonPawn->GetActorLocation(), FVector(50.f, 60.f, 70.f));
	// Compared with a tolerance because the actor keeps its rotation as a quaternion, and
	// converting it back to degrees can lose a little precision.
	EXPECT_NEAR(Controller->FirstPersonPawn->GetActorRotation().Yaw, 90.f, 1e-3f);

	// Copied because the controller's own reference is not the place to look for a pawn it is
	// about to destroy.
	AFirstPersonPlayerCharacter* Pawn = Controller->FirstPersonPawn;
	Controller->DestroyFirstPersonPawn();
	EXPECT_TRUE(!IsValid(Pawn));
	// The first-person pawn was spawned but no switch possessed it, so its end must leave the
	// character possessed and awake.
	EXPECT_EQ(Controller->GetPawn(), Character);
	EXPECT_FALSE(Character->bInFirstPerson);
	EXPECT_EQ(Changes->Changes, TArray<FString>({TEXT("FirstPersonTestPawnA"), TEXT("none")}));
}

namespace
{
	// A co-op pair whose client plays a player character the host spawned for it.
	class FControllerPawnNetTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override { InOptions.GameModeClass = APlayerStateControllerTestGameMode::StaticClass(); }

		// The host spawns and possesses; the client learns of it by replication. Waiting until the
		// client has its pawn keeps the tests from starting a switch before there is anything to
		// switch from.
		virtual void SetUp() override
		{
			FNetPairTest::SetUp();
			Character = ServerWorld->SpawnActor<APlayerCharacter>();
			ServerSidePC()->Possess(Character);
			ASSERT_TRUE(StepUntil([&] { return ClientPC()->GetPawn() != nullptr; }));
			Links = NewObject<ULatentLinkRecorder>(GetTransientPackage());
			Links->AddToRoot();
		}

		virtual void TearDown() override
		{
			Links->RemoveFromRoot();
			FNetPairTest::TearDown();
		}

		// This and ClientOnHost are the same player's controller seen from the two worlds. Their
		// properties can differ until replication catches up, so each check names the side it
		// means.
		ACorvainPlayerController* Client() const { return Cast<ACorvainPlayerController>(ClientPC()); }
		ACorvainPlayerController* ClientOnHost() const { return Cast<ACorvainPlayerController>(ServerSidePC()); }

		APlayerCharacter* Character = nullptr;
		ULatentLinkRecorder* Links = nullptr;
	};
}

// The client asks and the host acts, so the client's latent action may finish only after the
// host's work has come back to it. The host's state is therefore checked right after the link,
// without more waiting.
TEST_F(FControllerPawnNetTest, TheClientsSwitchesFinishOnceTheHostHasDoneThem)
{
	ACorvainPlayerController::SwitchToFirstPerson(Client(), FLatentActionInfo(1, 201, TEXT("OnLink"), Links));
	// The request has time to reach the host and come back, and still nothing finishes while there
	// is no pawn.
	Step(5);
	EXPECT_TRUE(Links->Links.IsEmpty());
	// Asked for on the client; the checks below find the pawn on both sides.
	Client()->SpawnFirstPersonPawn(AFirstPersonTestPawnA::StaticClass(), FVector(0.f, 300.f, 0.f), FRotator::ZeroRotator, true);
	ASSERT_TRUE(StepUntil([&] { return Links->Links.Num() == 1; })) << "the pawn replicates, is possessed and reaches the client";
	EXPECT_TRUE(Client()->IsInFirstPerson());
	EXPECT_NE(Client()->FirstPersonPawn, nullptr);
	// The host's side must already be complete when the client's link fires, including the
	// character put to sleep.
	EXPECT_EQ(ClientOnHost()->GetPawn(), ClientOnHost()->FirstPersonPawn);
	EXPECT_TRUE(Character->bInFirstPerson);
	EXPECT_FALSE(Character->IsActorTickEnabled());
	EXPECT_TRUE(Character->GetHealthComponent()->IsInvulnerable(-1));

	// The action id differs from the first switch's, 202 instead of 201, so this is an action of
	// its own.
	ACorvainPlayerController::SwitchToThirdPerson(Client(), FLatentActionInfo(2, 202, TEXT("OnLink"), Links));
	ASSERT_TRUE(StepUntil([&] { return Links->Links.Num() == 2; }));
	EXPECT_EQ(ClientOnHost()->GetPawn(), Character);
	EXPECT_EQ(ClientOnHost()->FirstPersonPawn, nullptr);
	EXPECT_FALSE(Character->bInFirstPerson);
	EXPECT_TRUE(Character->IsActorTickEnabled());
	EXPECT_FALSE(Character->GetHealthComponent()->IsInvulnerable(-1));
	// The client's link does not promise that its own reference to the destroyed pawn is cleared
	// yet, so this is waited for and not checked at once.
	EXPECT_TRUE(StepUntil([&] { return Client()->FirstPersonPawn == nullptr; }));
}
