// The cinematic AI controller walking the player's own character along the navigation, with
// its eased and bounded move input.
#include "CinematicTestTypes.h"
#include "PlayerTestTypes.h"
#include "NavFloorCoopTest.h"
#include "PlayerWorldTest.h"

#include "AIController.h"
#include "AITypes.h"
#include "Components/CapsuleComponent.h"
#include "Engine/Engine.h"
#include "Engine/BlockingVolume.h"
#include "Game/Cinematics/CinematicPlayerAIController.h"
#include "Game/Cinematics/CinematicPlayerPathFollowingComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "NavMesh/NavMeshBoundsVolume.h"
#include "NavigationSystem.h"

namespace
{
	const FVector PathEnd(300.f, 300.f, 0.f);

	class FCinematicPathTest : public FPlayerWorldTest
	{
	protected:
		void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			// The floor spans -2000..2000 on both axes, its top at z 0.
			World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(0.f, 0.f, -10.f), FVector(20.f, 20.f, 0.1f)));
			World->SpawnActor<ANavMeshBoundsVolume>(ANavMeshBoundsVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector::ZeroVector, FVector(21.f, 21.f, 5.f)));
			UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World)->Build();
			Player = HostCharacter();
			ASSERT_NE(Player, nullptr);
			Player->SetActorLocation(FVector(300.f, -300.f, Player->GetCapsuleComponent()->GetScaledCapsuleHalfHeight() + 1.f));
			Step(5);
			Walker = World->SpawnActor<ACinematicPlayerAIController>();
			ASSERT_NE(Walker, nullptr);
			Walker->SetPlayerController(Host);
			PathFollowing = Cast<UCinematicPlayerPathFollowingComponent>(Walker->GetPathFollowingComponent());
			ASSERT_NE(PathFollowing, nullptr);
		}

		// Starts a cinematic that locks the player's movement input, as a scripted walk would run.
		void StartCinematic()
		{
			ACinematicActor* Cinematic = World->SpawnActor<ACinematicActor>();
			Cinematic->bDisableMovementInput = true;
			ASSERT_TRUE(Cinematic->StartCinematic(Host, Player));
			Step(2);
			ASSERT_TRUE(Player->IsInCinematicMode());
		}

		float Speed() const { return Player->GetCharacterMovement()->Velocity.Size2D(); }

		APlayerTestCharacter* Player = nullptr;
		ACinematicPlayerAIController* Walker = nullptr;
		UCinematicPlayerPathFollowingComponent* PathFollowing = nullptr;
	};
}

// The walk moves the player's character, which stays its player's, eases in from standing
// (moving from the first frames, far from full speed after 0.2 s) and ends at the point.
TEST_F(FCinematicPathTest, AWalkEasesThePlayersOwnCharacterToThePoint)
{
	StartCinematic();
	ASSERT_EQ(Walker->CinematicMoveToLocation(PathEnd, 50.f, true), EPathFollowingRequestResult::RequestSuccessful);
	EXPECT_TRUE(Walker->IsCinematicMoving());
	EXPECT_EQ(Walker->GetPawn(), nullptr) << "it possesses nothing";
	Step(3);
	const float EarlySpeed = Speed();
	Step(9);
	const float SpeedAtFifth = Speed();
	Step(60);
	const float SpeedAfterOneSecond = Speed();
	EXPECT_GT(EarlySpeed, 5.f) << "the least input size keeps it going";
	EXPECT_LT(SpeedAtFifth, 0.3f * SpeedAfterOneSecond) << "eased in";
	for (int32 Frame = 0; Frame < 600 && Walker->IsCinematicMoving(); ++Frame)
	{
		Step();
	}
	EXPECT_FALSE(Walker->IsCinematicMoving());
	EXPECT_LT(FVector::Dist2D(Player->GetActorLocation(), PathEnd), 60.f);
	EXPECT_EQ(Host->GetPawn(), Player);
	EXPECT_FLOAT_EQ(PathFollowing->GetTransitionTimeLeft(), -1.f) << "a finished path ends the ease-in";
	EXPECT_TRUE(Player->OnActorHit.Contains(PathFollowing, TEXT("OnActorBump"))) << "it hears the character's bumps";
	Walker->Destroy();
	EXPECT_FALSE(Player->OnActorHit.Contains(PathFollowing, TEXT("OnActorBump"))) << "until it goes";
}

// What a move asks for and what comes of it.
TEST_F(FCinematicPathTest, AMoveSucceedsOnlyForAPlayerWithACharacterAndAReachablePoint)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bWithPlayer;
		FVector Destination;
		EPathFollowingRequestResult::Type Expected;
	};
	const FCase Cases[] = {
		{TEXT("already there"), true, FVector(300.f, -300.f, 0.f), EPathFollowingRequestResult::AlreadyAtGoal},
		{TEXT("off the navigation"), true, FVector(9000.f, 0.f, 0.f), EPathFollowingRequestResult::Failed},
		{TEXT("no player to move"), false, PathEnd, EPathFollowingRequestResult::Failed},
		{TEXT("a point to walk to"), true, PathEnd, EPathFollowingRequestResult::RequestSuccessful},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Walker->SetPlayerController(Case.bWithPlayer ? Host : nullptr);
		EXPECT_EQ(Walker->CinematicMoveToLocation(Case.Destination, 50.f, true), Case.Expected);
		EXPECT_EQ(Walker->IsCinematicMoving(), Case.Expected == EPathFollowingRequestResult::RequestSuccessful);
	}
	Walker->StopMovement();
	EXPECT_FALSE(Walker->IsCinematicMoving()) << "an aborted move ends it too";
}

