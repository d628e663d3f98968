#include "MovementTestWorld.h"

#include "Components/CapsuleComponent.h"
#include "GameFramework/KillZVolume.h"
#include "GameFramework/ProjectileMovementComponent.h"
#include "GameFramework/WorldSettings.h"

class FCharacterKillZTest : public FMovementWorldTest
{
};

struct FKillZCase
{
	const TCHAR* Name;
	// The kill height relative to the character's resting Z.
	float KillZOffset;
	bool bGivesDamageType;
	int32 ExpectedFalls;
};

TEST_F(FCharacterKillZTest, ACharacterBelowTheKillHeightFallsOutOfTheWorldOnceWithItsDamageType)
{
	const FKillZCase Cases[] = {
		{TEXT("above"), -1.f, true, 0},
		{TEXT("at"), 0.f, true, 0},
		{TEXT("below"), 1.f, true, 1},
		{TEXT("below, no damage type"), 1.f, false, 1},
	};
	AWorldSettings* Settings = World->GetWorldSettings();
	ASSERT_NE(Settings, nullptr);
	for (const FKillZCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ATestCharacter* Character = SpawnFreeCharacter(FVector(0.f, 0.f, StandZ));
		ASSERT_TRUE(StepUntil([&] { return Character->GetCharacterMovement()->IsMovingOnGround() && Character->GetCharacterMovement()->Velocity.IsZero(); }, 60));
		Settings->KillZ = Character->GetActorLocation().Z + Case.KillZOffset;
		Settings->KillZDamageType = Case.bGivesDamageType ? UTestKillZDamageType::StaticClass() : nullptr;
		Step(30);
		ASSERT_EQ(Character->FellOutOfWorldTypes.Num(), Case.ExpectedFalls);
		if (Case.ExpectedFalls > 0)
		{
			const UDamageType* Expected = Case.bGivesDamageType ? GetDefault<UTestKillZDamageType>() : GetDefault<UDamageType>();
			EXPECT_EQ(Character->FellOutOfWorldTypes[0], Expected);
			// The default answer to the fall takes the actor out of the world.
			EXPECT_TRUE(Character->IsActorBeingDestroyed() || !IsValid(Character));
		}
		else
		{
			EXPECT_FALSE(Character->IsActorBeingDestroyed());
			Character->Destroy();
		}
		Settings->KillZ = -1048575.f;
	}
}

// A kill volume hands what enters it the same damage type as the kill height does.
TEST_F(FCharacterKillZTest, AnActorEnteringAKillVolumeFallsOutOfTheWorldWithTheWorldsDamageType)
{
	AWorldSettings* Settings = World->GetWorldSettings();
	AKillZVolume* Volume = World->SpawnActor<AKillZVolume>();
	ASSERT_NE(Volume, nullptr);
	for (const bool bGivesDamageType : {true, false})
	{
		SCOPED_TRACE(bGivesDamageType ? TEXT("damage type given") : TEXT("none given"));
		Settings->KillZDamageType = bGivesDamageType ? UTestKillZDamageType::StaticClass() : nullptr;
		ATestCharacter* Character = SpawnFreeCharacter(FVector(0.f, 0.f, StandZ));
		Volume->NotifyActorBeginOverlap(Character);
		ASSERT_EQ(Character->FellOutOfWorldTypes.Num(), 1);
		EXPECT_EQ(Character->FellOutOfWorldTypes[0], bGivesDamageType ? GetDefault<UTestKillZDamageType>() : GetDefault<UDamageType>());
	}
	Volume->NotifyActorBeginOverlap(Volume);
	EXPECT_FALSE(Volume->IsActorBeingDestroyed()) << "the volume does not kill itself";
	Settings->KillZDamageType = nullptr;
}

