// A co-op client's thing destruction: the host takes one thing of the client's character and the
// record of it comes back to that client alone.
#include "Game/Components/Inventory.h"
#include "Game/Components/ThingDestructionComponent.h"
#include "Game/Pickups/InventoryKeyType.h"
#include "Game/Player/PlayerCharacter.h"
#include "PickupNetPairTest.h"
#include "PickupTestTypes.h"

namespace
{
	// Runs a client's request for destruction through a host and client pair. The fixture puts a
	// destruction component on each side's copy of the client's character, and a listener on each
	// component shows which side is told. The keys are given and counted on the host, while the
	// request starts on the client's component.
	class FThingDestructionCoopTest : public FPickupNetPairTest
	{
	protected:
		static UThingDestructionComponent* AddDestruction(APlayerCharacter* Character)
		{
			// The two copies are created separately, so the fixed name is what makes them match
			// under their character.
			UThingDestructionComponent* Destruction = NewObject<UThingDestructionComponent>(Character, TEXT("ThingDestruction"));
			// A health decrease of zero keeps maximum health from being taken, so the door key is
			// the expected loss.
			Destruction->DestructionMaxHealthDecrease = 0.f;
			Destruction->RegisterComponent();
			return Destruction;
		}
	};
}

TEST_F(FThingDestructionCoopTest, AClientsRequestTakesOneThingOnTheHostAndTheRecordComesBack)
{
	APlayerCharacter* Own = ClientPC()->GetPawn<APlayerCharacter>();
	APlayerCharacter* OnHost = ClientPawn();
	ASSERT_NE(Own, nullptr);
	ASSERT_NE(OnHost, nullptr);
	UThingDestructionComponent* OwnDestruction = AddDestruction(Own);
	UThingDestructionComponent* HostDestruction = AddDestruction(OnHost);
	UThingDestructionTestListener* OnClient = NewObject<UThingDestructionTestListener>();
	UThingDestructionTestListener* AtHost = NewObject<UThingDestructionTestListener>();
	// Only local raw pointers and the delegates' weak references point at the listeners, so
	// without rooting a garbage collection during the steps could remove them.
	OnClient->AddToRoot();
	AtHost->AddToRoot();
	OwnDestruction->OnThingDestroyed.AddDynamic(OnClient, &UThingDestructionTestListener::HandleDestroyed);
	HostDestruction->OnThingDestroyed.AddDynamic(AtHost, &UThingDestructionTestListener::HandleDestroyed);
	Step(2);
	OnHost->Inventory->ModifyKeys(EInventoryKeyType::DoorKey, 2);

	// The empty set allows any kind. The host holds two door keys, so a single destruction leaves
	// one.
	OwnDestruction->DestroyThing(TSet<EInventoryThingDestructionType>());
	EXPECT_TRUE(StepUntil([&] { return OnClient->Heard.Num() > 0; }, 60));
	EXPECT_EQ(OnHost->Inventory->GetKeyAmount(EInventoryKeyType::DoorKey), 1) << "one key taken on the host";
	ASSERT_EQ(OnClient->Heard.Num(), 1);
	EXPECT_EQ(OnClient->Heard[0].Type, EInventoryThingDestructionType::DoorKey);
	EXPECT_TRUE(AtHost->Heard.IsEmpty()) << "told to the owning client only";
	OnClient->RemoveFromRoot();
	AtHost->RemoveFromRoot();
}
