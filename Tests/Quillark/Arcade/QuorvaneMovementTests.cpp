// The arcade mini-game's planet-surface movement: steering as a floating pawn, every move ending
// at the contact distance from the planet's centre, the planet's drift, and a pawn without a
// planet standing still.
#include "Components/BoxComponent.h"
#include "Game/Components/QuorvaneMovementComponent.h"
#include "Game/Components/QuorvanePlanetComponent.h"
#include "Game/Components/QuorvaneSphereComponent.h"
#include "Game/Debug/PlanetTestPawn.h"
#include "Game/Debug/PlanetTestPlanet.h"
#include "World/GameWorldTest.h"

namespace
{
	// The distance between the planet's centre and the pawn's at which a move has to end, about
	// 550. The 50 is the radius of the pawn's sphere, which the move test checks.
	constexpr float Contact = 500.f + 50.f + 0.0001f;

	class FQuorvaneMovementTest : public FGameWorldTest
	{
	protected:
		// Spawns even where something blocks the place, so a case can choose any position.
		// Attaching the pawn is what gives its movement a planet; the world transform is kept, so
		// it stays at Where.
		APlanetTestPawn* SpawnPawn(const FVector& Where, bool bOnPlanet)
		{
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			APlanetTestPawn* Pawn = World->SpawnActor<APlanetTestPawn>(APlanetTestPawn::StaticClass(), FTransform(Where), Params);
			if (bOnPlanet)
			{
				Pawn->AttachToActor(Planet(), FAttachmentTransformRules::KeepWorldTransform);
			}
			return Pawn;
		}

		// Spawned on first use and then shared by the pawns of one test. It is placed at the
		// world's origin.
		APlanetTestPlanet* Planet()
		{
			if (PlanetActor == nullptr)
			{
				PlanetActor = World->SpawnActor<APlanetTestPlanet>();
			}
			return PlanetActor;
		}

		// Measures from the world's origin, so it holds just as long as the planet stays where
		// Planet() spawned it.
		static float DistanceFromCentre(const APawn* Pawn) { return Pawn->GetActorLocation().Size(); }

		APlanetTestPlanet* PlanetActor = nullptr;
	};
}

TEST_F(FQuorvaneMovementTest, SteeringFollowsTheFloatingPawnsRule)
{
	struct FCase
	{
		const TCHAR* What;
		FVector Velocity;
		FVector Input;
		float Delta;
		FVector Expected;
	};
	// The numbers follow from an acceleration of 4000, a braking of 8000 and a top speed of 1200.
	// From rest, 0.1 s gives 400; let go at 1000, 0.1 s takes 800 and leaves 200. A half push has
	// a limit of 600: from 2000 braking gives 1200, still above it, while from 700 it would go
	// below and is held at 600.
	const FCase Cases[] = {
		{TEXT("from rest"), FVector::ZeroVector, FVector(1.f, 0.f, 0.f), 0.1f, FVector(400.f, 0.f, 0.f)},
		{TEXT("turning keeps speed, then accelerates"), FVector(1200.f, 0.f, 0.f), FVector(0.f, 1.f, 0.f), 1.f / 60.f, FVector(1040.f, 160.f + 4000.f / 60.f, 0.f)},
		{TEXT("let go: slows"), FVector(1000.f, 0.f, 0.f), FVector::ZeroVector, 0.1f, FVector(200.f, 0.f, 0.f)},
		{TEXT("let go: stops, never backwards"), FVector(500.f, 0.f, 0.f), FVector::ZeroVector, 0.1f, FVector::ZeroVector},
		{TEXT("too fast for a half push: slows to the cap"), FVector(2000.f, 0.f, 0.f), FVector(0.5f, 0.f, 0.f), 0.1f, FVector(1200.f, 0.f, 0.f)},
		{TEXT("slowed below a half push's speed: held at it"), FVector(700.f, 0.f, 0.f), FVector(0.5f, 0.f, 0.f), 0.1f, FVector(600.f, 0.f, 0.f)},
		{TEXT("a long push is clamped to length 1"), FVector::ZeroVector, FVector(3.f, 0.f, 0.f), 1.f, FVector(1200.f, 0.f, 0.f)},
	};
	APlanetTestPawn* Pawn = SpawnPawn(FVector(0.f, 0.f, Contact), true);
	UQuorvaneMovementComponent* Movement = Pawn->Movement;
	for (const FCase& Case : Cases)
	{
		Movement->Velocity = Case.Velocity;
		Pawn->AddMovementInput(Case.Input, 1.f, true);
		// Called directly and not through a tick, so the result is the steering alone, before the
		// surface bends the move.
		Movement->ApplyControlInputToVelocity(Case.Delta);
		EXPECT_TRUE(Movement->Velocity.Equals(Case.Expected, 0.01f)) << Case.What << ": " << TCHAR_TO_UTF8(*Movement->Velocity.ToString());
		EXPECT_TRUE(Movement->GetPendingInputVector().IsZero()) << Case.What << ": the input is consumed";
	}
}

