// A modifier's per-tick effects: regeneration stopping at its end threshold, drain down to its
// end, money drained whole coins at a time, the lifetime, the world's time dilation and a
// parasite's growth; and a modifier with none of them does not tick.
#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Damage/CorvainDamageDescriptor.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypePhysical.h"
#include "Game/Player/PlayerCharacter.h"
#include "MetaModifierLifecycleTestTypes.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"
#include "TimeDilationManagerComponent.h"

namespace
{
	class FMetaModifierTickTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			Player = HostCharacter();
			Health = Player->GetHealthComponent();
			Health->MaximumMaxHealth = 1000.f;
		}

		UMetaModifierComponent* Give(TFunctionRef<void(UMetaModifierComponent&)> Configure)
		{
			UMetaModifierComponent* Mod = NewObject<UMetaModifierComponent>(Player);
			Mod->CodeName = TEXT("Ticking");
			Configure(*Mod);
			Mod->RegisterComponent();
			return Mod;
		}

		void HealthAt(float Value, float Max)
		{
			Health->ResetMaxHealth(Max);
			if (Value < Max)
			{
				Health->Drain(Max - Value, nullptr);
			}
		}

		APlayerCharacter* Player = nullptr;
		UHealthComponent* Health = nullptr;
	};
}

// 5 a second up to half of 100 from 48 heals 2, not 5, and then nothing; 10 a second down to a
// fifth from 25 drains 5 and then nothing.
TEST_F(FMetaModifierTickTest, RegenerationAndDrainStopAtTheirEndThresholds)
{
	HealthAt(48.f, 100.f);
	UMetaModifierComponent* Regen = Give([](UMetaModifierComponent& M) {
		M.HealthRegenPerSecond = 5.f;
		M.HealthRegenEndThreshold = 0.5f;
	});
	EXPECT_TRUE(Regen->NeedsTick());
	Regen->TickModifier(1.f);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 50.f);
	Regen->TickModifier(1.f);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 50.f);
	EXPECT_FALSE(Regen->NeedsTick()) << "at its end it is inactive";
	Regen->DestroyComponent();
	Step();

	HealthAt(25.f, 100.f);
	UMetaModifierComponent* Drain = Give([](UMetaModifierComponent& M) {
		M.HealthDrainPerSecond = 10.f;
		M.HealthDrainEndThreshold = 0.2f;
	});
	Drain->TickModifier(1.f);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 20.f);
	Drain->TickModifier(1.f);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 20.f);
}

// Half a coin a second takes one every two seconds, and nothing from an empty purse; a lifetime
// of 3 s ends on the tick after 3 s; a modifier with no per-tick work does not tick.
TEST_F(FMetaModifierTickTest, MoneyGoesWholeCoinsAtATimeAndALifetimeRunsOut)
{
	UInventory* Inventory = Player->Inventory;
	Inventory->AddMoney(3 - Inventory->GetMoney());
	UMetaModifierComponent* Miser = Give([](UMetaModifierComponent& M) { M.MoneyDrainPerSecond = 0.5f; });
	const int32 Expected[] = {3, 2, 2, 1, 1, 0, 0, 0, 0};
	for (const int32 Money : Expected)
	{
		Miser->TickModifier(1.f);
		EXPECT_EQ(Inventory->GetMoney(), Money);
	}

	UMetaModifierComponent* Plain = Give([](UMetaModifierComponent&) {});
	EXPECT_FALSE(Plain->NeedsTick());
	UMetaModifierComponent* Brief = Give([](UMetaModifierComponent& M) { M.ModifierLifetime = 3.f; });
	for (int32 Second = 0; Second < 2; ++Second)
	{
		Brief->TickModifier(1.f);
	}
	EXPECT_NE(Brief->ActivationsUntilRemoved, 1);
	Brief->TickModifier(1.f);
	EXPECT_EQ(Brief->ActivationsUntilRemoved, 1);
	EXPECT_TRUE(Brief->bConsumeActivationPending);
	Step(2);
	EXPECT_TRUE(!IsValid(Brief) || Brief->IsBeingDestroyed()) << "removed on its next tick";
}

