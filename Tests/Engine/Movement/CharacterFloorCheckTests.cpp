#include "FloorCheckTestTypes.h"
#include "MovementTestWorld.h"

#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"

namespace
{
	// A character resting on a platform, and blocks to change around it.
	struct FFloorScene
	{
		ATestBlock* Platform = nullptr;
		// Inside the platform, under the character's feet: it changes no floor where it is.
		ATestBlock* Buried = nullptr;
		// Far from the character.
		ATestBlock* Far = nullptr;
		AFloorCheckTestCharacter* Character = nullptr;
		UFloorCheckTestMovement* Movement = nullptr;
	};

	struct FFloorChange
	{
		const TCHAR* Name;
		// Whether the next floor check must sweep again: the change is near the floor, or is the
		// character's own location, capsule or settings.
		bool bMustSweep;
		TFunction<void(UWorld*, const FFloorScene&)> Apply;
	};
}

// A character resting on a platform answers its floor checks from its last sweep until something
// near its floor changes. Every floor check of these tests is asked again with a fresh sweep
// (UFloorCheckTestMovement), so an answer kept too long shows up as a mismatch.
class FCharacterFloorCheckTest : public FMovementWorldTest
{
protected:
	// The platform's top face, above the world's floor, so the platform can go away.
	static constexpr float PlatformTop = 100.f;

	FFloorScene SpawnRestingScene()
	{
		FFloorScene Scene;
		Scene.Platform = SpawnTestBlock(World, FVector(0.f, 0.f, PlatformTop - 50.f), FVector(300.f, 300.f, 50.f));
		Scene.Buried = SpawnTestBlock(World, FVector(10.f, 0.f, PlatformTop - 30.f), FVector(5.f, 5.f, 5.f));
		Scene.Far = SpawnTestBlock(World, FVector(900.f, 0.f, 50.f), FVector(20.f, 20.f, 20.f));
		FActorSpawnParameters Params;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		Scene.Character = World->SpawnActor<AFloorCheckTestCharacter>(FVector(0.f, 0.f, PlatformTop + StandZ), FRotator::ZeroRotator, Params);
		Scene.Movement = Scene.Character->GetFloorCheckMovement();
		Scene.Movement->bRunPhysicsWithNoController = true;
		Step();
		StepUntil([&] { return Scene.Movement->IsMovingOnGround() && Scene.Movement->Velocity.IsZero(); }, 60);
		Step(3);
		return Scene;
	}

	void DestroyScene(const FFloorScene& Scene)
	{
		for (AActor* Actor : TArray<AActor*>{Scene.Character, Scene.Platform, Scene.Buried, Scene.Far})
		{
			if (IsValid(Actor))
			{
				Actor->Destroy();
			}
		}
		Step();
	}
};

TEST_F(FCharacterFloorCheckTest, ARestingCharacterSweepsItsFloorOnceAndAnswersTheSameAfterwards)
{
	const FFloorScene Scene = SpawnRestingScene();
	ASSERT_TRUE(Scene.Movement->IsMovingOnGround());
	ASSERT_TRUE(Scene.Movement->CurrentFloor.IsWalkableFloor());
	const FVector Rest = Scene.Character->GetActorLocation();
	const int32 Sweeps = Scene.Movement->FloorSweeps;
	const int32 Reused = Scene.Movement->ReusedFloorChecks;
	Step(30);
	EXPECT_EQ(Scene.Movement->FloorSweeps, Sweeps);
	EXPECT_EQ(Scene.Movement->ReusedFloorChecks, Reused + 30);
	EXPECT_EQ(Scene.Character->GetActorLocation(), Rest);
	EXPECT_EQ(Scene.Movement->CurrentFloor.HitResult.GetComponent(), Scene.Platform->Box);
	EXPECT_TRUE(Scene.Movement->Mismatches.IsEmpty()) << TCHAR_TO_UTF8(*FString::Join(Scene.Movement->Mismatches, TEXT("; ")));
}

