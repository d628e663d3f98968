// A modifier's owner conditions: what the owner must hold or be for it to connect, the owner
// events each check binds (later checks binding after an earlier failure), the re-check that
// connects a waiting modifier, and disablers choosing their victims.
#include "Engine/World.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/GunSlotUpgrade.h"
#include "Game/Weapons/ModularGun.h"
#include "ConsumableTestTypes.h"
#include "PickupWorldTest.h"

namespace
{
	class FMetaModifierOwnerConditionTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			Player = HostCharacter();
			Recorder = NewObject<UMetaModifierTestRecorder>();
			Recorder->AddToRoot();
		}

		virtual void TearDown() override
		{
			Recorder->RemoveFromRoot();
			FPickupWorldTest::TearDown();
		}

		// A modifier made on Actor (the player by default), configured, registered and attached.
		UMetaModifierComponent* Give(const TCHAR* Name, TFunctionRef<void(UMetaModifierComponent&)> Configure, AActor* Actor = nullptr)
		{
			UMetaModifierComponent* Mod = NewObject<UMetaModifierComponent>(Actor != nullptr ? Actor : Player);
			Mod->CodeName = Name;
			Configure(*Mod);
			Mod->RegisterComponent();
			Mod->Attach();
			return Mod;
		}

		bool IsConnected(UMetaModifierComponent* Mod) const { return Player->GetMetaModifierConnection()->ConnectedMetaModifiers.Contains(Mod); }

		APlayerCharacter* Player = nullptr;
		UMetaModifierTestRecorder* Recorder = nullptr;
	};
}

// An owner that is no player passes every prerequisite and has nothing bound.
TEST_F(FMetaModifierOwnerConditionTest, AnOwnerThatIsNoPlayerPassesAndBindsNothing)
{
	AEnemyBase* Grunt = World->SpawnActor<AEnemyBase>(FVector(300.f, 0.f, 0.f), FRotator::ZeroRotator);
	UMetaModifierComponent* Mod = NewObject<UMetaModifierComponent>(Grunt);
	Mod->MinAcceptableMoney = 100;
	Mod->LowHealthStateRequired = 1;
	Mod->MinAcceptableHealthPercentage = 0.9f;
	UHealthComponent* Health = Grunt->GetHealthComponent();
	ASSERT_NE(Health, nullptr);
	Health->bIsLowHealthActive = false;
	EXPECT_TRUE(Mod->CheckOwnerConditions(Grunt, true));
	EXPECT_FALSE(Health->OnHealthChanged.Contains(Mod, TEXT("HandleOwnerHealthChanged")));
	EXPECT_FALSE(Health->OnLowHealthModeChanged.Contains(Mod, TEXT("HandleLowHealthModeChanged")));
}

