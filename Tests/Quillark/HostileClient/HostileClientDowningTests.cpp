// Rows of the hostile-client table for the co-op revive: a client begins only the revive of its
// downed partner within reach, once, for the health the host works out, and its relay's signals
// reach only its own player's objects in the state they expect.
#include "HostileClientTest.h"

#include "Game/Components/HealthComponent.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/PlayerFellOutOfWorldComponent.h"
#include "Game/Components/PlayerMpDowningComponent.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerCharacterReviveInteractor.h"
#include "Game/Social/ServerRelay.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Logging/CapturedLog.h"
#include "Player/DeathHandlerTestSupport.h"

HOSTILE_CLIENT_ROW(UPlayerMpDowningComponent, ServerBeginRevive);
HOSTILE_CLIENT_ROW(AServerRelay, ServerSendGenericSignalFromClient);
HOSTILE_CLIENT_ROW(UPlayerFellOutOfWorldComponent, Server_SetSentDamageEventId);

namespace
{
	const TCHAR* const ReviveDowningLog = TEXT("LogPlayerDowning");
	const TCHAR* const SignalRelayLog = TEXT("LogServerRelay");

	UPlayerMpDowningComponent* DowningOf(const APlayerCharacter* Character)
	{
		return Character != nullptr ? Character->FindComponentByClass<UPlayerMpDowningComponent>() : nullptr;
	}

	class FHostileDowningTest : public FHostileClientTest
	{
	protected:
		virtual void SetUp() override
		{
			FHostileClientTest::SetUp();
			for (APlayerCharacter* Player : {HostPawn(), ClientPawnOnServer(), OnClient<APlayerCharacter>(HostPawn()), Own()})
			{
				ASSERT_NE(Player, nullptr);
				// There is no floor: the players hover side by side.
				Player->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
				Player->GetCharacterMovement()->Velocity = FVector::ZeroVector;
				AddDeathHandler<UPlayerMpDowningComponent>(Player, TEXT("MpDowning"));
				Player->ReviveInteractorClass = APlayerCharacterReviveInteractor::StaticClass();
			}
			PlaceClient(FVector(150.f, 0.f, 0.f));
		}

		APlayerCharacter* Own() const { return ClientPC()->GetPawn<APlayerCharacter>(); }
		APlayerCharacter* HostOnClient() const { return OnClient<APlayerCharacter>(HostPawn()); }
		UPlayerMpDowningComponent* OwnDowning() const { return DowningOf(Own()); }
		AServerRelay* OwnRelay() const { return Cast<ACorvainPlayerController>(ClientPC())->ServerRelay; }

		void PlaceClient(const FVector& FromHost)
		{
			const FVector Where = HostPawn()->GetActorLocation() + FromHost;
			ClientPawnOnServer()->SetActorLocation(Where);
			Own()->SetActorLocation(Where);
			Step(3);
		}

		void DownTheHost()
		{
			FCorvainDamageDescriptor Hit;
			Hit.Damage = 100000.f;
			UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(HostPawn(), ClientPawnOnServer(), Hit);
			ASSERT_TRUE(StepUntil([&] { return HostPawn()->GetDownedState() == EDownedState::Downed && HostOnClient()->GetDownedState() == EDownedState::Downed; }, 600));
		}

		FString HostDowning() const
		{
			const UHealthComponent* Health = HostPawn()->GetHealthComponent();
			return FString::Printf(TEXT("state %d reviver %s health %.2f alive %d"), static_cast<int32>(HostPawn()->GetDownedState()), *GetNameSafe(HostPawn()->GetDownedReviver()),
				Health->GetHealth(), Health->IsAlive() ? 1 : 0);
		}
	};
}

TEST_F(FHostileDowningTest, AReviveOfALivingPartnerIsRefused)
{
	ExpectRefused({TEXT("a revive of the living host"), ReviveDowningLog, "refused ServerBeginRevive",
		[&] { OwnDowning()->ServerBeginRevive(HostOnClient(), 1.f); }, [&] { return HostDowning(); }});
}

TEST_F(FHostileDowningTest, AReviveOfItselfOrFromAfarIsRefused)
{
	DownTheHost();
	const FHostileCall Cases[] = {
		{TEXT("a revive of itself"), ReviveDowningLog, "refused ServerBeginRevive", [&] { OwnDowning()->ServerBeginRevive(Own(), 1.f); }, [&] { return HostDowning(); }},
		{TEXT("a revive from 5,000 units"), ReviveDowningLog, "refused ServerBeginRevive",
			[&] {
				if (FVector::Dist(ClientPawnOnServer()->GetActorLocation(), HostPawn()->GetActorLocation()) < 4000.f)
				{
					PlaceClient(FVector(5000.f, 0.f, 0.f));
				}
				OwnDowning()->ServerBeginRevive(HostOnClient(), 1.f);
			},
			[&] { return HostDowning(); }},
	};
	ExpectEachRefused(Cases);
}

