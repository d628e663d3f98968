/*
 * Spawns effect containers and environment components in a test world and checks what they
 * recorded. The container tests go through the blueprint library and then read the launch count,
 * the call list and the particle component of the actor they got back. The environment tests send
 * fluid impulses and vegetation capsules and read them from the recorder or manager that took
 * them. Results are tied to a world or an actor, so the order of spawning, launching and
 * destroying matters within a test.
 */
#include "EffectContainerBlueprintLibrary.h"
#include "FluidBlueprintLibrary.h"
#include "FluidImpulseRecorder.h"
#include "KZWParticleComponent.h"
#include "Support/PresentationTestWorld.h"
#include "VegetationDisplacementManagerComponent.h"
#include "VegetationDisplacerComponent.h"
#include "ZRNEffect/EffectTestContainer.h"

class FEffectContainerTest : public FPresentationWorldTest
{
};

TEST_F(FEffectContainerTest, OnlyContainerClassesSpawn)
{
	APresentationTestActor* Target = SpawnActor();
	// The container base class is refused just like null and an unrelated actor class, so deriving
	// from the base is needed but being the base is not enough.
	UClass* NotContainers[] = {nullptr, APresentationTestActor::StaticClass(), AEffectContainerBase::StaticClass()};
	for (UClass* Class : NotContainers)
	{
		EXPECT_EQ(UEffectContainerBlueprintLibrary::SpawnEffectContainer(Class, Target), nullptr);
		EXPECT_EQ(UEffectContainerBlueprintLibrary::SpawnEffectContainerAtTransform(Class, FTransform::Identity, Target), nullptr);
	}
	// The class is valid here, so the null target alone makes the spawn fail.
	EXPECT_EQ(UEffectContainerBlueprintLibrary::SpawnEffectContainer(ATestSparkContainer::StaticClass(), nullptr), nullptr);
}

TEST_F(FEffectContainerTest, ASpawnLaunchesAtOnceUnlessDeferred)
{
	APresentationTestActor* Target = SpawnActor();
	// An actor without a root component has no transform to set, so the root must come before
	// SetActorLocation or the location check below would compare against the origin.
	Target->SetRootComponent(AddComponent<USceneComponent>(Target));
	Target->SetActorLocation(FVector(10.f, 0.f, 0.f));
	AEffectContainer* OnTarget = UEffectContainerBlueprintLibrary::SpawnEffectContainer(ATestSparkContainer::StaticClass(), Target);
	ASSERT_NE(OnTarget, nullptr);
	EXPECT_TRUE(OnTarget->IsLaunched());
	EXPECT_EQ(OnTarget->GetOwner(), Target);
	EXPECT_EQ(OnTarget->GetActorLocation(), FVector(10.f, 0.f, 0.f));
	// Launching happened inside the spawn call, and it started the particle effect exactly once.
	EXPECT_EQ(OnTarget->GetKZWParticleComponent()->GetNumActivations(), 1);

	const FTransform At(FRotator::ZeroRotator, FVector(0.f, 50.f, 0.f));
	// The last argument holds the launch back, which leaves room to set parameters first. Target
	// only gives the context here: the container goes to At, not to Target's (10, 0, 0).
	AEffectContainer* Deferred = UEffectContainerBlueprintLibrary::SpawnEffectContainerAtTransform(ATestSparkContainer::StaticClass(), At, Target, true);
	ASSERT_NE(Deferred, nullptr);
	EXPECT_FALSE(Deferred->IsLaunched());
	Deferred->SetIntParameter(TEXT("surface_type"), 3);
	Deferred->LaunchEffect();
	// The call list keeps the order of the calls: the parameter at index 0, the launch at index 1.
	ASSERT_EQ(Deferred->GetCalls().Num(), 2);
	EXPECT_EQ(Deferred->GetCalls()[0].Kind, EEffectContainerCallKind::Parameter);
	EXPECT_EQ(Deferred->GetCalls()[1].Kind, EEffectContainerCallKind::Launch);
	// The parameter reached the particle effect before it started.
	EXPECT_EQ(Deferred->GetKZWParticleComponent()->FindParameter(TEXT("surface_type"))->Int, 3);
	EXPECT_EQ(Deferred->GetActorLocation(), FVector(0.f, 50.f, 0.f));

	Deferred->DestroyEffect();
	// IsValid turns false as soon as an actor is being destroyed, so no garbage collection is
	// needed before this check.
	EXPECT_FALSE(IsValid(Deferred));
}