// Each prerequisite against the owner's state: parasites (0 forbids any, N asks for N, -1 is
// off), low health (1 only in it, 0 only out of it, 2 never), money, curses, health, sanity,
// adrenaline, and a negative free weapon mod barred by a holder of the switch.
TEST_F(FMetaModifierOwnerConditionTest, EachPrerequisiteAnswersByTheOwnersState)
{
	UMetaModifierComponent* Parasite = NewObject<UMetaModifierComponent>(Player);
	Parasite->CodeName = TEXT("Parasite");
	Parasite->Type = EMetaModifierType::Parasite;
	Parasite->RegisterComponent();
	UHealthComponent* Health = Player->GetHealthComponent();
	Health->MaximumMaxHealth = 1000.f;
	Player->Inventory->AddMoney(50 - Player->Inventory->GetMoney());
	Player->AdrenalineComponent->SetAdrenalineLevel(1);
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(UMetaModifierComponent&)> Configure;
		bool bLowHealth;
		bool bPasses;
	};
	const FCase Cases[] = {
		{TEXT("parasites 0, one held"), [](UMetaModifierComponent& M) { M.RequiresParasites = 0; }, false, false},
		{TEXT("parasites 2, one held"), [](UMetaModifierComponent& M) { M.RequiresParasites = 2; }, false, false},
		{TEXT("parasites 1, one held"), [](UMetaModifierComponent& M) { M.RequiresParasites = 1; }, false, true},
		{TEXT("parasites -1"), [](UMetaModifierComponent& M) { M.RequiresParasites = -1; }, false, true},
		{TEXT("low health 1, in it"), [](UMetaModifierComponent& M) { M.LowHealthStateRequired = 1; }, true, true},
		{TEXT("low health 1, out of it"), [](UMetaModifierComponent& M) { M.LowHealthStateRequired = 1; }, false, false},
		{TEXT("low health 0, out of it"), [](UMetaModifierComponent& M) { M.LowHealthStateRequired = 0; }, false, true},
		{TEXT("low health 0, in it"), [](UMetaModifierComponent& M) { M.LowHealthStateRequired = 0; }, true, false},
		{TEXT("low health 2, in it"), [](UMetaModifierComponent& M) { M.LowHealthStateRequired = 2; }, true, false},
		{TEXT("low health 2, out of it"), [](UMetaModifierComponent& M) { M.LowHealthStateRequired = 2; }, false, false},
		{TEXT("money at least 100 of 50"), [](UMetaModifierComponent& M) { M.MinAcceptableMoney = 100; }, false, false},
		{TEXT("money at most 40 of 50"), [](UMetaModifierComponent& M) { M.MaxAcceptableMoney = 40; }, false, false},
		{TEXT("money 50 to 60 of 50"), [](UMetaModifierComponent& M) { M.MinAcceptableMoney = 50; M.MaxAcceptableMoney = 60; }, false, true},
		{TEXT("a fragment asked for, none held"), [](UMetaModifierComponent& M) { M.RequiresImpossibleFragments = 1; }, false, false},
		{TEXT("a curse asked for, none held"), [](UMetaModifierComponent& M) { M.MinAcceptableCurseCount = 1; }, false, false},
		{TEXT("health at least 0.5 of full"), [](UMetaModifierComponent& M) { M.MinAcceptableHealthPercentage = 0.5f; }, false, true},
		{TEXT("health at most 0.5 of full"), [](UMetaModifierComponent& M) { M.MaxAcceptableHealthPercentage = 0.5f; }, false, false},
		{TEXT("sanity above all there is"), [](UMetaModifierComponent& M) { M.MinAcceptableSanityPercent = 2.f; }, false, false},
		{TEXT("adrenaline 2 at level 1"), [](UMetaModifierComponent& M) { M.AdrenalineRequiredLevel = 2; }, false, false},
		{TEXT("adrenaline 1 at level 1"), [](UMetaModifierComponent& M) { M.AdrenalineRequiredLevel = 1; }, false, true},
		{TEXT("a negative free mod beside a barring one"), [](UMetaModifierComponent& M) { M.Type = EMetaModifierType::WeaponMod_Neg_Free; }, false, false},
	};
	UMetaModifierComponent* Barrer = NewObject<UMetaModifierComponent>(Player);
	Barrer->CodeName = TEXT("Barrer");
	Barrer->bDisableNegativeWeaponMods = true;
	Barrer->RegisterComponent();
	for (const FCase& Case : Cases)
	{
		// Low health is a health at the threshold, below full.
		Health->ResetMaxHealth(100.f);
		if (Case.bLowHealth)
		{
			Health->Drain(100.f - Health->LowHealthThreshold, nullptr);
		}
		ASSERT_EQ(Health->IsLowHealth(), Case.bLowHealth) << Case.Name;
		UMetaModifierComponent* Mod = Give(TEXT("Checked"), Case.Configure);
		EXPECT_EQ(Mod->CheckOwnerConditions(Player, false), Case.bPasses) << Case.Name;
		EXPECT_EQ(Mod->bPrerequisitesOk, Case.bPasses) << Case.Name;
		EXPECT_EQ(IsConnected(Mod), Case.bPasses) << Case.Name;
		Mod->DestroyComponent();
		Step();
	}
}