TEST_F(FCharacterFloorCheckTest, ChangesNearTheFloorSweepAgainAndOthersKeepTheAnswer)
{
	const FFloorChange Changes[] = {
		{TEXT("a block appears under one side of the feet"), true,
			[](UWorld* World, const FFloorScene&) { SpawnTestBlock(World, FVector(40.f, 0.f, PlatformTop), FVector(10.f, 10.f, 1.f)); }},
		{TEXT("a block appears inside the platform under the feet"), true,
			[](UWorld* World, const FFloorScene&) { SpawnTestBlock(World, FVector(-10.f, 5.f, PlatformTop - 20.f), FVector(5.f, 5.f, 5.f)); }},
		{TEXT("the far block slides under the feet"), true,
			[](UWorld*, const FFloorScene& S) { S.Far->SetActorLocation(FVector(0.f, 30.f, PlatformTop - 10.f)); }},
		{TEXT("the buried block slides away"), true, [](UWorld*, const FFloorScene& S) { S.Buried->SetActorLocation(FVector(600.f, 0.f, 50.f)); }},
		{TEXT("the buried block is destroyed"), true, [](UWorld*, const FFloorScene& S) { S.Buried->Destroy(); }},
		{TEXT("the buried block stops colliding"), true, [](UWorld*, const FFloorScene& S) { S.Buried->Box->SetCollisionEnabled(ECollisionEnabled::NoCollision); }},
		{TEXT("the platform sinks a little"), true, [](UWorld*, const FFloorScene& S) { S.Platform->AddActorWorldOffset(FVector(0.f, 0.f, -1.5f)); }},
		{TEXT("the platform rises a little"), true, [](UWorld*, const FFloorScene& S) { S.Platform->AddActorWorldOffset(FVector(0.f, 0.f, 1.f)); }},
		{TEXT("the platform grows thicker"), true, [](UWorld*, const FFloorScene& S) { S.Platform->Box->SetBoxExtent(FVector(300.f, 300.f, 51.f)); }},
		{TEXT("the platform is destroyed"), true, [](UWorld*, const FFloorScene& S) { S.Platform->Destroy(); }},
		{TEXT("the platform stops blocking pawns"), true, [](UWorld*, const FFloorScene& S) { S.Platform->Box->SetCollisionResponseToChannel(ECC_Pawn, ECR_Ignore); }},
		{TEXT("the platform turns unwalkable"), true,
			[](UWorld*, const FFloorScene& S) { S.Platform->Box->SetWalkableSlopeOverride(FWalkableSlopeOverride(WalkableSlope_Unwalkable, 0.f)); }},
		{TEXT("the character's capsule shrinks"), true, [](UWorld*, const FFloorScene& S) { S.Character->GetCapsuleComponent()->SetCapsuleSize(30.f, 80.f); }},
		{TEXT("the character is moved a unit"), true, [](UWorld*, const FFloorScene& S) { S.Character->SetActorLocation(S.Character->GetActorLocation() + FVector(1.f, 0.f, 0.f)); }},
		{TEXT("the character's walkable angle narrows"), true, [](UWorld*, const FFloorScene& S) { S.Movement->SetWalkableFloorZ(0.999f); }},
		{TEXT("nothing"), false, [](UWorld*, const FFloorScene&) {}},
		{TEXT("the far block moves"), false, [](UWorld*, const FFloorScene& S) { S.Far->AddActorWorldOffset(FVector(0.f, 50.f, 0.f)); }},
		{TEXT("the far block is destroyed"), false, [](UWorld*, const FFloorScene& S) { S.Far->Destroy(); }},
		{TEXT("a block appears far away"), false, [](UWorld* World, const FFloorScene&) { SpawnTestBlock(World, FVector(-700.f, 0.f, PlatformTop + 20.f), FVector(20.f, 20.f, 20.f)); }},
		{TEXT("the character turns"), false, [](UWorld*, const FFloorScene& S) { S.Character->SetActorRotation(FRotator(0.f, 90.f, 0.f)); }},
	};
	for (const FFloorChange& Change : Changes)
	{
		SCOPED_TRACE(Change.Name);
		const FFloorScene Scene = SpawnRestingScene();
		ASSERT_TRUE(Scene.Movement->CurrentFloor.IsWalkableFloor());
		const int32 Sweeps = Scene.Movement->FloorSweeps;
		Change.Apply(World, Scene);
		Step();
		if (Change.bMustSweep)
		{
			EXPECT_GT(Scene.Movement->FloorSweeps, Sweeps);
		}
		// Whatever followed (a fall, a landing, standing on the new block) is checked too.
		Step(20);
		if (!Change.bMustSweep)
		{
			EXPECT_EQ(Scene.Movement->FloorSweeps, Sweeps);
		}
		EXPECT_TRUE(Scene.Movement->Mismatches.IsEmpty()) << TCHAR_TO_UTF8(*FString::Join(Scene.Movement->Mismatches, TEXT("; ")));
		DestroyScene(Scene);
	}
}

