// The HUD event hubs of a co-op pair: each local player's hub follows the other player's
// character as its partner, and hears when it goes.
#include "ControllerWorldTest.h"

#include "Game/Components/HealthComponent.h"
#include "Game/Components/ObjectiveComponent.h"
#include "Game/Components/ObjectiveSystemComponent.h"
#include "Game/Debug/HUDEventLogger.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "Net/NetPairTest.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	// A host player and a client player, each possessed on the host, with a logger on the
	// client's hub.
	class FHUDEventHubCoopTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override { InOptions.GameModeClass = APlayerStateControllerTestGameMode::StaticClass(); }

		// The characters exist in the host's world first and reach the client by replication, so
		// the base fixture must have built both worlds before anything is spawned here.
		virtual void SetUp() override
		{
			FNetPairTest::SetUp();
			HostCharacter = ServerWorld->SpawnActor<APlayerCharacter>();
			HostCharacter->DisplayName = FText::FromString(TEXT("Host"));
			HostPC()->Possess(HostCharacter);
			ClientCharacter = ServerWorld->SpawnActor<APlayerCharacter>();
			ServerSidePC()->Possess(ClientCharacter);
			// Replication takes some steps. The wait ends once the client has its own pawn, its
			// copy of the host's character and that copy's player state; the tests below look
			// these copies up straight away.
			ASSERT_TRUE(StepUntil([&] {
				const APlayerCharacter* HostCopy = ClientCopy<APlayerCharacter>(HostCharacter);
				return ClientPC()->GetPawn() != nullptr && HostCopy != nullptr && HostCopy->GetPlayerState() != nullptr;
			}));
			Logger = NewObject<UHUDEventLogger>(GetTransientPackage());
			// The fixture holds the logger by a plain pointer, which the garbage collector does
			// not see. The root set keeps it alive until TearDown takes it out.
			Logger->AddToRoot();
			Logger->bWriteLog = false;
		}

		virtual void TearDown() override
		{
			// The logger lets go of the hub while the pair still exists; the base TearDown comes
			// last.
			Logger->StopListening();
			Logger->RemoveFromRoot();
			FNetPairTest::TearDown();
		}

		// The cast's result is used unchecked, so the controller must be an
		// ACorvainPlayerController. The hub itself may be null, as for the client's controller on
		// the host.
		static UPlayerHUDInfo* HubOf(APlayerController* Controller) { return Cast<ACorvainPlayerController>(Controller)->GetHUDInfo(); }

		bool Heard(const FString& Line) const { return Logger->Lines.ToArray().Contains(Line); }

		// Both are the host world's actors. The client's counterparts are reached through
		// ClientCopy or ClientPC()->GetPawn().
		APlayerCharacter* HostCharacter = nullptr;
		APlayerCharacter* ClientCharacter = nullptr;
		UHUDEventLogger* Logger = nullptr;
	};
}

TEST_F(FHUDEventHubCoopTest, EachPlayersHubFollowsTheOtherPlayerAndHearsItLeaveOnce)
{
	UPlayerHUDInfo* ClientHub = HubOf(ClientPC());
	UPlayerHUDInfo* HostHub = HubOf(HostPC());
	ASSERT_NE(ClientHub, nullptr);
	ASSERT_NE(HostHub, nullptr);
	EXPECT_EQ(HubOf(ServerSidePC()), nullptr) << "the client's controller on the host keeps none";
	// Each hub points at an actor of its own world: the host's hub at the host's own
	// ClientCharacter, the client's hub at the replicated copy of HostCharacter.
	EXPECT_EQ(HostHub->RemoteTarget, ClientCharacter);
	EXPECT_EQ(ClientHub->RemoteTarget, ClientCopy<APlayerCharacter>(HostCharacter));
	EXPECT_EQ(ClientHub->GetTargetCharacter(), ClientPC()->GetPawn());

	ASSERT_TRUE(Logger->Listen(ClientHub));
	// The partner was bound during SetUp, before the logger listened, so the hub has to announce
	// it again.
	ClientHub->RetriggerRemoteTargetEvents();
	EXPECT_TRUE(Heard(TEXT("OnRemoteTargetBound")));
	EXPECT_TRUE(StepUntil([&] { return Heard(TEXT("OnRemotePlayerNameChanged Host")); })) << "the name, once it replicated";

	const float Before = HostCharacter->GetHealthComponent()->Health;
	HostCharacter->GetHealthComponent()->ModifyHealth(-10.f);
	const float After = HostCharacter->GetHealthComponent()->Health;
	ASSERT_LT(After, Before);
	// The text is built from the host's values and has to match the client's line exactly: 90
	// health of 100 gives "OnRemoteHealthChanged 90 of 100".
	const FString HitLine = FString::Printf(TEXT("OnRemoteHealthChanged %g of %g"), After, HostCharacter->GetHealthComponent()->AdjustedMaxHealth);
	EXPECT_TRUE(StepUntil([&] { return Heard(HitLine); })) << "the host player's hit reaches the client's HUD";

	ASSERT_TRUE(Logger->Listen(HostHub));
	ClientCharacter->Destroy();
	Step(3);
	const TArray<FString> Lines = Logger->Lines.ToArray();
	EXPECT_EQ(Lines.FilterByPredicate([](const FString& Line) { return Line == TEXT("OnRemoteTargetUnbound"); }).Num(), 1);
}

