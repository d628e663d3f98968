// A walking character's floor may be declared walkable without the floor check's sweeps (pushes in
// a crowd ask after every move). Wherever it is, the floor check itself must then find walkable
// floor: among neighbours touching, overlapping and turned, over a yawed platform, a ramp, a small
// step and ledges, under a low ceiling, at heights from inside the floor to beyond its reach.
#include "MovementTestWorld.h"

#include "Components/CapsuleComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Math/RandomStream.h"

namespace
{
	struct FPlace
	{
		FVector Location;
		float Yaw;
	};
}

class FCharacterFloorCertaintyTest : public FMovementWorldTest
{
protected:
	void SpawnBlock(const FVector& Location, const FVector& Extent, const FRotator& Rotation)
	{
		SpawnTestBlock(World, Location, Extent)->SetActorRotation(Rotation);
	}

	// A character walking on the floor at Location.
	UCharacterMovementComponent* SpawnWalker(const FVector& Location)
	{
		UCharacterMovementComponent* Movement = SpawnFreeCharacter(Location)->GetCharacterMovement();
		Step();
		Movement->SetMovementMode(MOVE_Walking);
		return Movement;
	}

	// Where a trial puts the character: beside a neighbour (touching, a little in or out), or anywhere.
	FVector PickLocation(FRandomStream& Random, const TArray<FPlace>& Neighbours) const
	{
		const float Height = StandZ + Random.FRandRange(-4.f, 70.f);
		if (Random.FRand() < 0.6f)
		{
			const FPlace& Near = Neighbours[Random.RandRange(0, Neighbours.Num() - 1)];
			const float Angle = Random.FRandRange(0.f, 2.f * PI);
			const float Apart = 68.f + Random.FRandRange(-0.4f, 0.4f);
			return FVector(Near.Location.X + Apart * FMath::Cos(Angle), Near.Location.Y + Apart * FMath::Sin(Angle), Height);
		}
		return FVector(Random.FRandRange(-900.f, 900.f), Random.FRandRange(-900.f, 900.f), Height);
	}
};

TEST_F(FCharacterFloorCertaintyTest, AFloorDeclaredWalkableIsOneTheFloorCheckFindsWalkable)
{
	SpawnBlock(FVector(600.f, 0.f, 20.f), FVector(150.f, 150.f, 20.f), FRotator(0.f, 30.f, 0.f));
	SpawnBlock(FVector(-600.f, 0.f, 10.f), FVector(150.f, 150.f, 10.f), FRotator(10.f, 0.f, 0.f));
	SpawnBlock(FVector(0.f, 600.f, 15.f), FVector(40.f, 40.f, 15.f), FRotator::ZeroRotator);
	SpawnBlock(FVector(0.f, -600.f, 200.f), FVector(150.f, 150.f, 10.f), FRotator::ZeroRotator);
	// The world's floor ends at 2,000: a ledge.
	const TArray<FPlace> Neighbours = {{FVector(0.f, 0.f, StandZ), 0.f}, {FVector(68.f, 0.f, StandZ), 0.f}, {FVector(0.f, 68.f, StandZ), 45.f},
		{FVector(300.f, 300.f, StandZ), 90.f}, {FVector(600.f, 0.f, StandZ + 40.f), 17.f}, {FVector(1975.f, 0.f, StandZ), 0.f}, {FVector(0.f, 600.f, StandZ + 30.f), 0.f}};
	for (const FPlace& Place : Neighbours)
	{
		SpawnTestCharacter(World, Place.Location)->SetActorRotation(FRotator(0.f, Place.Yaw, 0.f));
	}
	ACharacter* Character = SpawnFreeCharacter(FVector(-300.f, -300.f, StandZ));
	UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
	Step();
	Movement->SetMovementMode(MOVE_Walking);
	FRandomStream Random(73);
	int32 Certain = 0;
	int32 Walkable = 0;
	for (int32 Trial = 0; Trial < 4000; ++Trial)
	{
		const FVector Location = Random.FRand() < 0.1f ? FVector(Random.FRandRange(1900.f, 2050.f), Random.FRandRange(-100.f, 100.f), StandZ)
														 : PickLocation(Random, Neighbours);
		Character->SetActorLocation(Location, false, nullptr, ETeleportType::TeleportPhysics);
		const bool bCertain = Movement->IsWalkableFloorCertainAt(Location);
		FFindFloorResult Floor;
		Movement->FindFloor(Location, Floor, false);
		ASSERT_TRUE(!bCertain || Floor.IsWalkableFloor()) << "trial " << Trial << " at " << TCHAR_TO_UTF8(*Location.ToString());
		Certain += bCertain;
		Walkable += Floor.IsWalkableFloor();
	}
	// Both answers and floors that are not walkable, often enough to mean something.
	EXPECT_GT(Certain, 1000);
	EXPECT_GT(Walkable - Certain, 300);
	EXPECT_GT(4000 - Walkable, 100);
}

// Only a walking character's check is answered, and only on floor its own walkable slope allows.
TEST_F(FCharacterFloorCertaintyTest, WhereTheFloorIsNotTakenForWalkable)
{
	const FVector Standing(0.f, 0.f, StandZ);
	UCharacterMovementComponent* Movement = SpawnWalker(Standing);
	EXPECT_TRUE(Movement->IsWalkableFloorCertainAt(Standing));
	EXPECT_FALSE(Movement->IsWalkableFloorCertainAt(FVector(0.f, 0.f, StandZ + 60.f))) << "beyond the sweep's reach";
	EXPECT_FALSE(Movement->IsWalkableFloorCertainAt(FVector(2010.f, 0.f, StandZ))) << "its centre past the ledge";
	Movement->SetWalkableFloorZ(0.9999f);
	EXPECT_FALSE(Movement->IsWalkableFloorCertainAt(Standing)) << "a floor only a tilt of nothing may walk";
	Movement->SetWalkableFloorZ(0.71f);
	Movement->SetMovementMode(MOVE_Falling);
	EXPECT_FALSE(Movement->IsWalkableFloorCertainAt(Standing)) << "falling";
}

// The proof looks at no more than 16 bodies around the capsule; past that the sweeps decide.
TEST_F(FCharacterFloorCertaintyTest, AFloorOfMoreBodiesThanTheProofTakesIsLeftToTheSweeps)
{
	const FVector Standing(0.f, 0.f, StandZ);
	UCharacterMovementComponent* Movement = SpawnWalker(Standing);
	// Slabs whose tops are the floor's: each is floor the capsule stands on.
	for (int32 Slabs = 1; Slabs <= 16; ++Slabs)
	{
		SpawnTestBlock(World, FVector(0.f, 0.f, -10.f), FVector(100.f, 100.f, 10.f));
		EXPECT_EQ(Movement->IsWalkableFloorCertainAt(Standing), Slabs < 16) << Slabs + 1 << " bodies";
	}
}
