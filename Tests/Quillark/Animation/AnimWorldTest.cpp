/*
 * Builds a fresh game world for each test, fills it with test characters and moves its clock in
 * fixed steps. SetUp has the world begin play before a test body runs, and the spawn and make
 * helpers then put their objects into that world. Time moves only through Step, which ticks the
 * whole world, and AdvanceTime is built on it. TearDown destroys the world, so pointers a test got
 * from the helpers must not outlive the test.
 */
#include "AnimWorldTest.h"

#include "Components/SkeletalMeshComponent.h"
#include "Game/Animation/AnimRequestDescriptionData_EnemyAction.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "UObject/GarbageCollection.h"

void FAnimWorldTest::SetUp()
{
	World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("AnimTestMap"));
	World->InitializeActorsForPlay(FURL());
	World->BeginPlay();
}

void FAnimWorldTest::TearDown()
{
	World->DestroyWorld(false);
	World = nullptr;
	CollectGarbage(RF_NoFlags);
}

AAnimTestCharacter* FAnimWorldTest::SpawnCharacter(bool bWithAnimInstance)
{
	return SpawnCharacterOfClass(bWithAnimInstance ? AAnimTestCharacter::StaticClass() : AAnimTestBareCharacter::StaticClass());
}

AAnimTestCharacter* FAnimWorldTest::SpawnCharacterOfClass(UClass* Class)
{
	FActorSpawnParameters Params;
	Params.bDeferConstruction = true;
	// Class must derive from AAnimTestCharacter, since the cast result is used unchecked. The
	// transform stays null here because FinishSpawning supplies it.
	AAnimTestCharacter* Character = Cast<AAnimTestCharacter>(World->SpawnActor(Class, static_cast<const FTransform*>(nullptr), Params));
	Character->FinishSpawning(FTransform::Identity);
	return Character;
}

UAnimationMessagingComponent* FAnimWorldTest::Messaging(AAnimTestCharacter* Character) const
{
	return Character->GetAnimationMessagingComponent();
}

UAnimTestAnimInstance* FAnimWorldTest::Anim(AAnimTestCharacter* Character) const
{
	return Cast<UAnimTestAnimInstance>(Character->GetMesh()->GetAnimInstance());
}

UAnimTestSource* FAnimWorldTest::MakeSource()
{
	return NewObject<UAnimTestSource>(World);
}

UAnimRequestDescriptionData_EnemyAction* FAnimWorldTest::MakeDescription(bool bTracked, bool bCanBeDeclined)
{
	UAnimRequestDescriptionData_EnemyAction* Description = UAnimRequestDescriptionData_EnemyAction::Create(World, EAnimationRequestType::AttackWeapon, 0);
	Description->bIsTracked = bTracked;
	Description->bCanBeDeclined = bCanBeDeclined;
	return Description;
}

FAnimationRequestDescriptor FAnimWorldTest::MakeDescriptor(UAnimRequestDescriptionData_Base* Description, int32 Priority)
{
	FAnimationRequestDescriptor Descriptor;
	Descriptor.DescriptionData = Description;
	Descriptor.Priority = Priority;
	return Descriptor;
}

void FAnimWorldTest::Step(int32 Frames)
{
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		World->Tick(LEVELTICK_All, DeltaSeconds);
	}
}

void FAnimWorldTest::AdvanceTime(float Seconds)
{
	// The loop follows the world's clock and rounds up to whole frames: 0.02 s takes two steps of
	// 1/60 s. The small slack keeps a rounding error in the summed time from costing an extra
	// frame.
	const double End = World->GetTimeSeconds() + Seconds;
	while (World->GetTimeSeconds() < End - 1e-6)
	{
		Step();
	}
}
