/*
 * Checks interactable components through the IInteractable interface: the delay queries, loss of
 * focus, and registration with the host character's interaction manager. The first two tests call
 * bare components with a null controller, while a listener object counts the broadcasts it hears.
 * The last one spawns an actor into the world, because registration depends on a real overlap with
 * the host character.
 */
#include "DashTestTypes.h"
#include "Game/Components/HookShotTargetComponent.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"

namespace
{
	class FInteractableTest : public FPlayerWorldTest
	{
	};
}

TEST_F(FInteractableTest, WithNoDelegateBoundTheDelayQueriesReturnTheSettings)
{
	UInteractableComponent* Scene = NewObject<UInteractableComponent>(GetTransientPackage());
	Scene->InteractionDelay = 1.25f;
	Scene->bInteractionDelayRequired = true;
	EXPECT_FLOAT_EQ(IInteractable::Execute_GetInteractionDelay(Scene, nullptr), 1.25f);
	EXPECT_TRUE(IInteractable::Execute_GetInteractionDelayRequired(Scene, nullptr));

	UInteractableSphereComponent* Sphere = NewObject<UInteractableSphereComponent>(GetTransientPackage());
	Sphere->InteractionDelay = 0.5f;
	UInteractableTestListener* Listener = NewObject<UInteractableTestListener>(GetTransientPackage());
	Sphere->OnGetInteractionDelay.AddDynamic(Listener, &UInteractableTestListener::HeardGetInteractionDelay);
	EXPECT_FLOAT_EQ(IInteractable::Execute_GetInteractionDelay(Sphere, nullptr), 0.5f);
	EXPECT_EQ(Listener->DelayAskedCount, 1) << "content hears the question before the value is read";
	// The required flag was not set on this sphere, so the answer is its default.
	EXPECT_FALSE(IInteractable::Execute_GetInteractionDelayRequired(Sphere, nullptr));
}

TEST_F(FInteractableTest, LoseFocusOnASphereThatNeverGainedFocusStillBroadcasts)
{
	UInteractableSphereComponent* Sphere = NewObject<UInteractableSphereComponent>(GetTransientPackage());
	UInteractableTestListener* Listener = NewObject<UInteractableTestListener>(GetTransientPackage());
	Sphere->OnLoseFocus.AddDynamic(Listener, &UInteractableTestListener::HeardLoseFocus);
	// No focus was gained first, so the broadcast cannot depend on the focusing controller
	// changing: it is null before and after.
	IInteractable::Execute_LoseFocus(Sphere, nullptr);
	EXPECT_EQ(Listener->LoseFocusCount, 1);
	EXPECT_EQ(Sphere->GetFocusingController(), nullptr);
	EXPECT_TRUE(IInteractable::Execute_IsSecondaryInteractionAllowed(Sphere));
	EXPECT_FALSE(Sphere->SendFocusChangesToServer());
}

TEST_F(FInteractableTest, ASphereThatBeginsPlayOverAWaitingPlayerReportsItsOverlapAtOnce)
{
	// Spawned at the character's own location, and no Step follows, so the registration has to
	// happen during the spawn itself.
	AHookShotTestTarget* Actor = World->SpawnActor<AHookShotTestTarget>(HostCharacter()->GetActorLocation(), FRotator::ZeroRotator);
	ASSERT_NE(Actor, nullptr);
	const UInteractionManagerComponent* Manager = HostCharacter()->GetInteractionManager(false);
	const auto IsRegistered = [&] { return Manager->Interactables.ContainsByPredicate([&](const FInteractableForCharacter& Entry) { return Entry.Interactable == Actor->Target; }); };
	EXPECT_TRUE(IsRegistered()) << "the player inside is handled like an arrival";
	EXPECT_TRUE(Actor->Target->IsTotalInteractionsEnabled()) << "interactions start enabled";
	// Switching interactions off takes the collision with it and drops the manager's entry.
	// Switching them on again has to register the player anew, although the character has not
	// moved.
	Actor->Target->SetLocalInteractionsEnabled(false);
	EXPECT_FALSE(Actor->Target->IsTotalInteractionsEnabled());
	EXPECT_FALSE(Actor->Target->IsCollisionEnabled());
	EXPECT_FALSE(IsRegistered());
	Actor->Target->SetLocalInteractionsEnabled(true);
	EXPECT_TRUE(Actor->Target->IsCollisionEnabled());
	EXPECT_TRUE(IsRegistered());
}
