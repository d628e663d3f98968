// The placed pedestals: the prompt's refusals, the uses, the owed rewards spawned beside a
// pedestal or handed out by a reward pedestal, and the reward item's pick.
#include "Analytics.h"
#include "AnalyticsProviderRecording.h"
#include "Components/SphereComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Loot/LootManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/SocialConfig.h"
#include "Game/Social/SocialTweakables.h"
#include "GameFramework/PlayerController.h"
#include "Math/RandomStream.h"
#include "SocialNetTest.h"
#include "SocialPedestalTestTypes.h"
#include "Templates/TypeHash.h"

#include <gtest/gtest.h>

namespace
{
// These index the archetype list that PotStates copies into its state, so they have to follow the
// order of USocialConfig::GetPedestalArchetypes. The first one is also the id that goes into the
// seed of a reward pick.
constexpr int32 EnergyIndex = 0;
constexpr int32 KeyIndex = 1;
constexpr int32 MoneyIndex = 2;

// Both entries sit in the same group with weight 1, so a seeded pick splits evenly between them.
// Pick relies on that even split and on A coming first; a changed weight or order here needs the
// same change there. The keys are class names without the A prefix, because that is what GetFName
// returns for an actor class.
const TCHAR* const PedestalRewardTable = TEXT(R"({"entries": {
	"SocialTestRewardA": {"biomes": {"Default": {"groups": {"SocialPedestalRewards": {"min_count": 1, "max_count": 1, "weight": 1}}}}},
	"SocialTestRewardB": {"biomes": {"Default": {"groups": {"SocialPedestalRewards": {"min_count": 1, "max_count": 1, "weight": 1}}}}}}})");

// Takes the archetypes as they come and overwrites the value and cycle of each one, so all
// pedestals of a state share the same pot and cycle. A test that needs a different pot for one
// pedestal changes it afterwards with SetPedestalValue.
FSocialPedestalState PotStates(float Current, int32 Cycle)
{
	FSocialPedestalState State;
	State.Pedestals = USocialConfig::GetPedestalArchetypes(10000);
	for (FSocialPedestalState::FPedestal& Pedestal : State.Pedestals)
	{
		Pedestal.CurrentValue = Current;
		Pedestal.Cycle = Cycle;
	}
	return State;
}

// An overriding prompt wins over the list of refusals, of which the first is taken. With neither
// present the result is an empty string, which is how the cases below express that no reason is
// shown.
FString PromptShown(const FInteractionArgs& Args)
{
	return Args.bPromptOverride ? Args.Prompt.ToString() : (Args.BlockedInfos.Num() > 0 ? Args.BlockedInfos[0].ToString() : FString());
}

// Runs the pedestals in a networked test world with a real player character. The tests drive the
// manager directly by handing it states, then look at what the pedestals, the inventory and the
// pending rewards make of them.
class FSocialPedestalActorTest : public FSocialNetTest
{
protected:
	virtual void SetUp() override
	{
		FSocialNetTest::SetUp();
		UClass* const Items[] = {ASocialTestRewardA::StaticClass(), ASocialTestRewardB::StaticClass()};
		HostInstance()->StartLoot(Items, PedestalRewardTable);
		Manager = NewObject<USocialTestPedestalManager>(HostSocial());
		Manager->Initialize(HostSocial());
		// The test manager takes the place of the host's own before any pedestal is spawned, so
		// that the states a test feeds in reach the manager held by the social manager.
		HostSocial()->PedestalManager = Manager;
		HostSocial()->SetConnected(true);
		// Well above the 10 that a take from the energy pedestal needs, so clarity refuses nothing
		// unless a test lowers it.
		HostSocial()->SetClarity(50.0f);
		Player = Cast<APlayerCharacter>(ServerWorld->GetFirstPlayerController()->GetPawn());
		ASSERT_NE(Player, nullptr);
		Health = Player->GetHealthComponent();
		Inventory = Player->FindComponentByClass<UInventory>();
		ASSERT_NE(Health, nullptr);
		ASSERT_NE(Inventory, nullptr);
		Health->bIntegerHealth = false;
		Health->ResetMaxHealth(20.0f);
		// Leaves health below its maximum of 20, because a player at full health is refused a take
		// from the energy pedestal.
		Health->ModifyHealth(-5.0f);
	}

	virtual void TearDown() override
	{
		// Tweakables are global and outlive the fixture. They are put back here rather than in the
		// tests, since TearDown also runs after a failed assertion has ended a test early.
		SocialTweakables::PedestalAllowReuse.GetMutable() = false;
		SocialTweakables::PedestalInfiniteRewards.GetMutable() = false;
		FSocialNetTest::TearDown();
	}

