#include "EngineTestWorld.h"

#include "Components/SceneComponent.h"
#include "GameFramework/Pawn.h"
#include "Kismet/KismetMathLibrary.h"
#include "Subsystems/NoiseEventRecorder.h"

#include <cstring>

TEST(KismetMathTests, ComposedRotatorsTurnByTheFirstThenTheSecond)
{
	const struct
	{
		FRotator A;
		FRotator B;
	} Cases[] = {
		{FRotator(0.f, 90.f, 0.f), FRotator(30.f, 0.f, 0.f)},
		{FRotator(40.f, 0.f, 0.f), FRotator(0.f, 135.f, 0.f)},
		{FRotator(10.f, -70.f, 25.f), FRotator(-35.f, 20.f, 5.f)},
	};
	const FVector Probes[] = {FVector(1.f, 0.f, 0.f), FVector(0.f, 1.f, 0.f), FVector(0.3f, -0.2f, 0.9f)};
	for (const auto& Case : Cases)
	{
		const FRotator Composed = UKismetMathLibrary::ComposeRotators(Case.A, Case.B);
		for (const FVector& Probe : Probes)
		{
			const FVector Expected = Case.B.RotateVector(Case.A.RotateVector(Probe));
			EXPECT_TRUE(Composed.RotateVector(Probe).Equals(Expected, 1e-4f)) << *Composed.ToString();
		}
	}
}

// A component keeps its last rotator and quaternion conversions; before any conversion they must
// still answer a NaN turn as the conversion would, not with a turn of nothing, whether the
// component hangs from a parent or not.
TEST(SceneComponentTurnTest, ANaNWorldTurnStaysNaNAttachedOrNot)
{
	USceneComponent* Parent = NewObject<USceneComponent>();
	USceneComponent* Loose = NewObject<USceneComponent>();
	USceneComponent* Attached = NewObject<USceneComponent>();
	Attached->SetupAttachment(Parent);
	Attached->SetUsingAbsoluteLocation(true);
	Attached->SetUsingAbsoluteRotation(true);
	Attached->SetUsingAbsoluteScale(true);
	const FTransform NaNTurn(FQuat(NAN, NAN, NAN, NAN), FVector(1.f, 2.f, 3.f));
	for (USceneComponent* Component : {Loose, Attached})
	{
		Component->SetWorldTransform(NaNTurn);
		EXPECT_TRUE(Component->GetComponentQuat().ContainsNaN()) << (Component == Loose ? "loose" : "attached");
		EXPECT_TRUE(Component->GetComponentLocation().Equals(FVector(1.f, 2.f, 3.f))) << (Component == Loose ? "loose" : "attached");
	}
}

// Followers bind to a component's transform event instead of polling it: it must fire for the
// component's own moves and for those its parent causes, with what moved and how, and stop once
// the binding is removed.
TEST(SceneComponentTransformEventTest, MovesOfTheComponentAndOfItsParentAreAnnounced)
{
	USceneComponent* Parent = NewObject<USceneComponent>();
	USceneComponent* Child = NewObject<USceneComponent>();
	Child->SetupAttachment(Parent);
	struct FSeen
	{
		USceneComponent* Component;
		EUpdateTransformFlags Flags;
		ETeleportType Teleport;
		FVector Location;
	};
	TArray<FSeen> Seen;
	const FDelegateHandle Handle = Child->TransformUpdated.AddLambda([&Seen](USceneComponent* Updated, EUpdateTransformFlags Flags, ETeleportType Teleport)
		{ Seen.Add({Updated, Flags, Teleport, Updated->GetComponentLocation()}); });

	Child->SetWorldLocation(FVector(1.f, 2.f, 3.f));
	Parent->SetWorldLocation(FVector(10.f, 0.f, 0.f), false, nullptr, ETeleportType::TeleportPhysics);
	ASSERT_EQ(Seen.Num(), 2);
	EXPECT_EQ(Seen[0].Component, Child);
	EXPECT_EQ(Seen[0].Flags, EUpdateTransformFlags::None);
	EXPECT_TRUE(Seen[0].Location.Equals(FVector(1.f, 2.f, 3.f)));
	EXPECT_EQ(Seen[1].Flags, EUpdateTransformFlags::PropagateFromParent) << "the parent's move reaches the child's followers";
	EXPECT_EQ(Seen[1].Teleport, ETeleportType::TeleportPhysics);
	EXPECT_TRUE(Seen[1].Location.Equals(FVector(11.f, 2.f, 3.f))) << "the event comes after the new transform is in place";

	Child->TransformUpdated.Remove(Handle);
	Parent->SetWorldLocation(FVector::ZeroVector);
	EXPECT_EQ(Seen.Num(), 2);
}

