/*
 * Checks that shapes and blockers enter the manager's lists when they begin play and leave them
 * when their owner is destroyed. The manager is looked up through the world of any actor, so it
 * can be found only between its own spawn and its end of play. The order of spawning matters: a
 * component that began earlier is not picked up later.
 */
#include "DamageWorldTest.h"
#include "Game/Damage/DamageShapeBlockerComponent.h"
#include "Game/Damage/DamageShapeComponent.h"
#include "Game/Damage/DamageShapeManager.h"

#include <gtest/gtest.h>

namespace
{
	class FDamageShapeManagerTest : public FDamageWorldTest
	{
	protected:
		// The first component added becomes the actor's root and later ones attach to it, so one
		// owner can carry both a shape and a blocker. Registering comes last, once the component
		// has its place.
		template <typename TComponent>
		TComponent* AddTo(AActor* Owner)
		{
			TComponent* Component = NewObject<TComponent>(Owner);
			if (Owner->GetRootComponent() == nullptr)
			{
				Owner->SetRootComponent(Component);
			}
			else
			{
				Component->SetupAttachment(Owner->GetRootComponent());
			}
			Component->RegisterComponent();
			return Component;
		}
	};
}

TEST_F(FDamageShapeManagerTest, ShapesAndBlockersJoinTheManagerWhilePlayingAndOnlyWhenItCameFirst)
{
	AActor* Early = World->SpawnActor<AActor>();
	UDamageShapeBlockerComponent* Unseen = AddTo<UDamageShapeBlockerComponent>(Early);
	EXPECT_EQ(ADamageShapeManager::Get(Early), nullptr);

	ADamageShapeManager* Manager = World->SpawnActor<ADamageShapeManager>();
	ASSERT_EQ(ADamageShapeManager::Get(Early), Manager);
	EXPECT_EQ(Manager->PrimaryActorTick.TickGroup, TG_PostUpdateWork);
	AActor* Owner = World->SpawnActor<AActor>();
	UDamageShapeComponent* Shape = AddTo<UDamageShapeComponent>(Owner);
	UDamageShapeBlockerComponent* Blocker = AddTo<UDamageShapeBlockerComponent>(Owner);
	EXPECT_TRUE(Manager->DamageShapeList.Contains(Shape));
	EXPECT_TRUE(Manager->DamageShapeBlockerList.Contains(Blocker));
	EXPECT_FALSE(Manager->DamageShapeBlockerList.Contains(Unseen)) << "began before the manager";
	EXPECT_FALSE(Blocker->IsComponentTickEnabled() || Blocker->PrimaryComponentTick.bCanEverTick);
	EXPECT_EQ(Blocker->Radius, 50.f);
	EXPECT_EQ(Blocker->CapsuleHalfHeight, 50.f);
	EXPECT_EQ(Blocker->DamageTarget, 0);

	// Destroying the owner ends play for both components, which must empty both lists at once,
	// without a step.
	Owner->Destroy();
	EXPECT_EQ(Manager->DamageShapeList.Num(), 0);
	EXPECT_EQ(Manager->DamageShapeBlockerList.Num(), 0);
	Manager->Destroy();
	EXPECT_EQ(ADamageShapeManager::Get(Early), nullptr) << "unregistered when it ends play";
}