TEST_F(FEffectContainerTest, AttachedContainersFollowTheirParent)
{
	APresentationTestActor* Target = SpawnActor();
	UKZWParticleComponent* Parent = AddComponent<UKZWParticleComponent>(Target);
	// The parent has to be the actor's root, as moving the actor moves its root and whatever is
	// attached below it.
	Target->SetRootComponent(Parent);
	AEffectContainer* Attached = UEffectContainerBlueprintLibrary::SpawnEffectContainerAttached(ATestSparkContainer::StaticClass(), Parent, NAME_None, FTransform(FVector(0.f, 0.f, 5.f)));
	ASSERT_NE(Attached, nullptr);
	Target->SetActorLocation(FVector(100.f, 0.f, 0.f));
	// The relative offset (0, 0, 5) is kept while the parent moves to (100, 0, 0), giving (100, 0,
	// 5).
	EXPECT_EQ(Attached->GetActorLocation(), FVector(100.f, 0.f, 5.f));
}

// A shared container is launched again while its actor still carries it under the tag; another
// tag, no tag, or a container gone makes a new one.
TEST_F(FEffectContainerTest, ASharedContainerIsLaunchedAgainUnderItsTagAndMadeAnewOtherwise)
{
	APresentationTestActor* Target = SpawnActor();
	Target->SetRootComponent(AddComponent<USceneComponent>(Target));
	UClass* Spark = ATestSparkContainer::StaticClass();
	AEffectContainer* Shared = UEffectContainerBlueprintLibrary::SpawnSharedEffectContainer(Spark, Target, TEXT("Heal"));
	ASSERT_NE(Shared, nullptr);
	EXPECT_EQ(Shared->GetAttachParentActor(), Target);
	EXPECT_EQ(UEffectContainerBlueprintLibrary::SpawnSharedEffectContainer(Spark, Target, TEXT("Heal")), Shared);
	// One launch came from the call that made it and one from the call that found it again.
	EXPECT_EQ(Shared->GetNumLaunches(), 2);
	AEffectContainer* OtherTag = UEffectContainerBlueprintLibrary::SpawnSharedEffectContainer(Spark, Target, TEXT("Other"));
	AEffectContainer* Untagged = UEffectContainerBlueprintLibrary::SpawnSharedEffectContainer(Spark, Target, NAME_None);
	AEffectContainer* UntaggedAgain = UEffectContainerBlueprintLibrary::SpawnSharedEffectContainer(Spark, Target, NAME_None);
	// A count of 1 shows that these were made for their own call and not taken over from an
	// earlier one.
	for (AEffectContainer* Made : {OtherTag, Untagged, UntaggedAgain})
	{
		ASSERT_NE(Made, nullptr);
		EXPECT_NE(Made, Shared);
		EXPECT_EQ(Made->GetNumLaunches(), 1);
	}
	// NAME_None is no tag to share under, so two untagged requests with the same class and actor
	// still give two containers.
	EXPECT_NE(Untagged, UntaggedAgain);
	Shared->DestroyEffect();
	// The destroyed container must not be found under its tag. A count of 1 instead of 3 tells a
	// new one from a relaunch.
	AEffectContainer* Anew = UEffectContainerBlueprintLibrary::SpawnSharedEffectContainer(Spark, Target, TEXT("Heal"));
	ASSERT_NE(Anew, nullptr);
	EXPECT_EQ(Anew->GetNumLaunches(), 1);
	// Anew still sits under "Heal" here, so a tag in use does not make up for a wrong class or a
	// null actor.
	EXPECT_EQ(UEffectContainerBlueprintLibrary::SpawnSharedEffectContainer(APresentationTestActor::StaticClass(), Target, TEXT("Heal")), nullptr);
	EXPECT_EQ(UEffectContainerBlueprintLibrary::SpawnSharedEffectContainer(Spark, nullptr, TEXT("Heal")), nullptr);
}