	// Places a device Distance units from the player along X and leaves the player where it stood.
	// Index matters just for types derived from ASocialPedestal.
	template <typename T>
	T* Spawn(float Distance, int32 Index = EnergyIndex)
	{
		FActorSpawnParameters Params;
		// Without this the spawn could be refused or shifted by an overlap, and the distances the
		// tests depend on would no longer hold.
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		const FVector Where = Player->GetActorLocation();
		T* Device = ServerWorld->SpawnActor<T>(Where + FVector(Distance, 0.0f, 0.0f), FRotator::ZeroRotator, Params);
		// The test world knows no collision profiles: the spheres would block and push the player.
		Device->InteractCollision->SetCollisionEnabled(ECollisionEnabled::NoCollision);
		Device->RefreshStateTrigger->SetCollisionEnabled(ECollisionEnabled::NoCollision);
		// Undoes any push the player got during the spawn, before the spheres were switched off,
		// so that Distance is exact again.
		Player->SetActorLocation(Where);
		// A compile-time branch: a type that is not an ASocialPedestal need not have a
		// PedestalIndex for this template to compile.
		if constexpr (std::is_base_of_v<ASocialPedestal, T>)
		{
			Device->PedestalIndex = Index;
			// SpawnActor has already returned when the index is set, so the refresh is announced
			// once more for the pedestal to read the state of its new index.
			Manager->OnPedestalDataRefreshed.Broadcast(Manager);
		}
		return Device;
	}

	// Gifts to the energy pedestal in each of Cycles, all completed by the state's cycle.
	void OweRewards(std::initializer_list<int32> Cycles)
	{
		// The records go in before the state arrives, in the order given, and that order matters
		// to the tests. The state's cycle is 5, so gifts of cycles 1 to 3, as used below, belong
		// to finished cycles and become owed rewards.
		for (const int32 Cycle : Cycles)
		{
			HostSocial()->GetPlayerState().UsedPedestals.Add({EnergyIndex, Cycle, false});
		}
		Manager->OnRecievedNewStates(PotStates(10.0f, 5));
	}

	// Works out the expected item independently of the loot manager: the seed is the hash of cycle
	// and id, and the first random number decides, below 0.5 for A and otherwise B. HashCombine is
	// not symmetric, so the cycle has to come first. Pick(5, EnergyIndex), for example, seeds with
	// HashCombine(5, 0).
	static TSubclassOf<AActor> Pick(int32 Cycle, uint32 Id)
	{
		const FRandomStream Stream(static_cast<int32>(HashCombine(static_cast<uint32>(Cycle), Id)));
		return Stream.FRand() < 0.5f ? ASocialTestRewardA::StaticClass() : ASocialTestRewardB::StaticClass();
	}

	AController* Controller() const { return ServerWorld->GetFirstPlayerController(); }

	USocialTestPedestalManager* Manager = nullptr;
	APlayerCharacter* Player = nullptr;
	UHealthComponent* Health = nullptr;
	UInventory* Inventory = nullptr;
};

// Arrange runs after the pedestal is spawned and the common state is set, so it holds just the one
// thing that differs. Take is compared with the primary mode and Give with the secondary one.
struct FPedestalPromptCase
{
	const TCHAR* What;
	int32 Index;
	TFunction<void(ASocialTestPedestal&)> Arrange;
	EInteractionMode Take;
	EInteractionMode Give;
	const TCHAR* Prompt;
};
} // namespace