// The upgrade check counts the used slots of the modifier's gun against the requirement capped at
// the gun's slots: 0 asks for an unupgraded gun, 3 on a gun of two full slots passes; without a
// gun it fails.
TEST_F(FMetaModifierOwnerConditionTest, TheUpgradeCheckIsCappedAtTheGunsSlots)
{
	FActorSpawnParameters Params;
	Params.Owner = Player;
	APlayerWeapon* Gun = World->SpawnActor<AModularGun>(AModularGun::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, Params);
	ASSERT_NE(Gun, nullptr);
	Gun->UpgradeSlots.SetNum(1);
	struct FCase
	{
		int32 Slots;
		int32 Used;
		int32 Required;
		bool bPasses;
	};
	const FCase Cases[] = {{2, 1, 0, false}, {2, 0, 0, true}, {2, 2, 3, true}, {3, 2, 3, false}, {2, 1, 1, true}};
	for (const FCase& Case : Cases)
	{
		TArray<TSubclassOf<UGunSlotUpgrade>>& Slots = Gun->UpgradeSlots[0].Slots;
		Slots.Init(nullptr, Case.Slots);
		for (int32 Index = 0; Index < Case.Used; ++Index)
		{
			Slots[Index] = UGunSlotUpgrade::StaticClass();
		}
		UMetaModifierComponent* Mod = Give(TEXT("GunMod"), [&](UMetaModifierComponent& M) { M.RequiresUpgrades = Case.Required; }, Gun);
		EXPECT_EQ(Mod->bPrerequisitesOk, Case.bPasses) << Case.Used << " of " << Case.Slots << " used, " << Case.Required << " asked";
		EXPECT_TRUE(Player->OnWeaponUpgraded.Contains(Mod, TEXT("OnOwnerGunUpgraded"))) << "bound pass or fail";
		Mod->DestroyComponent();
		Step();
	}
	ASSERT_EQ(Player->GetCurrentWeapon(EWeaponCategory::MainWeapon), nullptr);
	UMetaModifierComponent* Gunless = Give(TEXT("Gunless"), [](UMetaModifierComponent& M) { M.RequiresUpgrades = 0; });
	EXPECT_FALSE(Gunless->bPrerequisitesOk) << "no gun fails";
}

// A modifier waiting for money stays attached and unconnected with the money event bound, and
// the checks after the failed one still bind theirs; when the money reaches the minimum it
// re-attaches and connects.
TEST_F(FMetaModifierOwnerConditionTest, AModifierWaitingForMoneyConnectsWhenTheMoneyArrives)
{
	Player->Inventory->AddMoney(50 - Player->Inventory->GetMoney());
	UMetaModifierComponent* Mod = Give(TEXT("Miser"), [](UMetaModifierComponent& M) {
		M.MinAcceptableMoney = 100;
		M.MinAcceptableHealthPercentage = 0.f;
		M.AdrenalineRequiredLevel = 0;
	});
	EXPECT_FALSE(Mod->bPrerequisitesOk);
	EXPECT_FALSE(IsConnected(Mod));
	EXPECT_TRUE(Player->Inventory->OnKeyAmountChanged.Contains(Mod, TEXT("OnOwnerKeyAmountChanged")));
	EXPECT_TRUE(Player->GetHealthComponent()->OnHealthChanged.Contains(Mod, TEXT("HandleOwnerHealthChanged"))) << "a later check binds";
	EXPECT_TRUE(Player->AdrenalineComponent->OnAdrenalineLevelChanged.Contains(Mod, TEXT("HandleOwnerAdrenalineLevelUpdated")));
	Player->Inventory->AddMoney(49);
	EXPECT_FALSE(IsConnected(Mod)) << "99 is short";
	Player->Inventory->AddMoney(1);
	EXPECT_TRUE(Mod->bPrerequisitesOk);
	EXPECT_TRUE(IsConnected(Mod)) << "100 connects";
	Player->Inventory->AddMoney(-60);
	EXPECT_FALSE(IsConnected(Mod)) << "40 disconnects again";
}