// Siblings mostly hang at one place on their parent, and each child's world transform must be
// its own relative transform composed with the parent's, to the bit, however little it differs
// from the sibling composed just before it (only in scale, only in turn, only in place) and
// whether the parent moved or only a child changed.
TEST(SceneComponentPlacementTest, EachChildGetsItsOwnPlaceOnItsParentToTheBit)
{
	USceneComponent* Parent = NewObject<USceneComponent>();
	const struct
	{
		FVector Location;
		FRotator Rotation;
		FVector Scale;
	} Places[] = {
		{FVector::ZeroVector, FRotator::ZeroRotator, FVector::OneVector},
		{FVector::ZeroVector, FRotator::ZeroRotator, FVector::OneVector},
		{FVector(10.f, -4.f, 90.f), FRotator::ZeroRotator, FVector::OneVector},
		{FVector(10.f, -4.f, 90.f), FRotator::ZeroRotator, FVector(2.f)},
		{FVector(10.f, -4.f, 90.f), FRotator(0.f, 30.f, 0.f), FVector(2.f)},
		{FVector(10.f, -4.f, -0.f), FRotator(0.f, 30.f, 0.f), FVector(2.f)},
		{FVector::ZeroVector, FRotator::ZeroRotator, FVector::OneVector},
	};
	TArray<USceneComponent*> Children;
	for (const auto& Place : Places)
	{
		USceneComponent* Child = NewObject<USceneComponent>();
		Child->SetupAttachment(Parent);
		Child->SetRelativeTransform(FTransform(Place.Rotation, Place.Location, Place.Scale));
		Children.Add(Child);
	}
	auto ExpectOwnPlaces = [&](const TCHAR* Step)
	{
		for (int32 Index = 0; Index < Children.Num(); ++Index)
		{
			const FTransform Want = Children[Index]->GetRelativeTransform() * Parent->GetComponentTransform();
			EXPECT_EQ(std::memcmp(&Children[Index]->GetComponentTransform(), &Want, sizeof(FTransform)), 0) << *FString(Step) << ", child " << Index;
		}
	};
	// Parent poses with zeros of both signs in their turn, the same pose twice, and a scale.
	const FTransform Poses[] = {
		FTransform(FQuat(0.f, 0.f, 0.f, 1.f), FVector(100.f, 0.f, 5.f)),
		FTransform(FQuat(-0.f, 0.f, 0.2588190f, 0.9659258f), FVector(100.f, 0.f, 5.f)),
		FTransform(FQuat(-0.f, 0.f, 0.2588190f, 0.9659258f), FVector(100.f, 0.f, 5.f)),
		FTransform(FQuat(0.f, -0.f, -0.7071068f, 0.7071068f), FVector(-3.f, 7.f, 0.f), FVector(1.5f)),
		FTransform(FRotator(20.f, -60.f, 10.f), FVector(0.f, 0.f, -0.f)),
	};
	for (const FTransform& Pose : Poses)
	{
		Parent->SetWorldTransform(Pose);
		ExpectOwnPlaces(TEXT("parent moved"));
	}
	// One child changes alone, then takes back its sibling's place.
	Children[1]->SetRelativeScale3D(FVector(3.f));
	ExpectOwnPlaces(TEXT("a child rescaled"));
	Children[1]->SetRelativeScale3D(FVector::OneVector);
	ExpectOwnPlaces(TEXT("a child back in place"));
	Children[3]->SetRelativeRotation(FRotator(0.f, -0.f, 0.f));
	ExpectOwnPlaces(TEXT("a child turned by a negative zero"));
}