// Below the kill height a projectile falls out of the world where it is its own authority; a
// client's copy of a replicated one flies on until the host's goes.
TEST_F(FCharacterKillZTest, AProjectileBelowTheKillHeightFallsOutOfTheWorldOnlyOnItsAuthority)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bReplicates;
		ENetRole Role;
		bool bFalls;
	};
	const FCase Cases[] = {
		{TEXT("the host's replicated projectile"), true, ROLE_Authority, true},
		{TEXT("a client's copy of a replicated projectile"), true, ROLE_SimulatedProxy, false},
		{TEXT("a projectile of the client's own"), false, ROLE_Authority, true},
	};
	AWorldSettings* Settings = World->GetWorldSettings();
	Settings->KillZ = 0.f;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ATestFallingActor* Projectile = World->SpawnActor<ATestFallingActor>(FVector(0.f, 0.f, -100.f), FRotator::ZeroRotator);
		ASSERT_NE(Projectile, nullptr);
		Projectile->SetReplicates(Case.bReplicates);
		Projectile->SetRole(Case.Role);
		UProjectileMovementComponent* Movement = NewObject<UProjectileMovementComponent>(Projectile);
		Movement->ProjectileGravityScale = 0.f;
		Movement->RegisterComponent();
		Movement->SetUpdatedComponent(Projectile->GetRootComponent());
		Movement->Velocity = FVector(1000.f, 0.f, 0.f);
		Movement->TickComponent(0.1f, LEVELTICK_All, nullptr);
		EXPECT_EQ(Projectile->FellOutOfWorldTypes.Num(), Case.bFalls ? 1 : 0);
		EXPECT_EQ(Projectile->IsActorBeingDestroyed(), Case.bFalls);
		EXPECT_NEAR(Projectile->GetActorLocation().X, Case.bFalls ? 0.f : 100.f, 0.01f) << "a fallen projectile moves no more";
		Projectile->SetRole(ROLE_Authority);
		Projectile->Destroy();
	}
	Settings->KillZ = -1048575.f;
}

TEST_F(FCharacterKillZTest, ACharacterFallingPastTheFloorIsTakenOutJustBelowTheKillHeight)
{
	// Beside the floor nothing stops it: without a kill height it would fall for ever.
	AWorldSettings* Settings = World->GetWorldSettings();
	Settings->KillZ = -2000.f;
	ATestCharacter* Character = SpawnFreeCharacter(FVector(100000.f, 100000.f, 0.f));
	float FellAtZ = 0.f;
	EXPECT_TRUE(StepUntil([&] { FellAtZ = Character->GetActorLocation().Z; return Character->FellOutOfWorldTypes.Num() > 0; }, 10 * 60));
	EXPECT_EQ(Character->FellOutOfWorldTypes.Num(), 1);
	EXPECT_LT(FellAtZ, -2000.f);
	// A frame's fall at most, at the terminal speed.
	EXPECT_GT(FellAtZ, -2000.f - 4000.f * DeltaSeconds - 1.f);
}

struct FOverlapCase
{
	const TCHAR* Name;
	// Where the walker stands from the body it is inside of when that body starts blocking.
	FVector Offset;
};

// A body that let characters through (as a downed player does) blocks them again, put back in
// place, while one stands inside it: the walker is pushed out over the thin floor, never through.
TEST_F(FCharacterKillZTest, ACharacterInsideABodyThatStartsBlockingIsPushedOutAboveAThinFloor)
{
	const FVector FloorCentre(6000.f, 0.f, 0.f);
	// As thin as a room's floor.
	SpawnTestBlock(World, FloorCentre - FVector(0.f, 0.f, 10.f), FVector(1000.f, 1000.f, 10.f));
	const FOverlapCase Cases[] = {
		{TEXT("same place"), FVector::ZeroVector},
		{TEXT("a little beside"), FVector(3.f, 0.f, 0.f)},
		{TEXT("half beside"), FVector(30.f, 10.f, 0.f)},
		{TEXT("on its shoulders"), FVector(1.f, 0.f, 120.f)},
	};
	for (const FOverlapCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ATestCharacter* Body = SpawnFreeCharacter(FloorCentre + FVector(0.f, 0.f, StandZ));
		Body->GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_Pawn, ECR_Ignore);
		ATestCharacter* Walker = SpawnFreeCharacter(FloorCentre + Case.Offset + FVector(0.f, 0.f, StandZ));
		Step(1);
		Body->GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_Pawn, ECR_Block);
		Body->SetActorLocation(Walker->GetActorLocation() - Case.Offset, false, nullptr, ETeleportType::TeleportPhysics);
		float LowestZ = Walker->GetActorLocation().Z;
		for (int32 Frame = 0; Frame < 60; ++Frame)
		{
			Walker->AddMovementInput(FVector(-1.f, -1.f, 0.f).GetSafeNormal());
			Step();
			LowestZ = FMath::Min(LowestZ, Walker->GetActorLocation().Z);
		}
		EXPECT_GT(LowestZ, StandZ - 5.f);
		EXPECT_TRUE(Walker->GetCharacterMovement()->IsMovingOnGround());
		Body->Destroy();
		Walker->Destroy();
	}
}
