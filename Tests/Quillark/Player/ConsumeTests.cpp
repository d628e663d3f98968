/*
 * Exercises the consume ability on the host's character in a test world: when it is refused, how
 * long a use lasts and what ends it. The fixture registers a pockets component, grants the ability
 * and keeps the spec through which the tests activate it. A test puts an item into the selected
 * pocket with SelectedItem, sets flags on its consumable before activating, then reads the outcome
 * from the spec, the consumable and the inventory.
 */
#include "DashTestTypes.h"
#include "Game/Abilities/CorvainGameplayAbilitySet.h"
#include "Game/Abilities/GameplayAbility_Consume.h"
#include "Game/Components/ConsumableComponent.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/PocketItemComponent.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Components/PocketsComponent.h"
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"
#include "ZRNInputAction.h"
#include "ZRNInputBlueprintLibrary.h"

namespace
{
	class FConsumeTest : public FPlayerWorldTest
	{
	protected:
		void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Player = HostCharacter();
			Abilities = Player->FindComponentByClass<UPlayerAbilitySystemComponent>();
			// Content gives the player its pockets.
			Pockets = NewObject<UPocketsComponent>(Player, TEXT("Pockets"));
			Pockets->RegisterComponent();
			// Lookup by class has to find this component, because SelectedItem takes the pocket
			// index from it.
			ASSERT_EQ(Player->FindComponentByClass<UPocketsComponent>(), Pockets);
			FCorvainGameplayAbilityBindInfo Info;
			Info.GameplayAbilityClass = UGameplayAbility_Consume::StaticClass();
			Info.AbilityLevel = 1;
			ASSERT_TRUE(UCorvainAbilitySystemComponent::GrantGameplayAbility(Abilities, Info));
			// The pointer leads into the ability system's own list of specs, so granting or
			// removing another ability during a test could leave it stale.
			Spec = Abilities->FindAbilitySpecFromClass(UGameplayAbility_Consume::StaticClass());
			ASSERT_NE(Spec, nullptr);
		}

		void TearDown() override
		{
			// BindGamepad writes through static functions, outside the fixture, so its bindings
			// would otherwise carry over into the next test.
			UZRNInputBlueprintLibrary::ResetBindings();
			FPlayerWorldTest::TearDown();
		}

		// An item carried in the selected pocket, as the host's placement leaves it.
		AConsumeTestItem* SelectedItem()
		{
			FActorSpawnParameters Params;
			Params.Owner = Player;
			AConsumeTestItem* Item = World->SpawnActor<AConsumeTestItem>(FVector::ZeroVector, FRotator::ZeroRotator, Params);
			Player->Inventory->AddItemByActor(Item);
			// The index must equal the selected pocket's for the ability to find the item; no test
			// here changes the selection.
			Item->FindComponentByClass<UPocketItemComponent>()->PocketIndex = Pockets->GetSelectedPocket();
			return Item;
		}

		static void BindGamepad(const TCHAR* Action, const TCHAR* Key)
		{
			FZRNInputAction Binding;
			Binding.ActionName = Action;
			Binding.Key = FKey(FName(Key));
			Binding.KeyName = Key;
			UZRNInputBlueprintLibrary::BindZRNGamepadInputAction(Binding);
		}

		APlayerTestCharacter* Player = nullptr;
		UPlayerAbilitySystemComponent* Abilities = nullptr;
		UPocketsComponent* Pockets = nullptr;
		FGameplayAbilitySpec* Spec = nullptr;
	};
}

TEST_F(FConsumeTest, WithNothingSelectedOrAnItemThatCannotBeConsumedConsumeIsRefused)
{
	FGameplayTagContainer Tags;
	// Asked directly instead of through TryActivateAbility, because this call hands back the
	// container with the failure tags.
	EXPECT_FALSE(Spec->Ability->CanActivateAbility(Spec->Handle, Abilities->GetAbilityActorInfo(), nullptr, nullptr, &Tags));
	EXPECT_TRUE(Tags.HasTagExact(FGameplayTag::RequestGameplayTag(FName(TEXT("Global.ActivateFail.CodeCheck"))))) << "refused with the code-check tag";
	AConsumeTestItem* Item = SelectedItem();
	Item->Consumable->bConsumed = true;
	EXPECT_FALSE(Abilities->TryActivateAbility(Spec->Handle)) << "a use the server started already";
	EXPECT_FALSE(Item->Consumable->bTriggered);
}