class FNoiseTest : public FEngineWorldTest
{
protected:
	// Places an actor through a scene root of its own (actors without one have no location).
	static void PlaceWithRoot(AActor* Actor, const FVector& Location)
	{
		USceneComponent* Root = NewObject<USceneComponent>(Actor, TEXT("NoiseRoot"));
		Actor->SetRootComponent(Root);
		Root->RegisterComponent();
		Actor->SetActorLocation(Location);
	}
};

TEST_F(FNoiseTest, NoisesAreRecordedWithTheirMakerInstigatorAndPlace)
{
	UNoiseEventRecorder* Recorder = UNoiseEventRecorder::Get(World);
	ASSERT_NE(Recorder, nullptr);
	APawn* Pawn = World->SpawnActor<APawn>();
	ASSERT_NE(Pawn, nullptr);
	PlaceWithRoot(Pawn, FVector(100.f, 0.f, 50.f));
	ATestTickActor* Other = SpawnTestActor(TEXT("Speaker"));
	PlaceWithRoot(Other, FVector(-20.f, 5.f, 0.f));

	// The pawn's own noise, at its location whatever place was given.
	Pawn->PawnMakeNoise(0.99f, FVector(7.f, 7.f, 7.f), true, nullptr);
	// A noise made by another actor for the pawn, at the given place.
	Pawn->PawnMakeNoise(0.5f, FVector(1.f, 2.f, 3.f), false, Other);
	// An actor without an instigator tells nobody.
	Other->MakeNoise(1.f);

	ASSERT_EQ(Recorder->GetEvents().Num(), 2);
	const FNoiseEvent& First = Recorder->GetEvents()[0];
	EXPECT_EQ(First.NoiseMaker.Get(), Pawn);
	EXPECT_EQ(First.NoiseInstigator.Get(), Pawn);
	EXPECT_FLOAT_EQ(First.Loudness, 0.99f);
	EXPECT_EQ(First.Location, FVector(100.f, 0.f, 50.f));
	const FNoiseEvent& Second = Recorder->GetEvents()[1];
	EXPECT_EQ(Second.NoiseMaker.Get(), Other);
	EXPECT_EQ(Second.NoiseInstigator.Get(), Pawn);
	EXPECT_EQ(Second.Location, FVector(1.f, 2.f, 3.f));

	// A zero place means the maker's own location.
	Other->MakeNoise(0.2f, Pawn, FVector::ZeroVector, 500.f, TEXT("Shot"));
	ASSERT_EQ(Recorder->GetEvents().Num(), 3);
	EXPECT_EQ(Recorder->GetEvents().Last().Location, FVector(-20.f, 5.f, 0.f));
	EXPECT_EQ(Recorder->GetEvents().Last().Tag, FName(TEXT("Shot")));
	EXPECT_FLOAT_EQ(Recorder->GetEvents().Last().MaxRange, 500.f);
}

TEST(RotatorLibraryTest, NormalizedDeltaRotatorTakesTheShortWayRound)
{
	EXPECT_EQ(UKismetMathLibrary::NormalizedDeltaRotator(FRotator(0.f, 170.f, 0.f), FRotator(0.f, -170.f, 0.f)), FRotator(0.f, -20.f, 0.f));
	EXPECT_EQ(UKismetMathLibrary::NormalizedDeltaRotator(FRotator(80.f, 10.f, 0.f), FRotator(-30.f, 350.f, 0.f)), FRotator(110.f, 20.f, 0.f));
}
