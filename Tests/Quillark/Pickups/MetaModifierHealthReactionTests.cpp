// A modifier's reactions to its owner's health: a heal runs Heal with the heal's type as its
// tag, one of two absorbing modifiers pays for an absorbed hit, and health changes cross the
// full-health edges once and change sanity by the clamped change.
#include "ConsumableTestTypes.h"
#include "Engine/World.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/Components/SimpleAttributeComponent.h"
#include "Game/Damage/CorvainDamageDescriptor.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypePhysical.h"
#include "Game/Player/PlayerCharacter.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"

namespace
{
	class FMetaModifierHealthReactionTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			Player = HostCharacter();
			Health = Player->GetHealthComponent();
			Health->MaximumMaxHealth = 1000.f;
			Health->ResetMaxHealth(100.f);
			Recorder = NewObject<UMetaModifierTestRecorder>();
			Recorder->AddToRoot();
		}

		virtual void TearDown() override
		{
			Recorder->RemoveFromRoot();
			FPickupWorldTest::TearDown();
		}

		UMetaModifierComponent* Give(const TCHAR* Name, TFunctionRef<void(UMetaModifierComponent&)> Configure)
		{
			UMetaModifierComponent* Mod = NewObject<UMetaModifierComponent>(Player);
			Mod->CodeName = Name;
			Configure(*Mod);
			Mod->RegisterComponent();
			Mod->OnCombinationEventTriggered.AddDynamic(Recorder, &UMetaModifierTestRecorder::Heard);
			return Mod;
		}

		void Hit(float Damage)
		{
			FCorvainDamageDescriptor Descriptor;
			Descriptor.Damage = Damage;
			Descriptor.DamageTypeClass = UCorvainDamageTypePhysical::StaticClass();
			UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(Player, SpawnToken(), Descriptor);
		}

		APlayerCharacter* Player = nullptr;
		UHealthComponent* Health = nullptr;
		UMetaModifierTestRecorder* Recorder = nullptr;
	};
}

// An event asking for "HealMetaModifier" fires on a modifier's heal, not on a one-time heal.
TEST_F(FMetaModifierHealthReactionTest, AHealRunsHealWithItsTypeAsTheTag)
{
	Health->Drain(50.f, nullptr);
	Give(TEXT("Mender"), [](UMetaModifierComponent& M) {
		M.EventA.Type = EMetaModifierEventType::Heal;
		M.EventA.RequiredTags = {TEXT("HealMetaModifier")};
	});
	Health->Heal(5.f, false, false, EHealType::OneTime);
	EXPECT_TRUE(Recorder->Events.IsEmpty());
	Health->Heal(5.f, false, false, EHealType::MetaModifier);
	EXPECT_EQ(Recorder->Events, TArray<EMetaModifierEventType>({EMetaModifierEventType::Heal}));
}

// Two modifiers absorb every hit: one absorbed hit costs one activation between them, not two.
TEST_F(FMetaModifierHealthReactionTest, OfTwoAbsorbersOnePaysForAnAbsorbedHit)
{
	const auto Absorber = [](UMetaModifierComponent& M) {
		M.bAbsorbAllDamage = true;
		M.ActivationsUntilRemoved = 3;
	};
	UMetaModifierComponent* First = Give(TEXT("ShieldA"), Absorber);
	UMetaModifierComponent* Second = Give(TEXT("ShieldB"), Absorber);
	Hit(10.f);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 100.f) << "absorbed";
	EXPECT_EQ(First->ActivationsUntilRemoved + Second->ActivationsUntilRemoved, 5);
	EXPECT_FALSE(First->bAbsorbAllDamageHandled || Second->bAbsorbAllDamageHandled) << "the mark is spent with its hit";
}

// 99 back to 100 raises EnterFullHealth once, and a loss ExitFullHealth once; a change counts
// for sanity within its bounds: losses not at all with a minimum of 0, a gain of 10 as 5 with a
// maximum of 5.
TEST_F(FMetaModifierHealthReactionTest, FullHealthEdgesFireOnceAndTheChangeIsClamped)
{
	UPlayerSanityComponent* Sanity = Player->PlayerSanity;
	Sanity->ModifyMaxSanity(1000.f);
	Sanity->ModifySanity(500.f - Sanity->GetSanity());
	UMetaModifierComponent* Mod = Give(TEXT("Whole"), [](UMetaModifierComponent& M) {
		M.EventA.Type = EMetaModifierEventType::EnterFullHealth;
		M.EventB.Type = EMetaModifierEventType::ExitFullHealth;
		M.HealthDeltaModifySanity = 1.f;
		M.HealthDeltaMin = 0.f;
		M.HealthDeltaMax = 5.f;
	});
	const float Before = Sanity->GetSanity();
	Health->Drain(10.f, nullptr);
	EXPECT_EQ(Recorder->Events, TArray<EMetaModifierEventType>({EMetaModifierEventType::ExitFullHealth}));
	EXPECT_FLOAT_EQ(Sanity->GetSanity(), Before) << "a loss counts as 0";
	Health->Heal(9.f, false, false, EHealType::OneTime);
	EXPECT_EQ(Recorder->Events.Num(), 1) << "99 is not full";
	EXPECT_FLOAT_EQ(Sanity->GetSanity(), Before + 5.f) << "a gain of 9 counts 5";
	Health->Heal(1.f, false, false, EHealType::OneTime);
	EXPECT_EQ(Recorder->Events, TArray<EMetaModifierEventType>({EMetaModifierEventType::ExitFullHealth, EMetaModifierEventType::EnterFullHealth}));
	Health->Heal(1.f, false, false, EHealType::OneTime);
	EXPECT_EQ(Recorder->Events.Num(), 2) << "full stays full";
	(void)Mod;
}

// An upgrade change counts its whole amount, halves going up, when its sign is the one asked for:
// +1 counts 1, +0.4 counts nothing, −2 counts only without a sign; health paid counts its amount.
TEST_F(FMetaModifierHealthReactionTest, UpgradeChangesCountByTheirRoundedAmountAndSign)
{
	USimpleAttributeComponent* Upgrades = Player->MaxHealthUpgrade;
	ASSERT_NE(Upgrades, nullptr);
	struct FCase
	{
		int32 Sign;
		float Change;
		int32 Left;
	};
	const FCase Cases[] = {{1, 1.f, 4}, {1, 0.4f, 5}, {1, 0.5f, 4}, {1, -2.f, 5}, {0, -2.f, 3}};
	for (const FCase& Case : Cases)
	{
		Upgrades->SetValue(10.f);
		UMetaModifierComponent* Mod = Give(TEXT("Upgraded"), [&](UMetaModifierComponent& M) {
			M.MaxHealthUpgradeAmountSign = Case.Sign;
			M.MaxHealthUpgradeAmountUntilRemoved = 5;
		});
		Upgrades->SetValue(10.f + Case.Change);
		EXPECT_EQ(Mod->MaxHealthUpgradeAmountUntilRemoved, Case.Left) << "sign " << Case.Sign << ", change " << Case.Change;
		Mod->DestroyComponent();
		Step();
	}

	UMetaModifierComponent* Paid = Give(TEXT("Paid"), [](UMetaModifierComponent& M) { M.HealthSacrificedUntilRemoved = 30.f; });
	Player->OnHealthSacrificed.Broadcast(12.f);
	EXPECT_FLOAT_EQ(Paid->HealthSacrificedUntilRemoved, 18.f);
}