// The host takes the revive once and its own figure of the health: a second call, and the
// client's 1,000, change nothing; the host gets up with what the revive gives.
TEST_F(FHostileDowningTest, AReviveIsTakenOnceWithTheHostsHealth)
{
	DownTheHost();
	OwnDowning()->ServerBeginRevive(HostOnClient(), 1000.f);
	Step(3);
	ASSERT_EQ(HostPawn()->GetDownedState(), EDownedState::Reviving);
	EXPECT_EQ(HostPawn()->GetDownedReviver(), ClientPawnOnServer());
	EXPECT_FLOAT_EQ(DowningOf(HostPawn())->HealthReceivedFromReviver, DowningOf(HostPawn())->ReviveHealAmount) << "the client's figure is ignored";
	DowningOf(HostPawn())->ReviveAnimationDuration = 100.f;
	ExpectRefused({TEXT("a second revive"), ReviveDowningLog, "refused ServerBeginRevive", [&] { OwnDowning()->ServerBeginRevive(HostOnClient(), 1000.f); },
		[&] { return HostDowning() + FString::SanitizeFloat(DowningOf(HostPawn())->HealthReceivedFromReviver); }});
	DowningOf(HostPawn())->NotifyRevived();
	EXPECT_EQ(HostPawn()->GetDownedState(), EDownedState::Alive);
	EXPECT_FLOAT_EQ(HostPawn()->GetHealthComponent()->GetHealth(), DowningOf(HostPawn())->ReviveHealAmount);
}

// A client's revive comes from its hold on the partner's revive interactor: the host waits for a
// hold's time since the partner went down, and takes it only once the partner lies downed.
TEST_F(FHostileDowningTest, AReviveBeforeAHoldCouldEndIsRefused)
{
	UInteractableComponent* Interactable = GetMutableDefault<APlayerCharacterReviveInteractor>()->GetInteractable();
	ASSERT_NE(Interactable, nullptr);
	const TGuardValue<float> LongHold(Interactable->InteractionDelay, 6.f);
	DownTheHost();
	ExpectRefused({TEXT("a revive before a hold could end"), ReviveDowningLog, "refused ServerBeginRevive", [&] { OwnDowning()->ServerBeginRevive(HostOnClient(), 1.f); },
		[&] { return HostDowning(); }});
	AdvanceTime(3.f);
	OwnDowning()->ServerBeginRevive(HostOnClient(), 1.f);
	Step(3);
	EXPECT_EQ(HostPawn()->GetDownedState(), EDownedState::Reviving) << "the hold's time has passed";
}

// Each refusal names its reason; the three share the relay's one line of dropped signals.
TEST_F(FHostileDowningTest, AForgedNotifyRevivedChangesNothing)
{
	DownTheHost();
	const char* const Dropped = "ServerSendGenericSignalFromClient dropped";
	const FHostileCall Cases[] = {
		{TEXT("the host's revive ended by the client"), SignalRelayLog, Dropped,
			[&] { OwnRelay()->ServerSendGenericSignalFromClient(DowningOf(HostOnClient()), TEXT("NotifyRevived")); }, [&] { return HostDowning(); }},
		{TEXT("its own revive ended while alive"), SignalRelayLog, Dropped, [&] { OwnRelay()->ServerSendGenericSignalFromClient(OwnDowning(), TEXT("notifyrevived")); },
			[&] { return FString::FromInt(static_cast<int32>(ClientPawnOnServer()->GetDownedState())) + HostDowning(); }},
		{TEXT("a signal to an object that takes none"), SignalRelayLog, Dropped, [&] { OwnRelay()->ServerSendGenericSignalFromClient(Own(), TEXT("NotifyRevived")); },
			[&] { return HostDowning(); }},
	};
	FCapturedLog Log(SignalRelayLog);
	ExpectEachRefused(Cases);
	for (const char* Reason : {"the receiver is not the caller's player's", "the receiver does not take that signal now", "the receiver takes no signals"})
	{
		EXPECT_GT(Log.CountLinesWith(Reason), 0) << Reason;
	}
}

// Outside a fall of its own player a client names no fall damage: the kill-zone hit it could
// then pass for its fall stays refused.
TEST_F(FHostileDowningTest, AFallDamageIdOutsideAFallIsRefused)
{
	const UPlayerFellOutOfWorldComponent* HostCopy = ClientPawnOnServer()->FindComponentByClass<UPlayerFellOutOfWorldComponent>();
	UPlayerFellOutOfWorldComponent* OwnFall = Own()->FindComponentByClass<UPlayerFellOutOfWorldComponent>();
	ExpectRefused({TEXT("a fall damage id with no fall"), TEXT("LogFellOutOfWorld"), "refused Server_SetSentDamageEventId",
		[&] { OwnFall->Server_SetSentDamageEventId(1234); }, [&] { return FString::FromInt(HostCopy->GetSentDamageEventId()); }});
}
