// The auto-pilot's revive of a downed partner in co-op: what it decides about the partner, and
// the whole revive it then plays through the interaction road on either machine.
#include "Game/Components/HealthComponent.h"
#include "Game/Components/PlayerDeathHandlerComponent.h"
#include "Game/Components/PlayerMpDowningComponent.h"
#include "Game/Components/SafeLocationComponent.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Logging/CapturedLog.h"
#include "NavFloorCoopTest.h"
#include "Player/DeathHandlerTestSupport.h"
#include "Player/PlayerCharacterTestAccess.h"
#include "RespawnTestTypes.h"

namespace
{
	// Both players carry the co-op downing and spawn an interactor with a one-second hold; each
	// stands safe where it is placed.
	class FAutoPilotReviveTest : public FNavFloorCoopTest
	{
	protected:
		virtual void SetUp() override
		{
			FNavFloorCoopTest::SetUp();
			for (APlayerTestCharacter* Character : {HostOnServer(), ClientOnServer(), HostOnClient(), ClientOnClient()})
			{
				ASSERT_NE(Character, nullptr);
				// Named alike on both machines, so that the server calls reach the host's copy.
				AddDeathHandler<UPlayerMpDowningComponent>(Character, TEXT("MpDowning"));
				AddDeathHandler<UPlayerDeathHandlerComponent>(Character);
				Character->ReviveInteractorClass = APlayerTestReviveInteractor::StaticClass();
				Character->Recorder()->bInteractForReal = true;
			}
			PlaceClient(FVector(150.f, 0.f, 0.f));
		}

		virtual void TearDown() override
		{
			APlayerCharacter::SetAutoPilotEnabled(false);
			FNavFloorCoopTest::TearDown();
		}

		// The client's player at Offset from the host's, on both machines, each safe where it stands.
		void PlaceClient(const FVector& Offset)
		{
			HostOnServer()->SetActorLocation(FVector(0.f, 0.f, 100.f));
			ClientOnServer()->SetActorLocation(FVector(0.f, 0.f, 100.f) + Offset);
			ClientOnClient()->SetActorLocation(FVector(0.f, 0.f, 100.f) + Offset);
			Step(20);
			for (APlayerTestCharacter* Character : {HostOnServer(), ClientOnServer()})
			{
				Character->SafeLocationComponent->SetSafeLocationAndRotation(Character->GetActorLocation(), FRotator::ZeroRotator);
			}
			Step(3);
		}

		// A player's own machine applies the hits on its character.
		static void Kill(APlayerCharacter* OnOwnMachine, AActor* Source)
		{
			FCorvainDamageDescriptor Hit;
			Hit.Damage = 100000.f;
			UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(OnOwnMachine, Source, Hit);
		}
	};
}

