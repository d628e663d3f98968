// Pickups of the family collected by the client in co-op: the host decides, an ability reaches
// both players and both records, an artefact only the client's player.
#include "CorvainSaveGame.h"
#include "Game/Components/CorvainAbilitySystemComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/GameplayAbilityCollectible.h"
#include "Game/Player/PlayerCharacter.h"
#include "PickupNetPairTest.h"
#include "PickupTestTypes.h"

namespace
{
	// Adds nothing to the net pair fixture; it gives these tests a suite name of their own.
	class FCollectibleFamilyCoopTest : public FPickupNetPairTest
	{
	};
}

TEST_F(FCollectibleFamilyCoopTest, AClientsAbilityPickupGivesBothPlayersTheAbilityAndBothRecordsIt)
{
	CollectOnClient<AGameplayAbilityCollectible>([](AGameplayAbilityCollectible& Pickup) {
		Pickup.AbilityInfo.GameplayAbilityClass = UPickupTestAbility::StaticClass();
		// The level is checked at each stage below, so it must reach the ability systems, the
		// inventories and the save game unchanged.
		Pickup.AbilityInfo.AbilityLevel = 2;
	});
	for (APlayerCharacter* Pawn : {HostPawn(), ClientPawn()})
	{
		const UCorvainAbilitySystemComponent* Abilities = Cast<UCorvainAbilitySystemComponent>(Pawn->GetAbilitySystemComponent());
		ASSERT_NE(Abilities, nullptr);
		// The cast is there because GetAbilityLevel is called on a pointer held as const.
		EXPECT_EQ(const_cast<UCorvainAbilitySystemComponent*>(Abilities)->GetAbilityLevel(UPickupTestAbility::StaticClass()), 2) << TCHAR_TO_UTF8(*Pawn->GetName());
		EXPECT_TRUE(Pawn->Inventory->HasAbility(UPickupTestAbility::StaticClass(), 2)) << TCHAR_TO_UTF8(*Pawn->GetName());
	}
	// This pawn is reached through the client's controller and hears of the ability over the
	// network, so the check steps until it arrives instead of reading once.
	EXPECT_TRUE(StepUntil([&] { return ClientPC()->GetPawn<APlayerCharacter>()->Inventory->HasAbility(UPickupTestAbility::StaticClass(), 2); }))
		<< "the client's own record hears of it";
	const UCorvainSaveGame* ClientSave = UCorvainSaveGame::Get(ClientWorld);
	ASSERT_NE(ClientSave, nullptr);
	// Matches by level alone, so the save game must hold no other ability of level 2 for this to
	// prove anything.
	EXPECT_TRUE(StepUntil([&] { return ClientSave->InventoryData.GameplayAbilities.ContainsByPredicate([](const FInventoryGameplayAbility& Ability) { return Ability.AbilityLevel == 2; }); }))
		<< "and writes it into the client's save game";
}

TEST_F(FCollectibleFamilyCoopTest, AClientsArtefactJoinsOnlyTheClientsPlayer)
{
	CollectOnClient<APickupTestLeech>([](APickupTestLeech&) {});
	// Comes before the host's check for a reason: it shows that the pickup took effect, without
	// which a missing artefact on the host would mean little.
	EXPECT_NE(ClientPawn()->GetMetaModifierOwner()->GetMetaModifier(TEXT("PickupTestLeech")), nullptr);
	EXPECT_EQ(HostPawn()->GetMetaModifierOwner()->GetMetaModifier(TEXT("PickupTestLeech")), nullptr);
}
