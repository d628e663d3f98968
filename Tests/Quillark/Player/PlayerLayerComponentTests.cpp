// The player layer's small components as play begins: the thing destruction's categories and
// its one binding to the inventory, the player particle effect's target.
#include "Game/Components/Inventory.h"
#include "Game/Components/PlayerKZWParticleComponent.h"
#include "Game/Components/ThingDestructionComponent.h"
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"

namespace
{
	class FPlayerLayerComponentTest : public FPlayerWorldTest
	{
	protected:
		// Counts bindings instead of asking whether one exists: GetAllObjects gives one entry for
		// each binding, so a listener bound twice counts as 2, where a yes-or-no check would still
		// pass.
		int32 CursesFullBindings(const UInventory* Inventory, const UObject* Listener) const
		{
			int32 Count = 0;
			for (const UObject* Bound : Inventory->OnInventoryCursesFull.GetAllObjects())
			{
				Count += Bound == Listener ? 1 : 0;
			}
			return Count;
		}
	};
}

TEST_F(FPlayerLayerComponentTest, ANewThingDestructionAllowsEveryCategoryAndBindsTheInventoryOnce)
{
	APlayerTestCharacter* Player = HostCharacter();
	UThingDestructionComponent* Destruction = NewObject<UThingDestructionComponent>(Player);
	EXPECT_TRUE(Destruction->bDestroyArtefactEnabled && Destruction->bDestroyWeaponModEnabled && Destruction->bDestroyDoorKeyEnabled
		&& Destruction->bDestroyFragmentEnabled && Destruction->bDestroyWeaponUpgradeEnabled && Destruction->bDestroyMaxHealthUpgradeEnabled);
	EXPECT_TRUE(Destruction->GetIsReplicated());
	// Registering with an owner already in play begins the component's play at once, so the
	// binding counted below needs no explicit BeginPlay call here.
	Destruction->RegisterComponent();
	ASSERT_TRUE(Destruction->HasBegunPlay());
	EXPECT_EQ(CursesFullBindings(Player->Inventory, Destruction), 1);
	// A component recycled for another life begins play again.
	Destruction->EndPlay(EEndPlayReason::RemovedFromWorld);
	// The engine expects BeginPlay only on a component that is not in play, which is why EndPlay
	// runs first. A binding added again without replacing the old one would make the count 2.
	Destruction->BeginPlay();
	EXPECT_EQ(CursesFullBindings(Player->Inventory, Destruction), 1) << "one binding, however often it starts";
}

TEST_F(FPlayerLayerComponentTest, AParticleEffectTargetsItsOwningPlayerOnly)
{
	APlayerTestCharacter* Player = HostCharacter();
	UPlayerKZWParticleComponent* OnPlayer = NewObject<UPlayerKZWParticleComponent>(Player);
	OnPlayer->RegisterComponent();
	EXPECT_EQ(OnPlayer->GetTargetPlayer(), Player);

	APlayerTestCharacter* Other = SpawnCharacter(FVector(500.f, 0.f, 0.f));
	UPlayerKZWParticleComponent* Given = NewObject<UPlayerKZWParticleComponent>(Player);
	// The target has to be set before RegisterComponent, because play begins there. Player still
	// owns this component, so getting Other back shows that the owner does not replace a target
	// already set.
	Given->SetTargetPlayer(Other);
	Given->RegisterComponent();
	EXPECT_EQ(Given->GetTargetPlayer(), Other) << "a target given before play is kept";

	AActor* Prop = World->SpawnActor<AActor>();
	UPlayerKZWParticleComponent* OnProp = NewObject<UPlayerKZWParticleComponent>(Prop);
	OnProp->RegisterComponent();
	EXPECT_EQ(OnProp->GetTargetPlayer(), nullptr) << "no player owns it";
}