TEST_F(FConsumeTest, ASelectedConsumableIsUsedAndTheAbilityLastsUntilItFinishes)
{
	AConsumeTestItem* Item = SelectedItem();
	ASSERT_TRUE(Abilities->TryActivateAbility(Spec->Handle));
	// Without a montage the use triggers and finishes within the activation.
	EXPECT_TRUE(Item->Consumable->bTriggered);
	EXPECT_FALSE(Spec->IsActive());
	EXPECT_FALSE(Item->Consumable->OnConsumeFinished.IsBound()) << "the ability unbinds itself";
	EXPECT_FALSE(Player->Inventory->GetItems().Contains(Item)) << "used up";
}

// However the finish comes, without its consumable or with one on its way out, the use ends.
TEST_F(FConsumeTest, AFinishWithoutALiveConsumableStillEndsTheUse)
{
	for (const bool bDestroying : {false, true})
	{
		SCOPED_TRACE(bDestroying ? "a consumable being destroyed" : "no consumable");
		// Each pass needs an item of its own, since the second one destroys the consumable.
		AConsumeTestItem* Item = SelectedItem();
		// Held until the button's release: the ability stays active meanwhile.
		Item->Consumable->bTriggerOnButtonRelease = true;
		ASSERT_TRUE(Abilities->TryActivateAbility(Spec->Handle));
		ASSERT_TRUE(Spec->IsActive());
		ASSERT_TRUE(Item->Consumable->OnConsumeFinished.IsBound());
		if (bDestroying)
		{
			Item->Consumable->DestroyComponent();
		}
		// ProcessEvent reads the arguments from raw memory, so this struct has to match the
		// parameter list of HandleConsumeFinished: one component pointer. After DestroyComponent
		// the pointer is still non-null, which makes the second pass differ from the first.
		struct
		{
			UConsumableComponent* Consumable;
		} Params{bDestroying ? Item->Consumable : nullptr};
		UGameplayAbility* Ability = Spec->Instance;
		Ability->ProcessEvent(Ability->FindFunction(TEXT("HandleConsumeFinished")), &Params);
		EXPECT_FALSE(Spec->IsActive());
		// Without this, the next pass would have two items with the same pocket index.
		Item->Destroy();
	}
}

TEST_F(FConsumeTest, ASecondaryInteractionThatOwnsTheSharedKeyWinsOverConsuming)
{
	SelectedItem();
	UInteractionManagerComponent* Interaction = Player->GetInteractionManager(false);
	ASSERT_NE(Interaction, nullptr);
	Interaction->SetSecondaryInteractInterceptingInput(true);
	BindGamepad(TEXT("SecondaryInteract"), TEXT("Gamepad_FaceButton_Right"));
	BindGamepad(TEXT("Consume"), TEXT("Gamepad_FaceButton_Top"));
	// Asked through the static test, because a successful activation would use up the one item
	// that the last step still needs.
	EXPECT_TRUE(UGameplayAbility_Corvain::PassesInputConflictTest(Abilities->GetAbilityActorInfo(), TEXT("Consume"))) << "different keys";
	BindGamepad(TEXT("Consume"), TEXT("Gamepad_FaceButton_Right"));
	EXPECT_FALSE(Abilities->TryActivateAbility(Spec->Handle)) << "the shared key belongs to the secondary interaction";
	Interaction->SetSecondaryInteractInterceptingInput(false);
	// The bindings are still the shared ones here, so the interception flag alone makes the
	// difference between refusal and use.
	EXPECT_TRUE(Abilities->TryActivateAbility(Spec->Handle));
}