// A loaded link may bring the partner's character and player state before a machine's own
// controller: the partner's possession then found no hub to bind to. The hub binds it when it
// attaches to its own player.
TEST_F(FHUDEventHubCoopTest, AHubAttachedAfterThePartnersPossessionBindsThePartner)
{
	const struct
	{
		APlayerController* Controller;
		const APlayerCharacter* Partner;
	} Cases[] = {{ClientPC(), ClientCopy<APlayerCharacter>(HostCharacter)}, {HostPC(), ClientCharacter}};
	for (const auto& Case : Cases)
	{
		UPlayerHUDInfo* Hub = HubOf(Case.Controller);
		ASSERT_NE(Hub, nullptr);
		ASSERT_NE(Case.Partner, nullptr);
		// SetUp has already bound the partner. Clearing it restores the state in which the
		// partner's possession found no hub, so the binding below can come from AttachToTarget
		// alone.
		Hub->SetRemotePlayer(nullptr);
		ASSERT_TRUE(Logger->Listen(Hub));
		const auto Bound = [this] { return Logger->Lines.ToArray().FilterByPredicate([](const FString& Line) { return Line == TEXT("OnRemoteTargetBound"); }).Num(); };
		// Both cases share one logger, so each compares with the count at its own start instead of
		// expecting a fixed total.
		const int32 BoundBefore = Bound();
		Hub->AttachToTarget(Case.Controller->GetPawn());
		EXPECT_EQ(Hub->RemoteTarget, Case.Partner) << *Case.Controller->GetName();
		EXPECT_EQ(Bound(), BoundBefore + 1) << *Case.Controller->GetName();
	}
}

TEST_F(FHUDEventHubCoopTest, TheClientsHubHearsThePairsObjectivesInTheHostPlayersListOnce)
{
	UPlayerHUDInfo* ClientHub = HubOf(ClientPC());
	ASSERT_NE(ClientHub, nullptr);
	ASSERT_TRUE(Logger->Listen(ClientHub));
	UObjectiveSystemComponent* ClientPlayersSystem = ClientCharacter->FindComponentByClass<UObjectiveSystemComponent>();
	ASSERT_NE(ClientPlayersSystem, nullptr);
	ASSERT_TRUE(ClientPlayersSystem->bHostOnly);
	ASSERT_NE(ClientPlayersSystem->AddObjectiveComponent(UObjectiveComponent::StaticClass(), TEXT("Reach")), nullptr);

	const auto CountAdded = [&] {
		return Logger->Lines.ToArray().FilterByPredicate([](const FString& Line) { return Line.StartsWith(TEXT("OnObjectiveAdded")); }).Num();
	};
	EXPECT_TRUE(StepUntil([&] { return CountAdded() > 0; })) << "the objective went to the host player's list, the client's partner";
	// The wait above ends at the first announcement. Ten more steps give a second one time to
	// arrive before the exact count is checked.
	Step(10);
	EXPECT_EQ(CountAdded(), 1);
}
