// The table's row for a co-op client's thing destruction: the host takes a destruction of the
// client's own things, of kinds that exist, at an inventory's pace, and refuses the rest.
#include "HostileClientTest.h"

#include "Game/Components/Inventory.h"
#include "Game/Components/ThingDestructionComponent.h"
#include "Game/Pickups/InventoryKeyType.h"
#include "Game/Player/PlayerCharacter.h"

HOSTILE_CLIENT_ROW(UThingDestructionComponent, Server_DestroyThing);

namespace
{
	using EType = EInventoryThingDestructionType;

	// The client's character with a destruction component of the same name on both machines,
	// nothing to take but what a test gives it on the host.
	class FHostileThingDestructionTest : public FHostileClientTest
	{
	protected:
		virtual void SetUp() override
		{
			FHostileClientTest::SetUp();
			Own = AddDestruction(ClientPC()->GetPawn<APlayerCharacter>());
			OnHost = AddDestruction(ClientPawnOnServer());
			Step(2);
		}

		static UThingDestructionComponent* AddDestruction(APlayerCharacter* Character)
		{
			UThingDestructionComponent* Destruction = NewObject<UThingDestructionComponent>(Character, TEXT("ThingDestruction"));
			Destruction->DestructionMaxHealthDecrease = 0.f;
			Destruction->RegisterComponent();
			return Destruction;
		}

		int32 HostDoorKeys() const { return ClientPawnOnServer()->Inventory->GetKeyAmount(EInventoryKeyType::DoorKey); }

		UThingDestructionComponent* Own = nullptr;
		UThingDestructionComponent* OnHost = nullptr;
	};
}

TEST_F(FHostileThingDestructionTest, TheClientsDestructionOfItsOwnKeyReachesTheHost)
{
	ClientPawnOnServer()->Inventory->ModifyKeys(EInventoryKeyType::DoorKey, 2);
	Own->DestroyThing(TSet<EType>());
	EXPECT_TRUE(StepUntil([&] { return HostDoorKeys() == 1; }, 30));
}

// A kind that does not exist takes nothing, and neither does a flood faster than an inventory
// fills with curses: the first of each second is taken, the rest refused.
TEST_F(FHostileThingDestructionTest, DestructionsNoInventoryAsksForAreRefused)
{
	ClientPawnOnServer()->Inventory->ModifyKeys(EInventoryKeyType::DoorKey, 50);
	ExpectRefused({TEXT("a kind of thing that does not exist"), TEXT("LogNet"), "a parameter holds a value its type does not have",
		[&] { Own->Server_DestroyThing({static_cast<EType>(200)}); }, [&] { return FString::FromInt(HostDoorKeys()); }});

	Step(70);
	const int32 Before = HostDoorKeys();
	ExpectRefused({TEXT("a flood of destructions"), TEXT("LogThingDestruction"), "faster than an inventory or an effect can",
		[&] { Own->Server_DestroyThing({EType::DoorKey}); }, [&] { return FString(TEXT("-")); }});
	EXPECT_GE(HostDoorKeys(), Before - 2) << "one a second at most";
}