// Moving asks for the slower world; standing still puts normal speed in its place; the detach
// takes the modifier's dilation off.
TEST_F(FMetaModifierTickTest, MovingPushesTheSlowerWorldAndStandingStillReplacesIt)
{
	UTimeDilationManagerComponent* Manager = UTimeDilationManagerComponent::TryGetInstance(World);
	ASSERT_NE(Manager, nullptr);
	const int32 Before = Manager->GetNumTimeDilations();
	UMetaModifierComponent* Mod = Give([](UMetaModifierComponent& M) { M.WorldTimeDilationWhenMoving = 0.5f; });
	Player->RealizedVelocity = FVector(300.f, 0.f, 0.f);
	Mod->TickModifier(0.016f);
	EXPECT_EQ(Mod->AppliedTimeDilation, 0.5f);
	EXPECT_EQ(Manager->GetNumTimeDilations(), Before + 1);
	Player->RealizedVelocity = FVector::ZeroVector;
	Mod->TickModifier(0.016f);
	EXPECT_EQ(Mod->AppliedTimeDilation, 1.f);
	EXPECT_EQ(Manager->GetNumTimeDilations(), Before + 1) << "replaced, not added";
	Mod->DetachFromOwner();
	EXPECT_EQ(Manager->GetNumTimeDilations(), Before);
	EXPECT_EQ(Mod->TimeDilationHandle, -1);
}

// A parasite grows from phase 0 to 1 in a second of ticks, then is grown (state 1), and tells its
// visual actor on every tick of its growth.
TEST_F(FMetaModifierTickTest, AParasiteGrowsInASecondAndTellsItsVisualActor)
{
	UMetaModifierComponent* Parasite = Give([](UMetaModifierComponent& M) {
		M.Type = EMetaModifierType::Parasite;
		M.VisualActorClass = AMetaModifierVisualTestActor::StaticClass();
	});
	AMetaModifierVisualTestActor* Visual = Cast<AMetaModifierVisualTestActor>(Parasite->VisualActor);
	ASSERT_NE(Visual, nullptr);
	for (int32 Tick = 0; Tick < 4; ++Tick)
	{
		Parasite->TickModifier(0.25f);
	}
	EXPECT_EQ(Parasite->ParasiteState, 1);
	EXPECT_FLOAT_EQ(Parasite->ParasitePhase, 1.f);
	EXPECT_EQ(Visual->Events.FilterByPredicate([](const FString& Event) { return Event.StartsWith(TEXT("Parasite")); }).Num(), 4);
}

// The money a hit takes: a tenth of 95 is 9, of 5 still 1; 0.3 divides by 3, 1.5 by 1 (not by
// 0); an empty purse loses nothing.
TEST_F(FMetaModifierTickTest, AHitTakesItsShareOfTheMoneyNeverMoreAndNothingFromNone)
{
	struct FCase
	{
		int32 Money;
		float Share;
		int32 Lost;
	};
	const FCase Cases[] = {{95, 0.1f, 9}, {5, 0.1f, 1}, {10, 0.3f, 3}, {7, 1.5f, 7}, {0, 0.5f, 0}, {50, 0.f, 0}};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(UMetaModifierComponent::MoneyLostOnDamage(Case.Money, Case.Share), Case.Lost) << Case.Money << " at " << Case.Share;
	}
}

// A hit on the owner looks at an idle regeneration again: it ticks and heals from then on.
TEST_F(FMetaModifierTickTest, AHitStartsAnIdleRegeneration)
{
	HealthAt(100.f, 100.f);
	UMetaModifierComponent* Regen = Give([](UMetaModifierComponent& M) {
		M.HealthRegenPerSecond = 2.f;
		M.HealthRegenEndThreshold = 0.5f;
		M.LoseMoneyPercentOnDamage = 0.5f;
	});
	Player->Inventory->AddMoney(10 - Player->Inventory->GetMoney());
	EXPECT_FALSE(Regen->IsComponentTickEnabled()) << "at full health there is nothing to regenerate";
	FCorvainDamageDescriptor Hit;
	Hit.Damage = 70.f;
	Hit.DamageTypeClass = UCorvainDamageTypePhysical::StaticClass();
	APickupTestToken* Hitter = SpawnToken();
	UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(Player, Hitter, Hit);
	ASSERT_FLOAT_EQ(Health->GetHealth(), 30.f);
	EXPECT_TRUE(Regen->IsComponentTickEnabled());
	EXPECT_EQ(Player->Inventory->GetMoney(), 5) << "half of 10 taken once";
	// A player's health counts whole points: the frames' small shares add up to them.
	ASSERT_TRUE(Health->bIntegerHealth);
	Step(61);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 32.f) << "2 a second";
}