// The host's auto-pilot about the client's player, in each state the host can see it in.
TEST_F(FAutoPilotReviveTest, TheAutoPilotGoesToADownedPartnerAndInteractsOnlyWhereTheHoldCanStart)
{
	struct FCase
	{
		const TCHAR* Name;
		FVector Offset;
		EDownedState Partner;
		EDownedState Own;
		EPlayerAIReviveStep Expected;
	};
	const FCase Cases[] = {
		{TEXT("the partner standing beside it"), FVector(150.f, 0.f, 0.f), EDownedState::Alive, EDownedState::Alive, EPlayerAIReviveStep::None},
		{TEXT("the partner downed 1,500 away"), FVector(1500.f, 0.f, 0.f), EDownedState::Downed, EDownedState::Alive, EPlayerAIReviveStep::GoToPartner},
		{TEXT("the partner downed beside it"), FVector(150.f, 0.f, 0.f), EDownedState::Downed, EDownedState::Alive, EPlayerAIReviveStep::Interact},
		{TEXT("the partner still collapsing beside it"), FVector(150.f, 0.f, 0.f), EDownedState::Collapsing, EDownedState::Alive, EPlayerAIReviveStep::GoToPartner},
		{TEXT("the partner fading to safety"), FVector(1500.f, 0.f, 0.f), EDownedState::FadeTeleportHold, EDownedState::Alive, EPlayerAIReviveStep::GoToPartner},
		{TEXT("the partner bled out beside it"), FVector(150.f, 0.f, 0.f), EDownedState::BledOut, EDownedState::Alive, EPlayerAIReviveStep::None},
		{TEXT("the partner already being revived"), FVector(150.f, 0.f, 0.f), EDownedState::Reviving, EDownedState::Alive, EPlayerAIReviveStep::None},
		{TEXT("itself down beside its downed partner"), FVector(150.f, 0.f, 0.f), EDownedState::Downed, EDownedState::Downed, EPlayerAIReviveStep::None},
	};
	for (const FCase& Case : Cases)
	{
		PlaceClient(Case.Offset);
		ClientOnServer()->SetDownedState(Case.Partner);
		HostOnServer()->SetDownedState(Case.Own);
		// The interaction manager focuses what it stands in every 1/30 s.
		Step(10);
		EXPECT_EQ(FPlayerCharacterTestAccess::DecideAIRevive(*HostOnServer(), ClientOnServer()), Case.Expected) << Case.Name;
		ClientOnServer()->SetDownedState(EDownedState::Alive);
		HostOnServer()->SetDownedState(EDownedState::Alive);
		Step(3);
	}
	EXPECT_EQ(FPlayerCharacterTestAccess::DecideAIRevive(*HostOnServer(), nullptr), EPlayerAIReviveStep::None) << "no partner";
}

// Either machine's auto-pilot walks 1,200 units to its downed partner and holds the revive through
// its interaction manager; a client's goes through its server calls, which the host takes.
TEST_F(FAutoPilotReviveTest, EitherMachinesAutoPilotRevivesItsDownedPartnerThroughTheInteraction)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bHostDowned;
	};
	for (const FCase& Case : {FCase{TEXT("the client's auto-pilot revives the host"), true}, FCase{TEXT("the host's auto-pilot revives the client"), false}})
	{
		PlaceClient(FVector(1200.f, 0.f, 0.f));
		APlayerCharacter* DownedOnServer = Case.bHostDowned ? static_cast<APlayerCharacter*>(HostOnServer()) : ClientOnServer();
		APlayerCharacter* ReviverOnServer = Case.bHostDowned ? static_cast<APlayerCharacter*>(ClientOnServer()) : HostOnServer();
		FCapturedLog Refusals(TEXT("LogPlayerDowning"));
		Case.bHostDowned ? Kill(HostOnServer(), ClientOnServer()) : Kill(ClientOnClient(), HostOnClient());
		ASSERT_TRUE(StepUntil([&] { return DownedOnServer->GetDownedState() == EDownedState::Downed; }, 600)) << Case.Name;
		const FVector DownedAt = DownedOnServer->GetActorLocation();
		// Somewhere to walk to, which a downed player's auto-pilot must not.
		APlayerCharacter* DownedOnOwnMachine = Case.bHostDowned ? static_cast<APlayerCharacter*>(HostOnServer()) : ClientOnClient();
		DownedOnOwnMachine->AITargetLocation = DownedAt + FVector(0.f, 800.f, 0.f);
		APlayerCharacter::SetAutoPilotEnabled(true);
		EXPECT_TRUE(StepUntil([&] { return DownedOnServer->GetDownedState() == EDownedState::Alive; }, 1800)) << Case.Name;
		APlayerCharacter::SetAutoPilotEnabled(false);
		EXPECT_EQ(DownedOnServer->GetDownedReviver(), ReviverOnServer) << Case.Name;
		EXPECT_TRUE(DownedOnServer->GetHealthComponent()->IsAlive()) << Case.Name;
		EXPECT_LT(FVector::Dist2D(DownedOnServer->GetActorLocation(), DownedAt), 50.f) << Case.Name << ": the downed player's own auto-pilot lay still";
		EXPECT_LT(FVector::Dist2D(ReviverOnServer->GetActorLocation(), DownedAt), 500.f) << Case.Name << ": the reviver walked up to it";
		EXPECT_EQ(Refusals.CountLinesWith("refused"), 0) << Case.Name;
		Step(30);
	}
}
