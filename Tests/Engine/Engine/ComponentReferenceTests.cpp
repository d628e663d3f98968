#include "CollisionTestWorld.h"
#include "Components/PrimitiveComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/EngineTypes.h"
#include "Engine/World.h"
#include "UObject/NameProperty.h"
#include "UObject/StructProperty.h"

#include <gtest/gtest.h>

namespace
{
	class FComponentReferenceTest : public FCollisionWorldTest
	{
	};
}

TEST_F(FComponentReferenceTest, AReferenceFindsItsComponentByNameOnItsOwnOrTheNamedActor)
{
	ACollisionTestActor* Owner = SpawnSphere(World, TEXT("Owner"), FVector::ZeroVector, 10.f);
	ACollisionTestActor* Other = SpawnSphere(World, TEXT("Other"), FVector(500.f, 0.f, 0.f), 10.f);
	FComponentReference Reference;
	EXPECT_EQ(Reference.GetComponent(Owner), RootOf(Owner)) << "nothing named: the root";
	Reference.ComponentProperty = TEXT("Sphere");
	EXPECT_EQ(Reference.GetComponent(Owner), RootOf(Owner));
	Reference.OtherActor = Other;
	EXPECT_EQ(Reference.GetComponent(Owner), RootOf(Other));
	Reference.ComponentProperty = TEXT("Missing");
	EXPECT_EQ(Reference.GetComponent(Owner), nullptr);
	EXPECT_EQ(FComponentReference().GetComponent(nullptr), nullptr);
}

// Swept as it would move, the component hits what its own responses meet on the way and never
// itself.
TEST_F(FComponentReferenceTest, AComponentSweepUsesTheComponentsShapeAndResponses)
{
	ACollisionTestActor* Mover = SpawnSphere(World, TEXT("Mover"), FVector::ZeroVector, 20.f, TEXT("OverlapOnlyPawn"));
	SpawnCapsule(World, TEXT("Pawn"), FVector(300.f, 0.f, 0.f), 30.f, 60.f);
	SpawnBox(World, TEXT("Wall"), FVector(300.f, 300.f, 0.f), FVector(50.f));
	TArray<FHitResult> Hits;
	World->ComponentSweepMulti(Hits, RootOf(Mover), FVector::ZeroVector, FVector(600.f, 0.f, 0.f), FQuat::Identity, FComponentQueryParams::DefaultComponentQueryParams);
	EXPECT_EQ(Describe(Hits), TEXT("Pawn"));
	World->ComponentSweepMulti(Hits, RootOf(Mover), FVector(0.f, 300.f, 0.f), FVector(600.f, 300.f, 0.f), FQuat::Identity, FComponentQueryParams::DefaultComponentQueryParams);
	EXPECT_EQ(Describe(Hits), TEXT("")) << "the wall is of a channel the mover ignores";
}

// A profile that arrives as data (a content part's line) takes effect when the part registers.
TEST_F(FComponentReferenceTest, AProfileNamedAsDataTakesEffectAtRegistration)
{
	ACollisionTestActor* Actor = SpawnSphere(World, TEXT("Holder"), FVector::ZeroVector, 10.f);
	USphereComponent* Part = NewObject<USphereComponent>(Actor, TEXT("Part"));
	const FStructProperty* Body = CastField<FStructProperty>(USphereComponent::StaticClass()->FindPropertyByName(TEXT("BodyInstance")));
	ASSERT_NE(Body, nullptr);
	const FNameProperty* Name = CastField<FNameProperty>(Body->Struct->FindPropertyByName(TEXT("CollisionProfileName")));
	ASSERT_NE(Name, nullptr);
	*Name->ContainerPtrToValuePtr<FName>(Body->ContainerPtrToValuePtr<void>(Part)) = TEXT("OverlapOnlyPawn");
	EXPECT_EQ(Part->GetCollisionResponseToChannel(ECC_Pawn), ECR_Block) << "only the name so far";
	Part->RegisterComponent();
	EXPECT_EQ(Part->GetCollisionResponseToChannel(ECC_Pawn), ECR_Overlap);
	EXPECT_EQ(Part->GetCollisionObjectType(), ECC_WorldDynamic);
}