TEST_F(FSocialPedestalActorTest, ThePromptSaysWhyAUseIsRefusedLastTakeRefusalNamingIt)
{
	const EInteractionMode Open = EInteractionMode::Action;
	const EInteractionMode Blocked = EInteractionMode::Blocked;
	const EInteractionMode None = EInteractionMode::None;
	// ModifyHealth takes a change and not a target: going from 19 to 1 passes -18.
	auto SetHealth = [this](float Value) { Health->ModifyHealth(Value - Health->GetHealth()); };
	// Pairs of cases stand on either side of a limit: 0.1 and 0.11 in the pot, 9.9 and 10 clarity.
	// The text follows the take, so a refused give alone, as at health 1.0, shows none. In the
	// first money case the common pot of 10 is short of the 100 to take and 299 is short of the
	// 300 to give, so both are blocked.
	const FPedestalPromptCase Cases[] = {
		{TEXT("offline"), EnergyIndex, [this](ASocialTestPedestal&) { HostSocial()->SetConnected(false); }, None, None, TEXT("Go online")},
		{TEXT("connecting"), EnergyIndex, [this](ASocialTestPedestal&) { HostSocial()->SetConnecting(true); }, Blocked, Blocked, TEXT("Connecting ...")},
		{TEXT("no state"), 7, [](ASocialTestPedestal&) {}, Blocked, Blocked, TEXT("Retrieving state from server ...")},
		{TEXT("used"), EnergyIndex, [](ASocialTestPedestal& P) { P.HasBeenUsed = true; }, Blocked, Blocked, TEXT("Your Contribution Was Recorded")},
		{TEXT("energy: both open"), EnergyIndex, [](ASocialTestPedestal&) {}, Open, Open, TEXT("")},
		{TEXT("energy: health 1.0 cannot give"), EnergyIndex, [=](ASocialTestPedestal&) { SetHealth(1.0f); }, Open, Blocked, TEXT("")},
		{TEXT("energy: full health cannot take"), EnergyIndex, [=, this](ASocialTestPedestal&) { SetHealth(Health->GetMaxHealth()); }, Blocked, Open, TEXT("You do not need to take more")},
		{TEXT("energy: 0.1 in the pot is too low"), EnergyIndex, [this](ASocialTestPedestal&) { Manager->SetPedestalValue(EnergyIndex, 0.1f, 10000.0f, 0); }, Blocked, Open,
			TEXT("Pedestal depleted, nothing to take")},
		{TEXT("energy: 0.11 in the pot is enough"), EnergyIndex, [this](ASocialTestPedestal&) { Manager->SetPedestalValue(EnergyIndex, 0.11f, 10000.0f, 0); }, Open, Open,
			TEXT("")},
		{TEXT("clarity 9.9 against 10"), EnergyIndex, [this](ASocialTestPedestal&) { HostSocial()->SetClarity(9.9f); }, Blocked, Open, TEXT("You need more clarity to take")},
		{TEXT("clarity 10 is enough"), EnergyIndex, [this](ASocialTestPedestal&) { HostSocial()->SetClarity(10.0f); }, Open, Open, TEXT("")},
		{TEXT("clarity wins over a full health"), EnergyIndex, [=, this](ASocialTestPedestal&) { SetHealth(Health->GetMaxHealth()); HostSocial()->SetClarity(1.0f); }, Blocked, Open,
			TEXT("You need more clarity to take")},
		{TEXT("key: no fragment to give, none in the pot"), KeyIndex, [this](ASocialTestPedestal&) { Manager->SetPedestalValue(KeyIndex, 0.5f, 10000.0f, 0); }, Blocked,
			Blocked, TEXT("Pedestal depleted, nothing to take")},
		{TEXT("money: 300 needed to give, 100 to take"), MoneyIndex, [this](ASocialTestPedestal&) { Inventory->AddMoney(299); }, Blocked, Blocked,
			TEXT("Pedestal depleted, nothing to take")},
		{TEXT("money: both open"), MoneyIndex, [this](ASocialTestPedestal&) { Inventory->AddMoney(300); Manager->SetPedestalValue(MoneyIndex, 100.0f, 10000.0f, 0); }, Open,
			Open, TEXT("")},
	};
	// The cases share one player and one manager, so whatever an earlier Arrange may have changed
	// is set back first.
	for (const FPedestalPromptCase& Case : Cases)
	{
		HostSocial()->SetConnected(true);
		HostSocial()->SetConnecting(false);
		HostSocial()->SetClarity(50.0f);
		// Empties the purse. Without it the 299 of one money case would still be there when the
		// next adds its 300.
		Inventory->AddMoney(-Inventory->GetMoney());
		Manager->OnRecievedNewStates(PotStates(10.0f, 0));
		// The health set next is one below the maximum and must stay above 1.0, where a give is
		// refused; a maximum of 2 would land exactly on that limit.
		ASSERT_GT(Health->GetMaxHealth(), 2.0f);
		SetHealth(Health->GetMaxHealth() - 1.0f);
		ASocialTestPedestal* Pedestal = Spawn<ASocialTestPedestal>(1000.0f, Case.Index);
		ASSERT_NE(Pedestal, nullptr);
		Case.Arrange(*Pedestal);
		float Delay = -1.0f;
		const FInteractionArgs Args = Pedestal->BuildInteractArgs(Controller(), Delay);
		EXPECT_EQ(Args.Mode, Case.Take) << Case.What;
		EXPECT_EQ(Args.ModeSecondary, Case.Give) << Case.What;
		EXPECT_EQ(PromptShown(Args), Case.Prompt) << Case.What;
		// Keeps the pedestals of earlier cases from piling up on the same spot and listening to
		// later refreshes.
		Pedestal->Destroy();
	}
}

