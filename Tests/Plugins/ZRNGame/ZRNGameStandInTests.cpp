/*
 * Pins the behaviour of several gameplay helpers: hiding an actor under tags, finding components
 * by socket, shape name or class, and spawning through a pool. The tests share only the world
 * fixture, and each sets up the actors or classes it needs. The searches answer with null when
 * nothing fits or an input is null. A pool spawn takes two calls, SpawnActor and then
 * FinishSpawning, and an actor given back can be handed out again.
 */
#include "ZRNGameTestTypes.h"

#include "ActorControllerComponent.h"
#include "ComponentUtil.h"
#include "Components/BoxComponent.h"
#include "Engine/TargetPoint.h"
#include "Pool/ZRNPoolManager.h"
#include "Support/PresentationTestWorld.h"
#include "UObject/StrongObjectPtr.h"
#include "ZRNTriggerComponent.h"

class FZRNGameStandInTest : public FPresentationWorldTest
{
};

TEST_F(FZRNGameStandInTest, AnActorIsHiddenInGameWhileAnyTagHoldsAndEachChangeIsAnnounced)
{
	APresentationTestActor* Lock = SpawnActor();
	UActorControllerComponent* Controller = AddComponent<UActorControllerComponent>(Lock);
	// The delegate holds its object only weakly, so this strong pointer is what keeps the listener
	// from being garbage collected.
	TStrongObjectPtr<UActorControllerListener> Listener(NewObject<UActorControllerListener>());
	Controller->OnStateChanged.AddDynamic(Listener.Get(), &UActorControllerListener::OnStateChanged);
	struct FStep
	{
		const TCHAR* Tag;
		bool bHidden;
		bool bExpectHidden;
		int32 ExpectedChanges;
	};
	// The steps build on each other. Two tags hold after the second, so letting go of
	// "ProgressionLock" leaves the actor hidden and the count at 1; the count reaches 2 only when
	// "Cinematic" goes too. A tag set twice needs one release, and releasing it again announces
	// nothing.
	const FStep Steps[] = {
		{TEXT("ProgressionLock"), true, true, 1},
		{TEXT("Cinematic"), true, true, 1},
		{TEXT("ProgressionLock"), true, true, 1},
		{TEXT("ProgressionLock"), false, true, 1},
		{TEXT("Cinematic"), false, false, 2},
		{TEXT("Cinematic"), false, false, 2},
	};
	for (const FStep& Step : Steps)
	{
		Controller->ModifyHiddenInGameByTag(Step.Tag, Step.bHidden);
		EXPECT_EQ(Lock->IsHidden(), Step.bExpectHidden) << Step.Tag << Step.bHidden;
		EXPECT_EQ(Listener->Changes, Step.ExpectedChanges) << Step.Tag << Step.bHidden;
	}
	// Refreshing after a change of components leaves an actor no tag hides as it is.
	Lock->SetActorHiddenInGame(true);
	// No tag holds any more at this point, so a refresh that simply applied the state of the tags
	// would show an actor that was hidden directly.
	Controller->SetComponentsChanging(false, true);
	EXPECT_TRUE(Lock->IsHidden());
}

TEST_F(FZRNGameStandInTest, TheSocketSearchTakesTheComponentItselfOrTheNearestBelowIt)
{
	// Barrel and Grip hang below Root, and Tip below Barrel. Tip and Grip both have "Muzzle", but
	// Grip is one level below Root and Tip two. Since Barrel was attached before Grip, a search
	// that went down each branch in turn would return Tip instead.
	APresentationTestActor* Gun = SpawnActor();
	USocketTestComponent* Root = AddComponent<USocketTestComponent>(Gun);
	Gun->SetRootComponent(Root);
	USocketTestComponent* Barrel = AddComponent<USocketTestComponent>(Gun);
	Barrel->AttachToComponent(Root, FAttachmentTransformRules::KeepRelativeTransform);
	USocketTestComponent* Tip = AddComponent<USocketTestComponent>(Gun);
	Tip->AttachToComponent(Barrel, FAttachmentTransformRules::KeepRelativeTransform);
	USocketTestComponent* Grip = AddComponent<USocketTestComponent>(Gun);
	Grip->AttachToComponent(Root, FAttachmentTransformRules::KeepRelativeTransform);
	Tip->Sockets = {TEXT("Muzzle")};
	Grip->Sockets = {TEXT("Muzzle"), TEXT("Hand")};
	Root->Sockets = {TEXT("Strap")};

	EXPECT_EQ(FComponentUtil::TryFindSceneComponentWithSocket(Root, TEXT("Muzzle")), Grip) << "nearer than the tip";
	EXPECT_EQ(FComponentUtil::TryFindSceneComponentWithSocket(Barrel, TEXT("Muzzle")), Tip);
	EXPECT_EQ(FComponentUtil::TryFindSceneComponentWithSocket(Root, TEXT("Strap")), Root);
	EXPECT_EQ(FComponentUtil::TryFindSceneComponentWithSocket(Root, TEXT("Scope")), nullptr);
	EXPECT_EQ(FComponentUtil::TryFindSceneComponentWithSocket(nullptr, TEXT("Muzzle")), nullptr);
}

