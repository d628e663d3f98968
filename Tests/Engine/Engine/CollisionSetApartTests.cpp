// Shapes that answer only queries of their own object type (characters' soft-collision shapes) are
// kept apart from the other bodies, so that the other queries never walk them. Every kind of query
// must still find them when it may touch them, miss them when it may not, and a shape whose
// responses change must be found (or not) as its new responses say, in both directions.
#include "CollisionTestWorld.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "Private/CollisionScene.h"
#include "WorldCollision.h"

#include <gtest/gtest.h>

namespace
{
	constexpr ECollisionChannel SoftChannel = ECC_GameTraceChannel9;

	void MakeSoftShape(UPrimitiveComponent& Component)
	{
		Component.SetCollisionObjectType(SoftChannel);
		Component.SetCollisionResponseToAllChannels(ECR_Ignore);
		Component.SetCollisionResponseToChannel(SoftChannel, ECR_Overlap);
	}

	// What each kind of query at the shape finds of it, on one channel (a query that overlaps
	// everything on it), as letters: S sweep, O overlap, L line, T object type.
	FString Found(UWorld& World, const UPrimitiveComponent* Shape, ECollisionChannel Channel)
	{
		const FVector Centre = Shape->GetComponentLocation();
		const FVector From = Centre - FVector(200.f, 0.f, 0.f);
		const FVector To = Centre + FVector(200.f, 0.f, 0.f);
		FCollisionResponseParams Responses;
		Responses.CollisionResponse.SetAllChannels(ECR_Overlap);
		auto Has = [Shape](const auto& Results) { return Results.ContainsByPredicate([Shape](const auto& Each) { return Each.GetComponent() == Shape; }); };
		const FCollisionShape Probe = FCollisionShape::MakeSphere(5.f);
		FString Out;
		TArray<FHitResult> Hits;
		World.SweepMultiByChannel(Hits, From, To, FQuat::Identity, Channel, Probe, FCollisionQueryParams::DefaultQueryParam, Responses);
		Out += Has(Hits) ? TEXT("S") : TEXT("");
		TArray<FOverlapResult> Overlaps;
		World.OverlapMultiByChannel(Overlaps, Centre, FQuat::Identity, Channel, Probe, FCollisionQueryParams::DefaultQueryParam, Responses);
		Out += Has(Overlaps) ? TEXT("O") : TEXT("");
		World.LineTraceMultiByChannel(Hits, From, To, Channel, FCollisionQueryParams::DefaultQueryParam, Responses);
		Out += Has(Hits) ? TEXT("L") : TEXT("");
		World.SweepMultiByObjectType(Hits, From, To, FQuat::Identity, FCollisionObjectQueryParams(Channel), Probe, FCollisionQueryParams::DefaultQueryParam);
		Out += Has(Hits) ? TEXT("T") : TEXT("");
		return Out;
	}
}

TEST_F(FCollisionWorldTest, ShapesKeptApartAreFoundByTheQueriesThatMayTouchThem)
{
	ACollisionTestActor* Soft = SpawnCapsule(World, TEXT("Soft"), FVector(0.f, 0.f, 100.f), 40.f, 90.f, TEXT("Pawn"), MakeSoftShape);
	ACollisionTestActor* Pawn = SpawnCapsule(World, TEXT("Pawn"), FVector(500.f, 0.f, 100.f), 34.f, 88.f);
	UPrimitiveComponent* SoftShape = RootOf(Soft);
	UPrimitiveComponent* PawnShape = RootOf(Pawn);
	const FCollisionScene& Scene = *World->GetCollisionScene();

	EXPECT_EQ(Found(*World, SoftShape, SoftChannel), TEXT("SOLT"));
	EXPECT_EQ(Found(*World, SoftShape, ECC_Pawn), TEXT(""));
	EXPECT_EQ(Found(*World, PawnShape, ECC_Pawn), TEXT("SOLT"));
	EXPECT_EQ(Scene.CountBodiesTouching(FBox(FVector(-50.f, -50.f, 0.f), FVector(50.f, 50.f, 200.f)), 0), 1) << "kept apart, still counted";

	// It now blocks pawns: the pawn queries find it; back to its own type only, they miss it again.
	SoftShape->SetCollisionResponseToChannel(ECC_Pawn, ECR_Block);
	EXPECT_EQ(Found(*World, SoftShape, ECC_Pawn), TEXT("SOL"));
	EXPECT_EQ(Found(*World, SoftShape, SoftChannel), TEXT("SOLT"));
	SoftShape->SetCollisionResponseToChannel(ECC_Pawn, ECR_Ignore);
	EXPECT_EQ(Found(*World, SoftShape, ECC_Pawn), TEXT(""));
	// The pawn made a soft shape answers like one, also after a move.
	MakeSoftShape(*PawnShape);
	EXPECT_EQ(Found(*World, PawnShape, SoftChannel), TEXT("SOLT"));
	EXPECT_EQ(Found(*World, PawnShape, ECC_Pawn), TEXT(""));
	Pawn->SetActorLocation(FVector(500.f, 300.f, 100.f));
	EXPECT_EQ(Found(*World, PawnShape, SoftChannel), TEXT("SOLT"));
	Pawn->Destroy();
	EXPECT_EQ(Scene.CountBodiesTouching(FBox(FVector(450.f, 250.f, 0.f), FVector(550.f, 350.f, 200.f)), 0), 0);
}

// Queries on the soft shapes' channel skip the other bodies while none of them answers it; one
// that starts answering it is found, and missed again once it stops or goes.
TEST_F(FCollisionWorldTest, TheOtherBodiesAreWalkedForAChannelOnceOneOfThemAnswersIt)
{
	ACollisionTestActor* Soft = SpawnCapsule(World, TEXT("Soft"), FVector(0.f, 0.f, 100.f), 40.f, 90.f, TEXT("Pawn"), MakeSoftShape);
	ACollisionTestActor* Pawn = SpawnCapsule(World, TEXT("Pawn"), FVector(500.f, 0.f, 100.f), 34.f, 88.f);
	UPrimitiveComponent* PawnShape = RootOf(Pawn);
	EXPECT_EQ(Found(*World, PawnShape, SoftChannel), TEXT(""));

	PawnShape->SetCollisionResponseToChannel(SoftChannel, ECR_Overlap);
	EXPECT_EQ(Found(*World, PawnShape, SoftChannel), TEXT("SOL")) << "answers the channel, though not of its type";
	EXPECT_EQ(Found(*World, RootOf(Soft), SoftChannel), TEXT("SOLT"));
	PawnShape->SetCollisionResponseToChannel(SoftChannel, ECR_Ignore);
	EXPECT_EQ(Found(*World, PawnShape, SoftChannel), TEXT(""));
	EXPECT_EQ(Found(*World, PawnShape, ECC_Pawn), TEXT("SOLT"));

	// Gone, with the channel answered again: nothing of it is left to find.
	PawnShape->SetCollisionResponseToChannel(SoftChannel, ECR_Block);
	EXPECT_EQ(Found(*World, PawnShape, SoftChannel), TEXT("SOL"));
	Pawn->Destroy();
	EXPECT_EQ(Found(*World, PawnShape, SoftChannel), TEXT(""));
	EXPECT_EQ(Found(*World, RootOf(Soft), SoftChannel), TEXT("SOLT"));
}
