// The client's consumables and pockets in co-op: the host rolls and both peers play the use, and
// the host places the client's items by the nomination the client sent.
#include "AbilitySystemComponent.h"
#include "Animation/AnimMontage.h"
#include "Animation/MontageNotifies.h"
#include "Components/SkeletalMeshComponent.h"
#include "ConsumableTestTypes.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Game/Animation/PlayerAnimInstance.h"
#include "Game/Components/ConsumableComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/PocketItemComponent.h"
#include "Game/Components/PocketsComponent.h"
#include "GameplayTagsManager.h"
#include "PickupNetPairTest.h"

namespace
{
	// A montage of one second that carries nothing but the two notifies: Consume at 0.3, where the
	// item takes effect, and ConsumeComplete at 0.8, which still falls before the end. The outer
	// is the item that will play it, so each copy has its own.
	UAnimMontage* MakeUseMontage(UObject* Outer)
	{
		UAnimMontage* Montage = NewObject<UAnimMontage>(Outer);
		Montage->SequenceLength = 1.f;
		AddNamedMontageNotify(Montage, TEXT("Consume"), 0.3f, 0.f);
		AddNamedMontageNotify(Montage, TEXT("ConsumeComplete"), 0.8f, 0.f);
		return Montage;
	}

	// Host and client each have a world of their own, so pawn, pockets and item exist twice.
	// ClientPawn is the host's copy of the client's player and ClientPC()->GetPawn() the client's;
	// host changes reach the client only after some steps.
	class FConsumableCoopTest : public FPickupNetPairTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupNetPairTest::SetUp();
			// A gameplay tag has to be in the table before it can be requested by name, and
			// GiveClient requests these three.
			UGameplayTagsManager::Get().AddTagTableEntries({TEXT("(Tag=\"PocketsTest.X\")"), TEXT("(Tag=\"PocketsTest.Y\")"), TEXT("(Tag=\"PocketsTest.Z\")")}, TEXT("PocketsTest"));
			// Made on the host and marked as replicated before it is registered, so the client
			// receives its copy over the network. Minimum and maximum are both 3, which fixes the
			// number of pockets.
			PocketsOnHost = NewObject<UPocketsComponent>(ClientPawn(), TEXT("Pockets"));
			PocketsOnHost->MaxPocketCount = 3;
			PocketsOnHost->SetIsReplicated(true);
			PocketsOnHost->RegisterComponent();
			PocketsOnHost->SetMinimumPocketCount(3);
			// The tests need the client's component with all its pockets. Finding the component
			// isn't enough, as its pocket count can arrive later.
			ASSERT_TRUE(StepUntil([&] {
				Pockets = ClientPC()->GetPawn()->FindComponentByClass<UPocketsComponent>();
				return Pockets != nullptr && Pockets->GetPocketCount() == 3;
			}));
			Recorder = NewObject<UConsumableTestRecorder>();
			// The garbage collector doesn't see pointers held by a test fixture, so the recorders
			// are rooted here and released in TearDown.
			Recorder->AddToRoot();
			ClientRecorder = NewObject<UConsumableTestRecorder>();
			ClientRecorder->AddToRoot();
		}

		virtual void TearDown() override
		{
			Recorder->RemoveFromRoot();
			ClientRecorder->RemoveFromRoot();
			FPickupNetPairTest::TearDown();
		}

		// An item the host adds to the client's inventory, and its copy on the client once its pocket arrived.
		AConsumableTestItem* GiveClient(const TCHAR* Kind, AConsumableTestItem*& OutOnClient)
		{
			FActorSpawnParameters Params;
			// Owned by the client's pawn, so the item belongs to the client's connection, which
			// calls from the client to the host need.
			Params.Owner = ClientPawn();
			AConsumableTestItem* Item = ServerWorld->SpawnActor<AConsumableTestItem>(ClientPawn()->GetActorLocation(), FRotator::ZeroRotator, Params);
			// Set before the item is added, because adding it is what puts it into a pocket.
			Item->PocketItem->ItemTag = FGameplayTag::RequestGameplayTag(FName(FString(TEXT("PocketsTest.")) + Kind));
			ClientPawn()->Inventory->AddItemByActor(Item);
			OutOnClient = ReplicateToClient<AConsumableTestItem>(Item);
			EXPECT_TRUE(StepUntil([&] { return OutOnClient != nullptr && OutOnClient->PocketItem->PocketIndex == Item->PocketItem->PocketIndex; }));
			return Item;
		}

		UPocketsComponent* PocketsOnHost = nullptr;
		UPocketsComponent* Pockets = nullptr;
		UConsumableTestRecorder* Recorder = nullptr;
		UConsumableTestRecorder* ClientRecorder = nullptr;
	};
}