TEST_F(FZRNGameStandInTest, ATriggerNamesItsShapeAmongItsOwnersComponents)
{
	APresentationTestActor* Volume = SpawnActor();
	UBoxComponent* Area = NewObject<UBoxComponent>(Volume, TEXT("AmbienceArea"));
	Area->RegisterComponent();
	UZRNTriggerComponent* Trigger = AddComponent<UZRNTriggerComponent>(Volume);
	EXPECT_EQ(Trigger->GetShapeComponent(), nullptr);
	// The name is matched against the object name given to NewObject above. A changed ShapeName
	// takes effect on the next call, with no refresh in between.
	Trigger->ShapeName = TEXT("AmbienceArea");
	EXPECT_EQ(Trigger->GetShapeComponent(), Area);
	Trigger->ShapeName = TEXT("Elsewhere");
	EXPECT_EQ(Trigger->GetShapeComponent(), nullptr);
}

TEST_F(FZRNGameStandInTest, ADeferredPoolSpawnIsReadyOnlyOnceFinished)
{
	UZRNPoolManager* Pool = World->GetSubsystem<UZRNPoolManager>();
	const FTransform There(FRotator(0.f, 90.f, 0.f), FVector(100.f, 200.f, 0.f));
	FActorSpawnParameters Params;
	Params.Owner = SpawnActor();

	AActor* Fresh = Pool->SpawnActor(ATargetPoint::StaticClass(), There, Params);
	ASSERT_NE(Fresh, nullptr);
	EXPECT_FALSE(Fresh->HasActorBegunPlay()) << "its construction waits for the caller";
	// This call is what starts play; the checks after it also show that the place and the owner
	// passed at the spawn reached the actor.
	Pool->FinishSpawning(Fresh, There);
	EXPECT_TRUE(Fresh->HasActorBegunPlay());
	EXPECT_EQ(Fresh->GetActorLocation(), There.GetLocation());
	EXPECT_EQ(Fresh->GetOwner(), Params.Owner);

	// The actor goes back to the pool rather than away for good: the next spawn of the class
	// returns the same pointer, hidden until it is finished.
	Pool->DestroyActor(Fresh);
	// A different place from the first spawn, so a location left over from the earlier use would
	// show.
	const FTransform Elsewhere(FVector(-50.f, 0.f, 10.f));
	AActor* Reused = Pool->SpawnActor(ATargetPoint::StaticClass(), Elsewhere, FActorSpawnParameters());
	EXPECT_EQ(Reused, Fresh);
	EXPECT_TRUE(Reused->IsHidden()) << "back in play only once finished";
	Pool->FinishSpawning(Reused, Elsewhere);
	EXPECT_FALSE(Reused->IsHidden());
	EXPECT_EQ(Reused->GetActorLocation(), Elsewhere.GetLocation());
	EXPECT_EQ(Pool->SpawnActor(nullptr, There, Params), nullptr);
}

TEST_F(FZRNGameStandInTest, AClassDefaultObjectsComponentIsFoundByClass)
{
	// No instance is spawned for this. The component found is the default subobject that the
	// actor's constructor makes for the class default object, so it is shared by the class and
	// comes back as const.
	const UActorComponent* Found = FComponentUtil::GetComponentByClassWithCDO(AMarkedTestActor::StaticClass(), UMarkedTestComponent::StaticClass());
	ASSERT_NE(Found, nullptr);
	EXPECT_EQ(Found->GetOuter(), AMarkedTestActor::StaticClass()->GetDefaultObject()) << "the class defaults' own";
	EXPECT_EQ(FComponentUtil::GetComponentByClassWithCDO(AMarkedTestActor::StaticClass(), UActorComponent::StaticClass()), Found) << "a base class finds it too";
	EXPECT_EQ(FComponentUtil::GetComponentByClassWithCDO(AMarkedTestActor::StaticClass(), USocketTestComponent::StaticClass()), nullptr);
	EXPECT_EQ(FComponentUtil::GetComponentByClassWithCDO(UMarkedTestComponent::StaticClass(), UMarkedTestComponent::StaticClass()), nullptr) << "no actor class";
	EXPECT_EQ(FComponentUtil::GetComponentByClassWithCDO(nullptr, UMarkedTestComponent::StaticClass()), nullptr);
}
