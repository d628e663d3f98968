#include "CollisionTestWorld.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "PhysicsEngine/BodySetup.h"
#include "ProceduralMeshComponent.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
	// Three boxes a metre wide, side by side along X from -50 to 250.
	TArray<FKBoxElem> ThreeBoxes()
	{
		TArray<FKBoxElem> Boxes;
		for (int32 Index = 0; Index < 3; ++Index)
		{
			FKBoxElem& Box = Boxes.Emplace_GetRef(100.f, 100.f, 100.f);
			Box.Center = FVector(100.f * Index, 0.f, 0.f);
		}
		return Boxes;
	}

	class FCompoundBodyTest : public FCollisionWorldTest
	{
	protected:
		// A procedural mesh whose collision is Boxes, overlapping pawns and blocking traces.
		UProceduralMeshComponent* SpawnShape(const TArray<FKBoxElem>& Boxes, const FVector& Location = FVector::ZeroVector)
		{
			FActorSpawnParameters Params;
			Params.bDeferConstruction = true;
			ACollisionTestActor* Actor = World->SpawnActor<ACollisionTestActor>(Params);
			Actor->Label = TEXT("Shape");
			UProceduralMeshComponent* Mesh = NewObject<UProceduralMeshComponent>(Actor, TEXT("Mesh"));
			Mesh->bUseComplexAsSimpleCollision = false;
			MakeVolume(*Mesh);
			Mesh->SetCollisionResponseToChannel(ECC_Visibility, ECR_Block);
			Actor->SetRootComponent(Mesh);
			Mesh->SetWorldLocation(Location);
			Actor->BindComponentEvents(Mesh);
			Mesh->RegisterComponent();
			Actor->FinishSpawning(FTransform(Location));
			Mesh->GetBodySetup()->AggGeom.BoxElems = Boxes;
			Mesh->UpdateCollision();
			return Mesh;
		}

		bool TraceDown(float X, FHitResult* OutHit = nullptr) const
		{
			FHitResult Hit;
			const bool bHit = World->LineTraceSingleByChannel(Hit, FVector(X, 0.f, 500.f), FVector(X, 0.f, -500.f), ECC_Visibility);
			if (OutHit != nullptr)
			{
				*OutHit = Hit;
			}
			return bHit;
		}
	};
}

// The boxes make one body: traces meet the box under them, a removed box is gone once the body
// is refreshed, and the kept ones stay where they were.
TEST_F(FCompoundBodyTest, TracesMeetTheBoxesOfTheBody)
{
	UProceduralMeshComponent* Mesh = SpawnShape(ThreeBoxes(), FVector(0.f, 0.f, 100.f));
	for (const float X : {0.f, 100.f, 200.f})
	{
		FHitResult Hit;
		ASSERT_TRUE(TraceDown(X, &Hit)) << X;
		EXPECT_EQ(Hit.GetComponent(), Mesh) << X;
		EXPECT_NEAR(Hit.ImpactPoint.Z, 150.f, 0.1f) << X;
	}
	EXPECT_FALSE(TraceDown(300.f)) << "past the last box";
	FHitResult Swept;
	ASSERT_TRUE(World->SweepSingleByChannel(Swept, FVector(-300.f, 0.f, 100.f), FVector(500.f, 0.f, 100.f), FQuat::Identity, ECC_Visibility,
		FCollisionShape::MakeSphere(20.f)));
	EXPECT_EQ(Swept.GetComponent(), Mesh);
	EXPECT_NEAR(Swept.Location.X, -70.f, 0.5f) << "a sphere swept along the row stops at the first box";

	Mesh->GetBodySetup()->AggGeom.BoxElems.RemoveAt(1);
	EXPECT_TRUE(TraceDown(100.f)) << "not refreshed yet";
	Mesh->UpdateCollision();
	EXPECT_FALSE(TraceDown(100.f)) << "the removed box's place";
	EXPECT_TRUE(TraceDown(200.f)) << "a kept box";
	EXPECT_TRUE(TraceDown(0.f)) << "a kept box";

	// Moved boxes are met where they went; a bad box is left out, the others stay.
	TArray<FKBoxElem>& Boxes = Mesh->GetBodySetup()->AggGeom.BoxElems;
	Boxes[0].Center.X = 600.f;
	Boxes[1].X = -5.f;
	Mesh->UpdateCollision();
	EXPECT_TRUE(TraceDown(600.f));
	EXPECT_FALSE(TraceDown(0.f));
	EXPECT_FALSE(TraceDown(200.f)) << "a box of negative size is no box";
	Boxes[1].X = std::numeric_limits<float>::quiet_NaN();
	Boxes[0].Y = std::numeric_limits<float>::infinity();
	Mesh->UpdateCollision();
	EXPECT_FALSE(TraceDown(600.f)) << "no usable box is no body";

	// The owner's move carries the body along.
	Boxes = ThreeBoxes();
	Mesh->UpdateCollision();
	Mesh->SetWorldLocation(FVector(1000.f, 0.f, 100.f));
	EXPECT_FALSE(TraceDown(100.f));
	EXPECT_TRUE(TraceDown(1100.f));
	EXPECT_FALSE(TraceDown(1330.f));
	Boxes[2].X = 300.f;
	Mesh->UpdateCollision();
	EXPECT_TRUE(TraceDown(1330.f)) << "a box grown in place";

	// The triangles standing for the simple shapes make no body here.
	Mesh->bUseComplexAsSimpleCollision = true;
	Mesh->UpdateCollision();
	EXPECT_FALSE(TraceDown(1100.f));
}