TEST_F(FConsumableCoopTest, AClientsUseThatTheRollSparesPlaysOnBothPeersAndKeepsTheItem)
{
	UMetaModifierComponent* Spare = NewObject<UMetaModifierComponent>(ClientPawn());
	Spare->CodeName = TEXT("TestModifier");
	// A probability of 0 makes the outcome certain: every roll spares the item. The modifier goes
	// to the host's pawn only, since that is where the roll is made.
	Spare->ConsumeConsumableProbability = 0.f;
	Spare->RegisterComponent();
	ClientPawn()->GetMetaModifierConnection()->AddMetaModifier(Spare);
	// A montage plays through the mesh's animation instance, so both copies of the player need one
	// for the use to run on either side.
	for (APawn* Pawn : {static_cast<APawn*>(ClientPawn()), ClientPC()->GetPawn()})
	{
		Cast<ACharacter>(Pawn)->GetMesh()->SetAnimInstanceClass(UPlayerAnimInstance::StaticClass());
	}
	AConsumableTestItem* OnClient = nullptr;
	AConsumableTestItem* Item = GiveClient(TEXT("X"), OnClient);
	ASSERT_NE(OnClient, nullptr);
	// Set by hand on both copies, because each plays its own montage. Both must be in place before
	// the use starts.
	Item->Consumable->AnimationMontage = MakeUseMontage(Item);
	OnClient->Consumable->AnimationMontage = MakeUseMontage(OnClient);
	Recorder->Watch(Item->Consumable, ClientPawn()->Inventory);
	ClientRecorder->Watch(OnClient->Consumable, ClientPC()->GetPawn<APlayerCharacter>()->Inventory);

	ASSERT_EQ(Pockets->GetSelectedPocketItem(), OnClient);
	// Despite its name, this call starts the use: it is made on the client's item, and both
	// recorders then hear a begin.
	OnClient->Consumable->SendConsumableUsedAnalytics();
	EXPECT_TRUE(StepUntil([&] { return Recorder->Begins == 1 && ClientRecorder->Begins == 1; })) << "the use plays on both peers";
	EXPECT_FALSE(OnClient->Consumable->IsConsumeMode());
	EXPECT_TRUE(StepUntil([&] { return Recorder->NoConsumes == 1 && ClientRecorder->NoConsumes == 1; })) << "both inventories hear the use that consumed nothing";
	EXPECT_TRUE(StepUntil([&] { return Recorder->Finishes == 1 && ClientRecorder->Finishes == 1; }));
	// A consumption that arrives late would show up in these ten steps, so the zero below means
	// more than not yet.
	Step(10);
	EXPECT_EQ(Recorder->Consumes + ClientRecorder->Consumes, 0);
	EXPECT_TRUE(ClientPawn()->Inventory->GetItems().Contains(Item));
	EXPECT_EQ(Pockets->GetSelectedPocketItem(), OnClient) << "still in its pocket";
	// The trigger has to be released although nothing was consumed, otherwise the spared item
	// would stay in its pocket and refuse the next use.
	EXPECT_FALSE(OnClient->Consumable->bTriggered);
	EXPECT_TRUE(OnClient->Consumable->CanBeConsumed()) << "usable again";
}