TEST_F(FSocialPedestalActorTest, AGiveGoesThroughTheManagerIsLoggedAndRecordedUntilTheCycleMovesOn)
{
	Manager->OnRecievedNewStates(PotStates(0.0f, 0));
	Inventory->ModifyKeys(EInventoryKeyType::Fragment, 2);
	ASocialTestPedestal* Pedestal = Spawn<ASocialTestPedestal>(1000.0f, KeyIndex);
	Pedestal->OnSecondaryInteract(Controller());
	// The give takes one of the two fragments, marks the pedestal used and logs one contribution
	// under the pedestal's index.
	EXPECT_TRUE(Pedestal->HasBeenUsed);
	EXPECT_EQ(Inventory->GetKeyAmount(EInventoryKeyType::Fragment), 1);
	ASSERT_EQ(HostSocial()->PedestalContributions.Num(), 1);
	EXPECT_EQ(HostSocial()->PedestalContributions[0].Key, KeyIndex);
	// A refresh in a later cycle: the record is of the old one.
	Manager->OnRecievedNewStates(PotStates(0.0f, 1));
	EXPECT_FALSE(Pedestal->HasBeenUsed);
	SocialTweakables::PedestalAllowReuse.GetMutable() = true;
	// With reuse allowed the give still goes through and is logged, which makes two contributions,
	// but it no longer marks the pedestal as used.
	Pedestal->OnSecondaryInteract(Controller());
	EXPECT_FALSE(Pedestal->HasBeenUsed) << "reuse allowed";
	HostSocial()->SetConnected(false);
	Pedestal->OnInteract(Controller());
	EXPECT_EQ(HostSocial()->PedestalContributions.Num(), 2) << "offline: a take only starts connecting";
}

TEST_F(FSocialPedestalActorTest, TheRewardItemIsPickedFromTheFirstOwedRecordElseThePedestalsOwnCycleAndId)
{
	ASocialTestPedestal* Pedestal = Spawn<ASocialTestPedestal>(1000.0f);
	EXPECT_EQ(Pedestal->GetNextRewardClass(), nullptr) << "no state";
	Manager->OnRecievedNewStates(PotStates(10.0f, 5));
	EXPECT_EQ(Pedestal->GetNextRewardClass(), Pick(5, EnergyIndex));
	// The first record in the list decides, not the lowest cycle: 3 is listed before 1, so the
	// seed is built from 3 although the state stands at 5.
	OweRewards({3, 1});
	EXPECT_EQ(Pedestal->GetNextRewardClass(), Pick(3, EnergyIndex));
	// Across many seeds both items come up and each one matches the pick.
	TSet<UClass*> Seen;
	for (int32 Cycle = 0; Cycle < 16; ++Cycle)
	{
		const TSubclassOf<AActor> Class = ULootManager::Get(ServerWorld)->PickSeededDropClass(ECollectibleDropGroup::SocialPedestalRewards, HashCombine(Cycle, 9));
		EXPECT_EQ(Class, Pick(Cycle, 9)) << Cycle;
		Seen.Add(Class);
	}
	EXPECT_EQ(Seen.Num(), 2);
	// Neither table entry names this group, so there is nothing to choose from and the pick is
	// null.
	EXPECT_EQ(ULootManager::Get(ServerWorld)->PickSeededDropClass(ECollectibleDropGroup::Boss, 1), nullptr) << "an empty group";
}