class FEnvironmentStandInTest : public FPresentationWorldTest
{
};

TEST_F(FEnvironmentStandInTest, FluidImpulsesAreRecordedPerWorld)
{
	UWorld* Other = MakeWorld(TEXT("OtherMap"));
	UFluidBlueprintLibrary::AddRadialImpulse(World, FVector(1.f, 0.f, 0.f), 50.f, 3.f, -1);
	UFluidBlueprintLibrary::AddDirectionalImpulse(World, FVector(2.f, 0.f, 0.f), FVector(0.f, 1.f, 0.f), 20.f, 10.f, -1);
	UFluidBlueprintLibrary::AddDirectionalImpulseCylinder(Other, FVector::ZeroVector, FVector(0.f, 0.f, 9.f), 5.f, 2.f, 0);
	// Without a world there is nowhere to record. The call must be harmless, and the counts of 2
	// and 1 below show that it reached neither recorder.
	UFluidBlueprintLibrary::AddRadialImpulse(nullptr, FVector::ZeroVector, 1.f, 1.f, -1);

	const TRecordedCalls<FFluidImpulse>& Here = UFluidImpulseRecorder::Get(World)->GetImpulses();
	ASSERT_EQ(Here.Num(), 2);
	EXPECT_EQ(Here[0].Kind, EFluidImpulseKind::Radial);
	EXPECT_EQ(Here[0].Radius, 50.f);
	EXPECT_EQ(Here[1].Kind, EFluidImpulseKind::Directional);
	// End holds the vector as it was passed, not added to the start, which would give (2, 1, 0).
	EXPECT_EQ(Here[1].End, FVector(0.f, 1.f, 0.f));
	const TRecordedCalls<FFluidImpulse>& There = UFluidImpulseRecorder::Get(Other)->GetImpulses();
	ASSERT_EQ(There.Num(), 1);
	EXPECT_EQ(There[0].End, FVector(0.f, 0.f, 9.f));
	UFluidImpulseRecorder::Get(World)->Clear();
	EXPECT_TRUE(UFluidImpulseRecorder::Get(World)->GetImpulses().IsEmpty());
}

TEST_F(FEnvironmentStandInTest, VegetationManagerKeepsItsCapsules)
{
	APresentationTestActor* Host = SpawnActor();
	// The lookup creates nothing: it gives null until a manager component exists, then finds that
	// very component.
	EXPECT_EQ(UVegetationDisplacementManagerComponent::TryGetInstance(Host), nullptr);
	UVegetationDisplacementManagerComponent* Manager = AddComponent<UVegetationDisplacementManagerComponent>(Host);
	ASSERT_EQ(UVegetationDisplacementManagerComponent::TryGetInstance(Host), Manager);
	Manager->AddEntityCapsule(FVector::ZeroVector, FVector(10.f, 0.f, 0.f), 4.f, 1.f, 0.5f);
	ASSERT_EQ(Manager->GetCapsules().Num(), 1);
	EXPECT_EQ(Manager->GetCapsules()[0].End, FVector(10.f, 0.f, 0.f));
	EXPECT_EQ(Manager->GetCapsules()[0].Power, 0.5f);

	UVegetationDisplacerComponent* Displacer = AddComponent<UVegetationDisplacerComponent>(Host);
	Displacer->SetDisplacementRadius(42.f);
	EXPECT_EQ(Displacer->GetDisplacementRadius(), 42.f);
}
