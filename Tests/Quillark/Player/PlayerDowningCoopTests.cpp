#include "Game/Components/HealthComponent.h"
#include "Game/Components/PlayerDeathHandlerComponent.h"
#include "Game/Components/PlayerMpDowningComponent.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Player/PlayerCharacterReviveInteractor.h"
#include "PlayerCoopTest.h"
#include "PlayerTestTypes.h"

namespace
{
	// Both characters on both machines carry the co-op downing and the player's death handler, and
	// spawn the plain interactor when downed.
	class FPlayerDowningCoopTest : public FPlayerCoopTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerCoopTest::SetUp();
			for (APlayerTestCharacter* Character : {HostOnServer(), ClientOnServer(), HostOnClient(), ClientOnClient()})
			{
				ASSERT_NE(Character, nullptr);
				NewObject<UPlayerMpDowningComponent>(Character)->RegisterComponent();
				NewObject<UPlayerDeathHandlerComponent>(Character)->RegisterComponent();
				Character->ReviveInteractorClass = APlayerCharacterReviveInteractor::StaticClass();
			}
			// Side by side, well within reach.
			ClientOnServer()->SetActorLocation(HostOnServer()->GetActorLocation() + FVector(150.f, 0.f, 0.f));
			Step(5);
		}

		// A player's own machine applies the hits on its character.
		void KillClientsCharacter()
		{
			FCorvainDamageDescriptor Hit;
			Hit.Damage = 100000.f;
			UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(ClientOnClient(), HostOnClient(), Hit);
		}

		void DownClientsCharacter()
		{
			KillClientsCharacter();
			ASSERT_TRUE(StepUntil([&] { return ClientOnServer()->GetDownedState() == EDownedState::Downed && ClientOnClient()->GetDownedState() == EDownedState::Downed; }));
		}
	};
}

TEST_F(FPlayerDowningCoopTest, AFatalHitDownsTheClientsCharacterOnBothMachinesAndItsPartnerRevivesIt)
{
	KillClientsCharacter();
	ASSERT_TRUE(StepUntil([&] { return ClientOnServer()->GetDownedState() != EDownedState::Alive; })) << "downed, not dead";
	ASSERT_TRUE(StepUntil([&] { return ClientOnServer()->GetDownedState() == EDownedState::Downed && ClientOnClient()->GetDownedState() == EDownedState::Downed; }));
	EXPECT_FALSE(ClientOnServer()->IsDying());
	EXPECT_FALSE(ClientOnClient()->IsDying()) << "the client ran no death of its own";
	EXPECT_EQ(ClientOnClient()->ReviveInteractor, nullptr) << "no interactor for one's own character";
	APlayerCharacterReviveInteractor* Interactor = ClientOnServer()->ReviveInteractor;
	ASSERT_NE(Interactor, nullptr);
	EXPECT_TRUE(Interactor->IsActive());

	// The partner walks up to where the downed character lies.
	HostOnServer()->SetActorLocation(ClientOnServer()->GetActorLocation() + FVector(100.f, 0.f, 0.f));
	Interactor->Interact(HostPC());
	ASSERT_TRUE(StepUntil([&] { return ClientOnServer()->GetDownedState() == EDownedState::Alive && ClientOnClient()->GetDownedState() == EDownedState::Alive; }, 600));
	Step(5);
	for (APlayerTestCharacter* Revived : {ClientOnServer(), ClientOnClient()})
	{
		EXPECT_TRUE(Revived->GetHealthComponent()->IsAlive());
		EXPECT_FLOAT_EQ(Revived->GetHealthComponent()->GetHealth(), Revived->GetHealthComponent()->AdjustedMaxHealth);
		EXPECT_FALSE(Revived->bIsBeingRevived);
	}
	EXPECT_FALSE(HostOnServer()->bIsRevivingCharacter);
	EXPECT_FALSE(HostOnClient()->bIsRevivingCharacter);
	EXPECT_FALSE(Interactor->IsActive());
	EXPECT_FALSE(EnumHasAnyFlags(HostOnServer()->GetControlFlags(), ECharacterControlFlags::DisableMovement)) << "the reviver moves again";
}

// A client's call to revive is taken only for its downed partner within reach, with a progress
// and rate its own revive could have; the host's state is left as it was otherwise.
TEST_F(FPlayerDowningCoopTest, TheHostRefusesARevivingRelationItsOwnPlayerCouldNotHave)
{
	FCorvainDamageDescriptor Hit;
	Hit.Damage = 100000.f;
	UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(HostOnServer(), ClientOnServer(), Hit);
	ASSERT_TRUE(StepUntil([&] { return HostOnServer()->GetDownedState() == EDownedState::Downed; }));
	struct FCase
	{
		const TCHAR* Name;
		APlayerCharacter* Target;
		float Progress;
		float Rate;
		FVector ClientOffset;
	};
	const FCase Cases[] = {
		{TEXT("itself"), ClientOnClient(), 0.f, 0.5f, FVector(150.f, 0.f, 0.f)},
		{TEXT("progress past full"), HostOnClient(), 1.5f, 0.5f, FVector(150.f, 0.f, 0.f)},
		{TEXT("a rate faster than the revive"), HostOnClient(), 0.f, 50.f, FVector(150.f, 0.f, 0.f)},
		{TEXT("out of reach"), HostOnClient(), 0.f, 0.5f, FVector(3000.f, 0.f, 0.f)},
	};
	for (const FCase& Case : Cases)
	{
		ClientOnServer()->SetActorLocation(HostOnServer()->GetActorLocation() + Case.ClientOffset);
		Step(3);
		ClientOnClient()->ServerSetRevivingCharacter(true, Case.Target, Case.Progress, Case.Rate);
		Step(3);
		EXPECT_FALSE(ClientOnServer()->bIsRevivingCharacter) << Case.Name;
		EXPECT_FALSE(HostOnServer()->bIsBeingRevived) << Case.Name;
		EXPECT_FALSE(EnumHasAnyFlags(ClientOnServer()->GetControlFlags(), ECharacterControlFlags::DisableMovement)) << Case.Name;
	}
	// The same call for the downed partner within reach is taken.
	ClientOnServer()->SetActorLocation(HostOnServer()->GetActorLocation() + FVector(150.f, 0.f, 0.f));
	Step(3);
	ClientOnClient()->ServerSetRevivingCharacter(true, HostOnClient(), 0.f, 0.5f);
	Step(3);
	EXPECT_TRUE(ClientOnServer()->bIsRevivingCharacter);
	EXPECT_TRUE(HostOnServer()->bIsBeingRevived);
}