// A modifier waiting for the owner's low health, attached while the owner is in it, raises its
// event on the next frame as for a change, once.
TEST_F(FMetaModifierOwnerConditionTest, LowHealthAtTheAttachRaisesItsEventOnTheNextFrame)
{
	Player->GetHealthComponent()->bIsLowHealthActive = true;
	UMetaModifierComponent* Mod = Give(TEXT("Desperate"), [](UMetaModifierComponent& M) { M.EventA.Type = EMetaModifierEventType::EnterLowHealth; });
	Mod->OnCombinationEventTriggered.AddDynamic(Recorder, &UMetaModifierTestRecorder::Heard);
	EXPECT_TRUE(Recorder->Events.IsEmpty());
	Step(2);
	ASSERT_EQ(Recorder->Events.Num(), 1);
	EXPECT_EQ(Recorder->Events[0], EMetaModifierEventType::EnterLowHealth);
	Mod->Attach();
	Step(2);
	EXPECT_EQ(Recorder->Events.Num(), 1) << "a re-attach in the same mode raises nothing";
}

// Two modifiers that disable each other's type: the second to attach asks the connected first to
// choose, is chosen itself, and stays off; the first stays on.
TEST_F(FMetaModifierOwnerConditionTest, OfTwoMutualDisablersTheOneChosenStaysOff)
{
	const auto Disabler = [](UMetaModifierComponent& M) {
		M.Type = EMetaModifierType::Curse;
		M.DisableMetaModifierTypes = {EMetaModifierType::Curse};
	};
	UMetaModifierComponent* First = Give(TEXT("First"), Disabler);
	UMetaModifierComponent* Second = Give(TEXT("Second"), Disabler);
	EXPECT_TRUE(IsConnected(First));
	EXPECT_FALSE(IsConnected(Second));
	EXPECT_EQ(First->SelectedDisabledMetaModifier, FName(TEXT("Second")));
	Step(2);
	EXPECT_TRUE(IsConnected(First)) << "nothing re-attached it";
	EXPECT_FALSE(IsConnected(Second));
}

// Two disablers of curses among two curses choose one each, never the same; a third finds none
// and chooses nothing; each chosen curse re-attaches on the next frame and finds itself off.
TEST_F(FMetaModifierOwnerConditionTest, DisablersChooseDifferentVictimsAndAThirdNone)
{
	UMetaModifierComponent* CurseA = Give(TEXT("CurseA"), [](UMetaModifierComponent& M) { M.Type = EMetaModifierType::Curse; });
	UMetaModifierComponent* CurseB = Give(TEXT("CurseB"), [](UMetaModifierComponent& M) { M.Type = EMetaModifierType::Curse; });
	TArray<UMetaModifierComponent*> Disablers;
	for (const TCHAR* Name : {TEXT("D1"), TEXT("D2"), TEXT("D3")})
	{
		Disablers.Add(Give(Name, [](UMetaModifierComponent& M) { M.DisableMetaModifierTypes = {EMetaModifierType::Curse}; }));
	}
	UMetaModifierConnectionComponent* Connection = Player->GetMetaModifierConnection();
	for (UMetaModifierComponent* Disabler : Disablers)
	{
		Disabler->SelectDisabledMetaModifier(Connection, NAME_None);
	}
	const FName A = Disablers[0]->SelectedDisabledMetaModifier;
	const FName B = Disablers[1]->SelectedDisabledMetaModifier;
	EXPECT_TRUE(A == CurseA->CodeName || A == CurseB->CodeName);
	EXPECT_TRUE(B == CurseA->CodeName || B == CurseB->CodeName);
	EXPECT_NE(A, B);
	EXPECT_TRUE(Disablers[2]->SelectedDisabledMetaModifier.IsNone());
	Step(2);
	EXPECT_FALSE(IsConnected(CurseA));
	EXPECT_FALSE(IsConnected(CurseB));
}