TEST_F(FConsumableCoopTest, TheHostReplacesTheItemInThePocketTheClientNominated)
{
	UCorvainSaveGame* ClientSave = UCorvainSaveGame::Get(ClientWorld);
	UCorvainSaveGame* HostSave = UCorvainSaveGame::Get(ServerWorld);
	ASSERT_NE(ClientSave, nullptr);
	ASSERT_NE(HostSave, nullptr);
	ASSERT_NE(ClientSave, HostSave);
	// The two saves disagree about the input device, so a host that went by its own setting would
	// be found out by the pocket it picks.
	HostSave->bIsControllerUsed = true;
	ClientSave->bIsControllerUsed = false;
	TArray<AConsumableTestItem*> Held;
	for (const TCHAR* Kind : {TEXT("X"), TEXT("Y"), TEXT("Y")})
	{
		AConsumableTestItem* OnClient = nullptr;
		Held.Add(GiveClient(Kind, OnClient));
	}
	// The pockets are assigned by hand, so the layout 0, 1, 2 doesn't depend on where adding put
	// the two items of the same kind.
	for (int32 Index = 0; Index < 3; ++Index)
	{
		Held[Index]->PocketItem->PocketIndex = Index;
	}
	// The host's own selection is 0 and the client's nomination will be 1. The two differ so that
	// the result shows which of them was used.
	PocketsOnHost->PocketIndex = 0;
	Step(5);
	Pockets->NominationIndex = 1;
	// The nomination is set on the client's component and passed on by this call. The steps after
	// it let it reach the host before the next item is added there.
	Pockets->UpdateCanNominate(true, nullptr);
	Step(5);
	AConsumableTestItem* OnClient = nullptr;
	// A third kind with all three pockets taken, so it can get a place only by replacing
	// something.
	AConsumableTestItem* New = GiveClient(TEXT("Z"), OnClient);
	EXPECT_EQ(New->PocketItem->PocketIndex, 1) << "the client's nomination, not the host's own input device";
	// The replaced item loses its pocket, shown by the index -1, and leaves the inventory too,
	// while its neighbours stay where they were.
	EXPECT_EQ(Held[1]->PocketItem->PocketIndex, -1);
	EXPECT_FALSE(ClientPawn()->Inventory->GetItems().Contains(Held[1]));
	EXPECT_EQ(Held[0]->PocketItem->PocketIndex, 0);
	EXPECT_EQ(Held[2]->PocketItem->PocketIndex, 2);
}

// The use's montage holds its effects on the client's player: the host, which plays the use for
// it, applies them once and takes them off when the montage ends.
TEST_F(FConsumableCoopTest, AClientsUseMontageHoldsItsEffectsOnTheHostOnceUntilItEnds)
{
	// The roll spares the item here as well, so what is seen of the effects comes from the montage
	// and not from the item being used up.
	UMetaModifierComponent* Spare = NewObject<UMetaModifierComponent>(ClientPawn());
	Spare->CodeName = TEXT("TestModifier");
	Spare->ConsumeConsumableProbability = 0.f;
	Spare->RegisterComponent();
	ClientPawn()->GetMetaModifierConnection()->AddMetaModifier(Spare);
	for (APawn* Pawn : {static_cast<APawn*>(ClientPawn()), ClientPC()->GetPawn()})
	{
		Cast<ACharacter>(Pawn)->GetMesh()->SetAnimInstanceClass(UPlayerAnimInstance::StaticClass());
	}
	AConsumableTestItem* OnClient = nullptr;
	AConsumableTestItem* Item = GiveClient(TEXT("X"), OnClient);
	ASSERT_NE(OnClient, nullptr);
	for (AConsumableTestItem* Copy : {Item, OnClient})
	{
		Copy->Consumable->AnimationMontage = MakeUseMontage(Copy);
		// Both copies carry the effect, as they would in play. If the client's side added its own
		// application, the host would count 2.
		Copy->Consumable->AnimationGameplayEffects = {UConsumableTestHoldEffect::StaticClass()};
	}
	Recorder->Watch(Item->Consumable, ClientPawn()->Inventory);
	UAbilitySystemComponent* OnHost = ClientPawn()->GetAbilitySystemComponent();
	// The checks below count all active effects on the player, so they mean something only if the
	// count starts at zero.
	ASSERT_EQ(OnHost->GetNumActiveGameplayEffects(), 0);

	OnClient->Consumable->SendConsumableUsedAnalytics();
	ASSERT_TRUE(StepUntil([&] { return Recorder->Begins == 1; }));
	// Leaves time for a second application to arrive while the montage is still running.
	Step(5);
	EXPECT_EQ(OnHost->GetNumActiveGameplayEffects(), 1) << "applied once on the host";
	EXPECT_TRUE(StepUntil([&] { return Recorder->Finishes == 1; }));
	// The effect has to be gone after the use has finished, and the extra steps also show that
	// nothing puts it back.
	Step(30);
	EXPECT_EQ(OnHost->GetNumActiveGameplayEffects(), 0) << "taken off at the montage's end";
}