// The input handed to the movement: scaled, then held between the least size and 1 for
// movement that accelerates along paths; a requested velocity is only scaled.
TEST_F(FCinematicPathTest, TheMoveInputIsScaledAndHeldWithinItsBounds)
{
	struct FCase
	{
		const TCHAR* Name;
		float Scale;
		bool bAcceleration;
		FVector Input;
		FVector Expected;
	};
	const FCase Cases[] = {
		{TEXT("full scale"), 1.f, true, FVector(1.f, 0.f, 0.f), FVector(1.f, 0.f, 0.f)},
		{TEXT("raised to the least size"), 0.1f, true, FVector(1.f, 0.f, 0.f), FVector(0.2f, 0.f, 0.f)},
		{TEXT("never above 1"), 3.f, true, FVector(0.f, 1.f, 0.f), FVector(0.f, 1.f, 0.f)},
		{TEXT("no direction stays none"), 0.5f, true, FVector::ZeroVector, FVector::ZeroVector},
		{TEXT("a velocity is only scaled"), 0.5f, false, FVector(600.f, 0.f, 0.f), FVector(300.f, 0.f, 0.f)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UCinematicPlayerPathFollowingComponent* Component = NewObject<UCinematicPlayerPathFollowingComponent>(Walker);
		Component->PathMoveInputScale = Case.Scale;
		Component->RegisterComponent();
		ASSERT_TRUE(Component->UpdateMovementComponent(true));
		Player->GetCharacterMovement()->bUseAccelerationForPaths = Case.bAcceleration;
		FVector Input = Case.Input;
		Component->PostProcessMove.ExecuteIfBound(Component, Input);
		EXPECT_TRUE(Input.Equals(Case.Expected, 1e-4f)) << *Input.ToString();
		Component->DestroyComponent();
	}
}

// The walker stands in for its player's character: its agent and its movement are that
// character's; without a player it answers as a controller that possesses nothing.
TEST_F(FCinematicPathTest, TheWalkersAgentAndMovementAreItsPlayersCharacters)
{
	Player->GetCharacterMovement()->NavAgentProps.AgentRadius = 55.f;
	EXPECT_EQ(Walker->GetNavAgentLocation(), Player->GetNavAgentLocation());
	EXPECT_EQ(Walker->GetNavAgentPropertiesRef().AgentRadius, 55.f);
	ASSERT_TRUE(PathFollowing->UpdateMovementComponent(true));
	EXPECT_EQ(PathFollowing->GetMovementComponent(), Player->GetCharacterMovement());

	Host->UnPossess();
	EXPECT_TRUE(PathFollowing->UpdateMovementComponent(true)) << "no character now: the movement stays as it was";
	EXPECT_EQ(PathFollowing->GetMovementComponent(), Player->GetCharacterMovement());

	Walker->SetPlayerController(nullptr);
	EXPECT_FALSE(FAISystem::IsValidLocation(Walker->GetNavAgentLocation()));
	EXPECT_EQ(&Walker->GetNavAgentPropertiesRef(), &FNavAgentProperties::DefaultProperties);

	AAIController* Other = World->SpawnActor<AAIController>();
	UCinematicPlayerPathFollowingComponent* Foreign = NewObject<UCinematicPlayerPathFollowingComponent>(Other);
	Foreign->RegisterComponent();
	EXPECT_FALSE(Foreign->UpdateMovementComponent(true)) << "another controller's path following drives nothing";
}

using FCinematicWalkCoopTest = FNavFloorCoopTest;

// A client's own cinematic walks its character on its machine, and the host moves its copy
// alike: the walk reaches the host as the client's moves.
TEST_F(FCinematicWalkCoopTest, AClientsCinematicWalkMovesItsCharacterOnTheHost)
{
	ACinematicActor* Cinematic = ClientWorld->SpawnActor<ACinematicActor>();
	ASSERT_TRUE(Cinematic->StartCinematic(ClientPC(), ClientOnClient()));
	Step(3);
	ASSERT_TRUE(ClientOnClient()->IsInCinematicMode());
	ACinematicPlayerAIController* Walker = ClientWorld->SpawnActor<ACinematicPlayerAIController>();
	Walker->SetPlayerController(ClientPC());
	const FVector Start = ClientOnServer()->GetActorLocation();
	const FVector Destination(Start.X + 600.f, Start.Y, 0.f);
	ASSERT_EQ(Walker->CinematicMoveToLocation(Destination, 50.f, true), EPathFollowingRequestResult::RequestSuccessful);
	EXPECT_TRUE(StepUntil([&] { return !Walker->IsCinematicMoving(); }, 600));
	Step(30);
	EXPECT_LT(FVector::Dist2D(ClientOnClient()->GetActorLocation(), Destination), 60.f);
	EXPECT_LT(FVector::Dist2D(ClientOnServer()->GetActorLocation(), Destination), 60.f) << "the host's copy walked too";
}
