// The extra-life revive: a fatal hit on a player with an extra life brings it back at its safe
// location instead of killing it, spends the life once, and gives back everything it held.
#include "Game/Components/DeathSystemComponent.h"
#include "Game/Components/ExtraLifeComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/PlayerReviveComponent.h"
#include "Game/Components/SafeLocationComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"

namespace
{
	// The host player standing away from its safe location, with 3 points of health.
	class FPlayerReviveTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Player = HostCharacter();
			Revive = Player->FindComponentByClass<UPlayerReviveComponent>();
			APlayerTestBlock::Spawn(World, FVector(0.f, 0.f, -50.f), FVector(4000.f, 4000.f, 50.f));
			Player->SafeLocationComponent->Deactivate();
			Player->SafeLocationComponent->SetSafeLocationAndRotation(Safe, FRotator::ZeroRotator);
			Player->SetActorLocation(Safe + FVector(1500.f, 0.f, 0.f));
			UHealthComponent* Health = Player->GetHealthComponent();
			Health->SetMaxHealth(3.f);
			Health->Heal(3.f, true, false, EHealType::OneTime);
			Step(2);
		}

		UMetaModifierComponent* AddExtraLife(int32 Lives, float Health)
		{
			UMetaModifierComponent* Modifier = NewObject<UMetaModifierComponent>(Player);
			Modifier->ExtraLives = Lives;
			Modifier->ExtraLifeHealth = Health;
			Modifier->RegisterComponent();
			Player->MetaModifierConnection()->Connect(Modifier);
			return Modifier;
		}

		bool IsBusy() const { return UDeathSystemComponent::Get(Player)->IsActorBusy(Player); }

		// Steps until the revive is over or Seconds passed; the seconds it took.
		float RunRevive(float Seconds = 20.f)
		{
			const double Start = World->GetTimeSeconds();
			while (Revive->IsReviving() && World->GetTimeSeconds() - Start < Seconds)
			{
				Step();
			}
			return static_cast<float>(World->GetTimeSeconds() - Start);
		}

		const FVector Safe = FVector(0.f, 0.f, 100.f);
		APlayerTestCharacter* Player = nullptr;
		UPlayerReviveComponent* Revive = nullptr;
	};
}

// A fatal hit spends one extra life: locked and invulnerable meanwhile, the player is back at
// its safe location with the life's health, a moment invulnerable, its controls and the death
// system's busy mark given back. A second fatal hit during the revive is not handled again.
TEST_F(FPlayerReviveTest, AnExtraLifeBringsThePlayerBackOnceAtItsSafeLocation)
{
	ASSERT_NE(Revive, nullptr) << "every player carries the revive";
	UMetaModifierComponent* Life = AddExtraLife(2, 2.f);
	UHealthComponent* Health = Player->GetHealthComponent();
	Health->Die();
	EXPECT_TRUE(Health->IsAlive()) << "the death does not happen";
	ASSERT_TRUE(Revive->IsReviving());
	EXPECT_TRUE(IsBusy());
	EXPECT_TRUE(Health->IsInvulnerable(-1));
	Step(3);
	EXPECT_TRUE(Health->IsAlive()) << "alive through the collapse";
	const FCorvainDamageEvent Again;
	EXPECT_FALSE(Revive->HandleRevive(Player, Again)) << "a death during the revive starts no second one";
	EXPECT_TRUE(Revive->HandleDeath(Player, Again)) << "and is held off while the revive runs";

	EXPECT_LT(RunRevive(), 2.f);
	EXPECT_FALSE(Revive->IsReviving());
	EXPECT_LT(FVector::Dist(Player->GetActorLocation(), Safe), 50.f);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 2.f);
	EXPECT_EQ(Life->ExtraLives, 1) << "one life for one revive";
	EXPECT_FALSE(IsBusy());
	EXPECT_EQ(Player->GetControlFlags(), ECharacterControlFlags::AllowAll);
	EXPECT_TRUE(Health->IsInvulnerable(-1)) << "a second of invulnerability on arrival";
	Step(90);
	EXPECT_FALSE(Health->IsInvulnerable(-1)) << "the revive's own request was given back";
}

// Without an extra life (none, or one spent) the death goes ahead.
TEST_F(FPlayerReviveTest, WithoutAnExtraLifeThePlayerDies)
{
	AddExtraLife(0, 2.f);
	Player->GetHealthComponent()->Die();
	EXPECT_FALSE(Revive->IsReviving());
	EXPECT_FALSE(Player->GetHealthComponent()->IsAlive());
}

// A revive whose extra-life object never appears waits MaxStreamingWait seconds, then revives
// anyway instead of leaving the player frozen and invulnerable.
TEST_F(FPlayerReviveTest, AStreamingWaitThatNeverEndsGoesOnAfterTenSeconds)
{
	UMetaModifierComponent* Life = AddExtraLife(1, 2.f);
	Life->bExtraLifeObjectComponentRequired = true;
	Life->ExtraLifeGuid = FGuid(1, 2, 3, 4);
	Player->GetHealthComponent()->Die();
	ASSERT_TRUE(Revive->IsReviving());
	const float Took = RunRevive(30.f);
	EXPECT_FALSE(Revive->IsReviving());
	EXPECT_GE(Took, 10.f);
	EXPECT_LT(Took, 11.5f);
	EXPECT_LT(FVector::Dist(Player->GetActorLocation(), Safe), 50.f);
	EXPECT_TRUE(Player->GetHealthComponent()->IsAlive());
}

// A revive cut short by its component going gives back the lock, the busy mark and the
// invulnerability request.
TEST_F(FPlayerReviveTest, ARevivesEndMidwayGivesEverythingBack)
{
	AddExtraLife(1, 2.f);
	Player->GetHealthComponent()->Die();
	ASSERT_TRUE(Revive->IsReviving());
	Step(10);
	Revive->DestroyComponent();
	Step();
	EXPECT_FALSE(IsBusy());
	EXPECT_EQ(Player->GetControlFlags(), ECharacterControlFlags::AllowAll);
	Step(90);
	EXPECT_FALSE(Player->GetHealthComponent()->IsInvulnerable(-1));
}