TEST_F(FSocialPedestalActorTest, AnOwedRewardSpawnsOnlyWithin200UnitsTheLaterOneFirstAndIsReportedOnceCollected)
{
	OweRewards({1, 2});
	ASocialTestPedestal* Far = Spawn<ASocialTestPedestal>(250.0f);
	Frame(2);
	EXPECT_EQ(Far->SpawnedRewardCollectible, nullptr) << "250 units away";
	// Removed so that it cannot compete with the next pedestal for the two owed rewards.
	Far->Destroy();

	TSharedPtr<FAnalyticsProviderRecording> Provider = MakeShared<FAnalyticsProviderRecording>();
	FAnalytics::Get().SetDefaultConfiguredProvider(Provider);
	ASocialTestPedestal* Pedestal = Spawn<ASocialTestPedestal>(150.0f);
	Frame(2);
	ACollectibleBase* Reward = Pedestal->SpawnedRewardCollectible;
	ASSERT_NE(Reward, nullptr);
	// The record of cycle 2 is accepted and leaves the list first; the item is then picked from
	// the first record still there, which is cycle 1.
	EXPECT_EQ(Reward->GetClass(), Pick(1, EnergyIndex)) << "picked from the record that remains";
	ASSERT_EQ(Manager->GetPendingRewards().Num(), 1);
	EXPECT_EQ(Manager->GetPendingRewards()[0].Cycle, 1) << "the later record is accepted";
	EXPECT_EQ(Pedestal->Spawned, 1);
	EXPECT_TRUE(Pedestal->Interactable->IsTemporaryDisabled()) << "no use while a reward lies there";
	Frame(3);
	EXPECT_EQ(Provider->FindEvents(TEXT("social_pedestal_reward")).Num(), 0) << "not collected yet";

	// Destroying the item stands in for collecting it: the pedestal notices on a later tick that
	// its reward is gone, and reports it then.
	Reward->Destroy();
	Frame(3);
	EXPECT_EQ(Provider->FindEvents(TEXT("social_pedestal_reward")).Num(), 1);
	EXPECT_EQ(Pedestal->Collected, 1);
	FAnalytics::Get().ResetDefaultConfiguredProvider();
	// The second owed reward comes on the next ticks (with the player back in reach: the first
	// item's collision pushed it away).
	Player->SetActorLocation(Pedestal->GetActorLocation() - FVector(150.0f, 0.0f, 0.0f));
	Frame(2);
	EXPECT_NE(Pedestal->SpawnedRewardCollectible, nullptr);
	EXPECT_TRUE(Manager->GetPendingRewards().IsEmpty());
}

TEST_F(FSocialPedestalActorTest, ARewardThatCannotBeMadeStaysOwed)
{
	OweRewards({1});
	// Starts the loot again with no items and no entries, so no class can be picked. A reward may
	// leave the owed list only when its item can be made, both beside a pedestal and from the
	// stand.
	HostInstance()->StartLoot({}, TEXT(R"({"entries": {}})"));
	ASocialTestPedestal* Pedestal = Spawn<ASocialTestPedestal>(150.0f);
	ASocialTestRewardPedestal* Stand = Spawn<ASocialTestRewardPedestal>(1000.0f);
	Frame(2);
	Stand->OnInteract(Controller());
	EXPECT_EQ(Pedestal->SpawnedRewardCollectible, nullptr);
	EXPECT_EQ(Manager->GetPendingRewards().Num(), 1);
	EXPECT_FALSE(Pedestal->Interactable->IsTemporaryDisabled());
}

TEST_F(FSocialPedestalActorTest, ARewardPedestalHandsOutOneOwedRewardAnInteractionThenSaysNoneAreLeft)
{
	ASocialTestRewardPedestal* Stand = Spawn<ASocialTestRewardPedestal>(1000.0f);
	EXPECT_EQ(PromptShown(Stand->BuildInteractArgs()), TEXT("Retrieving state from server ..."));
	OweRewards({1, 2});
	// While something is owed the stand reports None and not Action, yet the interaction that
	// follows does hand out a reward. Blocked is reserved here for having no state or nothing
	// left.
	EXPECT_EQ(Stand->BuildInteractArgs().Mode, EInteractionMode::None);
	Stand->OnInteract(Controller());
	ASSERT_EQ(Manager->GetPendingRewards().Num(), 1);
	EXPECT_EQ(Manager->GetPendingRewards()[0].Cycle, 1) << "the later one first";
	EXPECT_EQ(Stand->BuildInteractArgs().Mode, EInteractionMode::None) << "one still owed";
	Stand->OnInteract(Controller());
	EXPECT_TRUE(Manager->GetPendingRewards().IsEmpty());
	const FInteractionArgs Args = Stand->BuildInteractArgs();
	EXPECT_EQ(Args.Mode, EInteractionMode::Blocked);
	EXPECT_EQ(PromptShown(Args), TEXT("No rewards available"));
	TArray<AActor*> Rewards;
	// Counts the items in the world itself, so two interactions must have produced two actors and
	// not merely shortened the owed list.
	for (TActorIterator<ACollectibleBase> It(ServerWorld); It; ++It)
	{
		Rewards.Add(*It);
	}
	EXPECT_EQ(Rewards.Num(), 2);
	SocialTweakables::PedestalInfiniteRewards.GetMutable() = true;
	Stand->OnInteract(Controller());
	EXPECT_EQ(Stand->BuildInteractArgs().Mode, EInteractionMode::None) << "endless rewards";
}