TEST_F(FQuorvaneMovementTest, EveryMoveEndsAtTheContactDistanceAndTheVelocityIsTheMove)
{
	APlanetTestPawn* Pawn = SpawnPawn(FVector(0.f, 0.f, Contact), true);
	EXPECT_FLOAT_EQ(Pawn->Sphere->GetUnscaledSphereRadius(), 50.f);
	for (int32 Frame = 0; Frame < 60; ++Frame)
	{
		// Half a second along X and then half a second along Y, so the path curves over the sphere
		// in two directions.
		Pawn->AddMovementInput(Frame < 30 ? FVector::ForwardVector : FVector::RightVector);
		const FVector Before = Pawn->GetActorLocation();
		Step();
		ASSERT_NEAR(DistanceFromCentre(Pawn), Contact, 1.e-3f) << "frame " << Frame;
		// After the move the velocity is taken from the distance really covered, not from the
		// steering. The tolerance is wide because dividing by a short frame time magnifies small
		// rounding in the positions.
		EXPECT_TRUE(Pawn->Movement->Velocity.Equals((Pawn->GetActorLocation() - Before) / DeltaSeconds, 0.5f)) << "frame " << Frame;
	}
	const FVector Where = Pawn->GetActorLocation();
	EXPECT_GT(Where.X, 250.f) << "it went over the top and down the side";
	EXPECT_GT(Where.Y, 250.f);
	EXPECT_LT(Where.Z, 400.f);
	EXPECT_GT(FVector::DotProduct(Pawn->GetActorUpVector(), Where.GetSafeNormal()), 0.8f) << "it turns to stand on the surface";
	Step(120);
	EXPECT_NEAR(Pawn->Movement->Velocity.Size(), 0.f, 1.e-3f) << "let go, it stops";
	EXPECT_NEAR(DistanceFromCentre(Pawn), Contact, 1.e-3f);
}

TEST_F(FQuorvaneMovementTest, ThePlanetsDriftCarriesAStandingPawnRound)
{
	APlanetTestPawn* Still = SpawnPawn(FVector(Contact, 0.f, 0.f), true);
	Step(30);
	EXPECT_TRUE(Still->GetActorLocation().Equals(FVector(Contact, 0.f, 0.f), 1.e-3f)) << "no drift, no move";

	// The carry goes half way between the yaw's and the pitch's turns: 90 of yaw carry 45 a second,
	// steadily, the carry never becoming the pawn's own speed.
	Still->Movement->PlanetaryVelocity = FRotator(0.f, 90.f, 0.f);
	for (int32 Second = 1; Second <= 3; ++Second)
	{
		Step(60);
		const FVector Where = Still->GetActorLocation();
		EXPECT_NEAR(DistanceFromCentre(Still), Contact, 1.e-3f);
		// Sixty steps make a second, so the pawn should stand at 45, 90 and 135 degrees in turn.
		// Both angles are normalised to the same range before they are compared.
		EXPECT_NEAR(FRotator::NormalizeAxis(FMath::RadiansToDegrees(FMath::Atan2(Where.Y, Where.X))), FRotator::NormalizeAxis(45.f * Second), 1.f) << "second " << Second;
		EXPECT_NEAR(Still->Movement->Velocity.Size(), 0.f, 1.f) << "second " << Second;
	}
}

TEST_F(FQuorvaneMovementTest, APawnWithoutAPlanetOrTimeDoesNotMove)
{
	const FVector Start(2000.f, 0.f, 0.f);
	APlanetTestPawn* Loose = SpawnPawn(Start, false);
	// The planet exists but the pawn is not attached to it, so the test shows that a planet in the
	// world is not enough to move.
	Planet();
	for (int32 Frame = 0; Frame < 30; ++Frame)
	{
		Loose->AddMovementInput(FVector::ForwardVector);
		Step();
	}
	EXPECT_EQ(Loose->GetActorLocation(), Start);
	EXPECT_TRUE(Loose->Movement->Velocity.IsZero());
	EXPECT_EQ(Loose->Movement->PlanetComponent, nullptr);

	APlanetTestPawn* Pawn = SpawnPawn(FVector(0.f, 0.f, Contact), true);
	Pawn->Movement->Velocity = FVector(600.f, 0.f, 0.f);
	// The velocity is normally the move divided by the time. With a time of zero that would give
	// NaN, so the old velocity has to stay.
	Pawn->Movement->TickComponent(0.f, LEVELTICK_All, nullptr);
	EXPECT_FALSE(Pawn->Movement->Velocity.ContainsNaN()) << "a zero time divides nothing";
	EXPECT_EQ(Pawn->Movement->Velocity, FVector(600.f, 0.f, 0.f));
}

TEST_F(FQuorvaneMovementTest, AMoveFreedFromPenetrationKeepsTheSteeredVelocity)
{
	APlanetTestPawn* Pawn = SpawnPawn(FVector(0.f, 0.f, Contact), true);
	// A block the pawn starts inside.
	AActor* Block = World->SpawnActor<AActor>();
	UBoxComponent* Box = NewObject<UBoxComponent>(Block);
	Box->InitBoxExtent(FVector(40.f, 40.f, 40.f));
	Box->SetCollisionProfileName(TEXT("BlockAll"));
	Block->SetRootComponent(Box);
	// The box covers X from 20 to 100 and the pawn's sphere reaches X = 50, so they overlap by 30
	// before the first move.
	Box->SetWorldLocation(FVector(60.f, 0.f, Contact));
	Box->RegisterComponent();

	Pawn->AddMovementInput(FVector::ForwardVector);
	Step();
	EXPECT_TRUE(Pawn->Movement->bPositionCorrected);
	// The push out of the block is not counted as movement. The velocity stays what one frame of
	// steering gives from rest, 4000 times the frame time, and is not worked out from the change
	// of position.
	EXPECT_TRUE(Pawn->Movement->Velocity.Equals(FVector(4000.f * DeltaSeconds, 0.f, 0.f), 0.01f)) << TCHAR_TO_UTF8(*Pawn->Movement->Velocity.ToString());
}