// A capsule walked through the row of boxes overlaps the one body from the first box to the
// last: one begin and one end; the shape's own overlap look-up finds the capsule too, and the
// capsule's closest point on the body is on the nearest box.
TEST_F(FCompoundBodyTest, ACapsuleThroughTheBoxesBeginsAndEndsOneOverlap)
{
	UProceduralMeshComponent* Mesh = SpawnShape(ThreeBoxes());
	ACollisionTestActor* Shape = Cast<ACollisionTestActor>(Mesh->GetOwner());
	ACollisionTestActor* Walker = SpawnCapsule(World, TEXT("Walker"), FVector(-300.f, 0.f, 0.f), 30.f, 80.f, TEXT("Pawn"), [](UPrimitiveComponent& Capsule) { MakeVolume(Capsule); });
	for (int32 Step = 1; Step <= 30; ++Step)
	{
		Walker->SetActorLocation(FVector(-300.f + Step * 25.f, 0.f, 0.f));
	}
	EXPECT_EQ(FString::Join(Shape->Events.FilterByPredicate([](const FString& Event) { return Event.Contains(TEXT("Overlap")); }), TEXT(", ")),
		TEXT("Shape.BeginOverlap:Walker, Shape.ActorBeginOverlap:Walker, Shape.EndOverlap:Walker, Shape.ActorEndOverlap:Walker"));

	Walker->SetActorLocation(FVector(200.f, 0.f, 0.f));
	EXPECT_TRUE(Mesh->IsOverlappingActor(Walker));
	// The shape's own refresh with the capsule inside changes nothing; moving its boxes away ends it.
	Mesh->UpdateCollision();
	Mesh->UpdateOverlaps();
	EXPECT_TRUE(Mesh->IsOverlappingActor(Walker));
	for (FKBoxElem& Box : Mesh->GetBodySetup()->AggGeom.BoxElems)
	{
		Box.Center.Y += 1000.f;
	}
	Mesh->UpdateCollision();
	Mesh->UpdateOverlaps();
	EXPECT_FALSE(Mesh->IsOverlappingActor(Walker));

	FVector OnBody;
	EXPECT_NEAR(Mesh->GetClosestPointOnCollision(FVector(200.f, 800.f, 0.f), OnBody), 150.f, 0.1f);
	EXPECT_TRUE(OnBody.Equals(FVector(200.f, 950.f, 0.f), 0.1f)) << *OnBody.ToString();
	EXPECT_EQ(Mesh->GetClosestPointOnCollision(FVector(0.f, 1000.f, 0.f), OnBody), 0.f) << "inside a box";
}