// A kept answer is checked from the last check that found nothing changed near the floor, not from
// the sweep: changes far away come first here, so a change near the floor after them must still
// be seen, whether a body came, went or moved.
TEST_F(FCharacterFloorCheckTest, AChangeNearTheFloorAfterChangesElsewhereSweepsAgain)
{
	const FFloorChange NearChanges[] = {
		{TEXT("a block appears under one side of the feet"), true,
			[](UWorld* World, const FFloorScene&) { SpawnTestBlock(World, FVector(40.f, 0.f, PlatformTop), FVector(10.f, 10.f, 1.f)); }},
		{TEXT("the buried block slides away"), true, [](UWorld*, const FFloorScene& S) { S.Buried->SetActorLocation(FVector(600.f, 0.f, 50.f)); }},
		{TEXT("the buried block is destroyed"), true, [](UWorld*, const FFloorScene& S) { S.Buried->Destroy(); }},
		{TEXT("the platform sinks a little"), true, [](UWorld*, const FFloorScene& S) { S.Platform->AddActorWorldOffset(FVector(0.f, 0.f, -1.5f)); }},
	};
	for (const FFloorChange& Change : NearChanges)
	{
		SCOPED_TRACE(Change.Name);
		const FFloorScene Scene = SpawnRestingScene();
		ASSERT_TRUE(Scene.Movement->CurrentFloor.IsWalkableFloor());
		const int32 Sweeps = Scene.Movement->FloorSweeps;
		for (int32 Round = 0; Round < 3; ++Round)
		{
			Scene.Far->AddActorWorldOffset(FVector(0.f, 50.f, 0.f));
			Step(2);
		}
		ASSERT_EQ(Scene.Movement->FloorSweeps, Sweeps);
		Change.Apply(World, Scene);
		Step();
		EXPECT_GT(Scene.Movement->FloorSweeps, Sweeps);
		Step(20);
		EXPECT_TRUE(Scene.Movement->Mismatches.IsEmpty()) << TCHAR_TO_UTF8(*FString::Join(Scene.Movement->Mismatches, TEXT("; ")));
		DestroyScene(Scene);
	}
}

TEST_F(FCharacterFloorCheckTest, AWalkingCharacterReusesNoFloorCheckUntilItStops)
{
	// Into a wall at 45 degrees, so it slides along it, then to rest.
	const FFloorScene Scene = SpawnRestingScene();
	SpawnTestBlock(World, FVector(120.f, 0.f, PlatformTop + 100.f), FVector(50.f, 200.f, 100.f));
	for (int32 Frame = 0; Frame < 60; ++Frame)
	{
		const FVector Before = Scene.Character->GetActorLocation();
		const int32 Reused = Scene.Movement->ReusedFloorChecks;
		Scene.Character->AddMovementInput(FVector(1.f, 1.f, 0.f).GetSafeNormal());
		Step();
		if (Scene.Character->GetActorLocation() != Before)
		{
			EXPECT_EQ(Scene.Movement->ReusedFloorChecks, Reused) << "frame " << Frame;
		}
	}
	EXPECT_GT(Scene.Character->GetActorLocation().Y, 100.f);
	Step(60);
	ASSERT_TRUE(Scene.Movement->Velocity.IsZero());
	const int32 Reused = Scene.Movement->ReusedFloorChecks;
	Step(10);
	EXPECT_EQ(Scene.Movement->ReusedFloorChecks, Reused + 10);
	EXPECT_TRUE(Scene.Movement->Mismatches.IsEmpty()) << TCHAR_TO_UTF8(*FString::Join(Scene.Movement->Mismatches, TEXT("; ")));
}
