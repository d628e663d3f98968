#include "Components/CapsuleComponent.h"
#include "CorvainSaveGame.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "UI/CorvainHUD.h"
#include "UI/DeadPlayerActorAdornmentWidget.h"
#include "UI/GameHUDWidget.h"
#include "World/HUDWidgetTestLayout.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/ExtraLifeComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/PlayerReviveComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Components/PlayerDeathHandlerComponent.h"
#include "Game/Components/PlayerFellOutOfWorldComponent.h"
#include "Game/Components/PlayerGlitchComponent.h"
#include "Game/Components/PlayerMpDowningComponent.h"
#include "GameFramework/DamageType.h"
#include "Game/Components/SafeLocationComponent.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Player/PlayerCharacterReviveInteractor.h"
#include "HAL/IConsoleManager.h"
#include "Materials/MaterialParameterCollection.h"
#include "Materials/MaterialParameterCollectionInstance.h"
#include "PlayerCoopTest.h"
#include "PlayerTestTypes.h"
#include "RespawnTestTypes.h"
#include "ZRNScreenBlueprintLibrary.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Player/DeathHandlerTestSupport.h"

namespace
{
	UPlayerMpDowningComponent* DowningOf(const APlayerCharacter* Character)
	{
		return Character != nullptr ? Character->FindComponentByClass<UPlayerMpDowningComponent>() : nullptr;
	}

	EPlayerGlitchState GlitchOf(const APlayerCharacter* Character)
	{
		const UPlayerGlitchComponent* Glitch = Character != nullptr ? Character->FindComponentByClass<UPlayerGlitchComponent>() : nullptr;
		return Glitch != nullptr ? Glitch->GetAppliedState() : EPlayerGlitchState::Unchanged;
	}

	// Both characters on both machines carry the co-op downing and the player's death handler,
	// and spawn an interactor with a one-second hold when downed.
	class FPlayerDowningCoopTest : public FPlayerCoopTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerCoopTest::SetUp();
			for (APlayerTestCharacter* Character : {HostOnServer(), ClientOnServer(), HostOnClient(), ClientOnClient()})
			{
				ASSERT_NE(Character, nullptr);
				// Named alike on both machines, as a class's own component would be, so calls reach it.
				AddDeathHandler<UPlayerMpDowningComponent>(Character, TEXT("MpDowning"));
				AddDeathHandler<UPlayerDeathHandlerComponent>(Character);
				NewObject<UPlayerGlitchComponent>(Character, TEXT("Glitch"))->RegisterComponent();
				Character->ReviveInteractorClass = APlayerTestReviveInteractor::StaticClass();
			}
			// Side by side on a floor, well within reach, each safe where it stands.
			for (UWorld* World : {ServerWorld, ClientWorld})
			{
				APlayerTestBlock::Spawn(World, FVector(0.f, 0.f, -50.f), FVector(20000.f, 20000.f, 50.f));
			}
			HostOnServer()->SetActorLocation(FVector(0.f, 0.f, 100.f));
			ClientOnServer()->SetActorLocation(FVector(150.f, 0.f, 100.f));
			ClientOnClient()->SetActorLocation(FVector(150.f, 0.f, 100.f));
			Step(30);
			for (APlayerTestCharacter* Character : {HostOnServer(), ClientOnServer()})
			{
				Character->SafeLocationComponent->SetSafeLocationAndRotation(Character->GetActorLocation(), FRotator::ZeroRotator);
			}
			Step(3);
		}

		virtual void TearDown() override
		{
			IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.Player.MpDowningTeleportToSafetyInterval"))->Set(0.35f);
			FPlayerCoopTest::TearDown();
		}

		// A player's own machine applies the hits on its character.
		static void Kill(APlayerCharacter* OnOwnMachine, AActor* Source)
		{
			FCorvainDamageDescriptor Hit;
			Hit.Damage = 100000.f;
			UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(OnOwnMachine, Source, Hit);
		}

		// A life the host grants Character, as a picked-up modifier would be.
		static UMetaModifierComponent* GrantExtraLife(APlayerCharacter* OnServer, FName CodeName, int32 Lives, bool bShared)
		{
			UMetaModifierComponent* Life = NewObject<UMetaModifierComponent>(OnServer);
			Life->CodeName = CodeName;
			Life->ExtraLives = Lives;
			Life->ExtraLifeHealth = 2.f;
			Life->bExtraLifeShared = bShared;
			Life->SetIsReplicated(true);
			Life->RegisterComponent();
			Life->Attach();
			return Life;
		}

		bool DownedOnBoth(const APlayerCharacter* OnServer, EDownedState State = EDownedState::Downed)
		{
			return StepUntil([&] { return OnServer->GetDownedState() == State && ClientCopy<APlayerCharacter>(OnServer)->GetDownedState() == State; }, 600);
		}

		// Reviver's machine holds the interaction on Downed's interactor there for Seconds, as its
		// interaction manager would: the hold asks its time, reports its progress each frame and
		// ends, completed once the time is held.
		void Hold(APlayerCharacter* Reviver, APlayerCharacter* Downed, float Seconds)
		{
			UInteractableComponent* Interactable = Downed->ReviveInteractor->GetInteractable();
			ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(Reviver->GetController());
			const float Delay = IInteractable::Execute_GetInteractionDelay(Interactable, Controller);
			IInteractable::Execute_BeginDelayedInteract(Interactable, Controller, EInteractMode::Primary);
			const double Start = Reviver->GetWorld()->GetTimeSeconds();
			bool bComplete = false;
			while (!bComplete && Reviver->GetWorld()->GetTimeSeconds() - Start < Seconds)
			{
				Step();
				const float Held = static_cast<float>(Reviver->GetWorld()->GetTimeSeconds() - Start);
				bComplete = Held >= Delay;
				IInteractable::Execute_ReportDelayedInteractProgress(Interactable, Controller, EInteractMode::Primary, FMath::Min(1.f, Held / Delay));
			}
			IInteractable::Execute_EndDelayedInteract(Interactable, Controller, EInteractMode::Primary, bComplete);
			if (bComplete)
			{
				IInteractable::Execute_Interact(Interactable, Controller);
			}
		}
	};
}

// The host's hold on its interactor for the downed client: Reviving, then the client's own
// machine ends its revive animation and tells the host, and the client is alive on both
// machines with the revive's health.
TEST_F(FPlayerDowningCoopTest, AClientDownedOnTheHostIsRevivedByTheHostsHold)
{
	Kill(ClientOnClient(), HostOnClient());
	ASSERT_TRUE(DownedOnBoth(ClientOnServer()));
	EXPECT_FALSE(ClientOnServer()->IsDying());
	EXPECT_FALSE(ClientOnClient()->IsDying()) << "the client ran no death of its own";
	EXPECT_EQ(ClientOnClient()->ReviveInteractor, nullptr) << "no interactor for one's own character";
	APlayerCharacterReviveInteractor* Interactor = ClientOnServer()->ReviveInteractor;
	ASSERT_NE(Interactor, nullptr);
	EXPECT_TRUE(Interactor->IsActive());

	Hold(HostOnServer(), ClientOnServer(), APlayerTestReviveInteractor::HoldSeconds + 0.1f);
	EXPECT_TRUE(DownedOnBoth(ClientOnServer(), EDownedState::Reviving));
	ASSERT_TRUE(DownedOnBoth(ClientOnServer(), EDownedState::Alive));
	Step(5);
	for (APlayerTestCharacter* Revived : {ClientOnServer(), ClientOnClient()})
	{
		EXPECT_TRUE(Revived->GetHealthComponent()->IsAlive());
		EXPECT_FLOAT_EQ(Revived->GetHealthComponent()->GetHealth(), 1.f) << "the revive's 0.15 as the least whole point";
	}
	EXPECT_FALSE(HostOnServer()->bIsRevivingCharacter);
	EXPECT_FALSE(HostOnClient()->bIsRevivingCharacter);
	EXPECT_FALSE(Interactor->IsActive());
	EXPECT_FALSE(EnumHasAnyFlags(HostOnServer()->GetControlFlags(), ECharacterControlFlags::DisableMovement)) << "the reviver moves again";
}

TEST_F(FPlayerDowningCoopTest, TheClientsHoldRevivesTheDownedHostThroughTheHost)
{
	Kill(HostOnServer(), ClientOnServer());
	ASSERT_TRUE(DownedOnBoth(HostOnServer()));
	ASSERT_NE(HostOnClient()->ReviveInteractor, nullptr);
	Hold(ClientOnClient(), HostOnClient(), APlayerTestReviveInteractor::HoldSeconds + 0.1f);
	ASSERT_TRUE(DownedOnBoth(HostOnServer(), EDownedState::Alive));
	EXPECT_EQ(HostOnServer()->GetDownedReviver(), ClientOnServer());
	EXPECT_FLOAT_EQ(HostOnServer()->GetHealthComponent()->GetHealth(), 1.f);
}

// A hold let go at half keeps its progress, which drains back over 10 s at the default decay;
// the early release locks the interaction for the dead time.
TEST_F(FPlayerDowningCoopTest, AHalfHoldKeepsItsProgressLocksBrieflyAndDecays)
{
	Kill(ClientOnClient(), HostOnClient());
	ASSERT_TRUE(DownedOnBoth(ClientOnServer()));
	APlayerCharacterReviveInteractor* Interactor = ClientOnServer()->ReviveInteractor;
	Hold(HostOnServer(), ClientOnServer(), APlayerTestReviveInteractor::HoldSeconds / 2.f);
	EXPECT_NEAR(Interactor->GetProgress(), 0.5f, 0.05f);
	EXPECT_FALSE(Interactor->IsInteractUnlocked());
	EXPECT_TRUE(Interactor->GetInteractable()->ShouldInputBeDelayed_Implementation());
	AdvanceTime(0.55f);
	EXPECT_TRUE(Interactor->IsInteractUnlocked()) << "0.5 s of dead time";
	EXPECT_NEAR(Interactor->GetProgress(), 0.5f - 0.55f * 0.05f, 0.02f);
	AdvanceTime(10.f);
	EXPECT_FLOAT_EQ(Interactor->GetProgress(), 0.f);
	EXPECT_EQ(ClientOnServer()->GetDownedState(), EDownedState::Downed);
}

// Only the state the animation plays in takes its end, and the host's fade steps act only in
// the state that started them: a revive (here the host's own) never meets a late step.
TEST_F(FPlayerDowningCoopTest, AStaleFadeStepAfterTheStateMovedOnChangesNothing)
{
	HostOnServer()->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
	HostOnServer()->SetActorLocation(HostOnServer()->GetActorLocation() + FVector(0.f, 0.f, 600.f));
	Step();
	Kill(HostOnServer(), ClientOnServer());
	Step();
	ASSERT_EQ(HostOnServer()->GetDownedState(), EDownedState::FadeBeforeTeleport) << "died in the air";
	HostOnServer()->SetDownedState(EDownedState::Alive);
	AdvanceTime(3.f);
	EXPECT_EQ(HostOnServer()->GetDownedState(), EDownedState::Alive);
}

TEST_F(FPlayerDowningCoopTest, AnAirborneDeathFadesToTheSafeLocationAndDownsThere)
{
	const FVector Safe = HostOnServer()->GetActorLocation();
	HostOnServer()->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
	HostOnServer()->SetActorLocation(Safe + FVector(0.f, 0.f, 600.f));
	Step();
	Kill(HostOnServer(), ClientOnServer());
	TArray<EDownedState> Seen;
	bool bGlitchedOnBothInHold = false;
	ASSERT_TRUE(StepUntil([&] {
		const EDownedState State = HostOnClient()->GetDownedState();
		if (Seen.IsEmpty() || Seen.Last() != State)
		{
			Seen.Add(State);
		}
		bGlitchedOnBothInHold |= State == EDownedState::FadeTeleportHold && GlitchOf(HostOnServer()) == EPlayerGlitchState::GlitchedOut
			&& GlitchOf(HostOnClient()) == EPlayerGlitchState::GlitchedOut;
		return HostOnServer()->GetDownedState() == EDownedState::Downed;
	}, 600));
	Step(3);
	const TArray<EDownedState> Expected = {EDownedState::Alive, EDownedState::FadeBeforeTeleport, EDownedState::FadeTeleportHold, EDownedState::FadeAfterTeleport};
	for (int32 Index = 0; Index < Expected.Num(); ++Index)
	{
		EXPECT_TRUE(Seen.IsValidIndex(Index) && Seen[Index] == Expected[Index]) << "the client follows each step, step " << Index;
	}
	EXPECT_LT(FVector::Dist(HostOnServer()->GetActorLocation(), Safe), 50.f);
	EXPECT_NEAR(UZRNScreenBlueprintLibrary::GetScreenFadeAlpha(ServerWorld), 0.f, 1e-3f) << "the host's screen faded back in";
	EXPECT_TRUE(bGlitchedOnBothInHold) << "the teleport happens glitched out, seen so on the other machine too";
	EXPECT_EQ(GlitchOf(HostOnServer()), EPlayerGlitchState::Normal);
	EXPECT_EQ(GlitchOf(HostOnClient()), EPlayerGlitchState::Normal);
}

// A downing removed in the middle of its fade to safety gives the player its normal look back on
// both machines; no step of it runs later.
TEST_F(FPlayerDowningCoopTest, ADowningRemovedMidFadeEndsItsGlitchEverywhere)
{
	HostOnServer()->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
	HostOnServer()->SetActorLocation(HostOnServer()->GetActorLocation() + FVector(0.f, 0.f, 600.f));
	Step();
	Kill(HostOnServer(), ClientOnServer());
	ASSERT_TRUE(StepUntil([&] { return GlitchOf(HostOnClient()) == EPlayerGlitchState::GlitchedOut; }));
	DowningOf(HostOnServer())->DestroyComponent();
	EXPECT_TRUE(StepUntil([&] { return GlitchOf(HostOnServer()) == EPlayerGlitchState::Normal && GlitchOf(HostOnClient()) == EPlayerGlitchState::Normal; }));
	Step(120);
	EXPECT_EQ(HostOnServer()->GetDownedState(), EDownedState::FadeBeforeTeleport) << "no timer of the removed downing moves the state on";
}

// A collapse ends downed in place within the threshold of a usable safe location, at exactly
// the threshold too; farther, or without one, it fades to safety.
TEST_F(FPlayerDowningCoopTest, TheCollapseDecisionTeleportsOnlyBeyondTheThreshold)
{
	struct FCase
	{
		const TCHAR* Name;
		float SafeDistance;
		EDownedState Expected;
	};
	const FCase Cases[] = {
		{TEXT("at the threshold"), 150.f, EDownedState::Downed},
		{TEXT("just beyond"), 151.f, EDownedState::FadeBeforeTeleport},
		{TEXT("near"), 20.f, EDownedState::Downed},
	};
	UPlayerMpDowningComponent* Downing = DowningOf(HostOnServer());
	Downing->CollapseDuration = 100.f;
	for (const FCase& Case : Cases)
	{
		HostOnServer()->SafeLocationComponent->SetSafeLocationAndRotation(HostOnServer()->GetActorLocation() + FVector(Case.SafeDistance, 0.f, 0.f), FRotator::ZeroRotator);
		HostOnServer()->SetDownedState(EDownedState::Collapsing);
		Downing->NotifyCollapsed();
		EXPECT_EQ(HostOnServer()->GetDownedState(), Case.Expected) << Case.Name;
		HostOnServer()->SetDownedState(EDownedState::Alive);
		Step();
	}
}

// With the interval at 0 a downed player with no ground under it stays where it fell; with
// the interval it is put back on safe ground.
TEST_F(FPlayerDowningCoopTest, ADownedPlayerWithoutGroundIsTeleportedToSafetyUnlessTheIntervalIsZero)
{
	for (const float Interval : {0.f, 0.35f})
	{
		IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.Player.MpDowningTeleportToSafetyInterval"))->Set(Interval);
		const FVector Away = HostOnServer()->GetActorLocation() + FVector(3000.f, 0.f, 2000.f);
		HostOnServer()->GetCharacterMovement()->SetMovementMode(MOVE_None);
		HostOnServer()->SetActorLocation(Away);
		HostOnServer()->SetDownedState(EDownedState::Downed);
		AdvanceTime(1.f);
		const bool bMoved = FVector::Dist(HostOnServer()->GetActorLocation(), Away) > 100.f;
		EXPECT_EQ(bMoved, Interval > 0.f) << "interval " << Interval;
		HostOnServer()->SetDownedState(EDownedState::Alive);
		HostOnServer()->GetCharacterMovement()->SetMovementMode(MOVE_Walking);
		Step();
	}
}

// The HUD's pulse marks where the partner lies while downed and follows each move of its capsule
// there; once up again the pulse goes out and further moves leave it alone.
TEST_F(FPlayerDowningCoopTest, TheDownedPulseFollowsTheCapsuleOnlyWhileDowned)
{
	UMaterialParameterCollection* Collection = NewObject<UMaterialParameterCollection>(GetTransientPackage());
	Collection->VectorParameters.Add({TEXT("MP_DownedPlayerPosition"), FLinearColor::Black});
	APlayerCharacter* Partner = ClientOnServer();
	UPlayerMpDowningComponent* Downing = Partner->FindComponentByClass<UPlayerMpDowningComponent>();
	ASSERT_NE(Downing, nullptr);
	Downing->HUDParamCollection = Collection;
	auto Pulse = [&]
	{
		FLinearColor Value = FLinearColor::Black;
		ServerWorld->GetParameterCollectionInstance(Collection)->GetVectorParameterValue(TEXT("MP_DownedPlayerPosition"), Value);
		return Value;
	};

	Partner->SetDownedState(EDownedState::Downed);
	const FVector Slid = Partner->GetActorLocation() + FVector(0.f, 400.f, 0.f);
	Partner->SetActorLocation(Slid);
	EXPECT_EQ(Pulse(), FLinearColor(Slid.X, Slid.Y, Slid.Z, 1.f)) << "the move itself rewrites the pulse, before any tick";

	Partner->SetDownedState(EDownedState::Alive);
	const FLinearColor Up = Pulse();
	EXPECT_EQ(Up.A, 0.f);
	Partner->SetActorLocation(Slid + FVector(500.f, 0.f, 0.f));
	Step(2);
	EXPECT_EQ(Pulse(), Up) << "the binding went with the downed state";
}

TEST_F(FPlayerDowningCoopTest, WithOnlyTheDownedPlayerAliveItBleedsOut)
{
	Kill(ClientOnClient(), HostOnClient());
	ASSERT_TRUE(DownedOnBoth(ClientOnServer()));
	Kill(HostOnServer(), ClientOnServer());
	EXPECT_EQ(HostOnServer()->GetDownedState(), EDownedState::Alive) << "nobody left to revive the host: it dies";
	Step(2);
	EXPECT_EQ(ClientOnServer()->GetDownedState(), EDownedState::BledOut);
}

// The last player standing falls with a shared extra life while the host lies downed: the host
// spends the client's life, and with it gets its own downed player up with the life's health and
// uses the partner's checkpoint once, on both machines; both hear the life announced.
TEST_F(FPlayerDowningCoopTest, ASharedExtraLifeGetsTheDownedPartnerUp)
{
	HostOnServer()->GetHealthComponent()->SetMaxHealth(5.f);
	Kill(HostOnServer(), ClientOnServer());
	ASSERT_TRUE(DownedOnBoth(HostOnServer()));
	UMetaModifierComponent* Shared = GrantExtraLife(ClientOnServer(), TEXT("SharedLife"), 1, true);
	UMetaModifierComponent* HostCheckpoint = GrantExtraLife(HostOnServer(), TEXT("Checkpoint"), 2, false);
	URespawnTestListener* Listener = NewObject<URespawnTestListener>();
	HostOnServer()->OnExtraLife.AddDynamic(Listener, &URespawnTestListener::HandleExtraLife);
	Step(5);

	Kill(ClientOnClient(), HostOnClient());
	UPlayerReviveComponent* Revive = ClientOnServer()->FindComponentByClass<UPlayerReviveComponent>();
	UPlayerReviveComponent* ReviveOnClient = ClientOnClient()->FindComponentByClass<UPlayerReviveComponent>();
	ASSERT_TRUE(StepUntil([&] { return Revive->IsReviving() && ReviveOnClient->IsReviving(); }, 60)) << "the host revives the client through the shared life, seen on both machines";
	ASSERT_TRUE(StepUntil([&] { return !Revive->IsReviving(); }, 600));
	ASSERT_TRUE(DownedOnBoth(HostOnServer(), EDownedState::Alive));
	Step(10);
	for (APlayerTestCharacter* Character : {HostOnServer(), HostOnClient(), ClientOnServer(), ClientOnClient()})
	{
		EXPECT_TRUE(Character->GetHealthComponent()->IsAlive()) << *Character->GetName();
		EXPECT_FALSE(Character->IsDying()) << *Character->GetName();
	}
	EXPECT_FLOAT_EQ(HostOnServer()->GetHealthComponent()->GetHealth(), 2.f) << "the shared life's health";
	EXPECT_TRUE(!IsValid(Shared) || Shared->IsBeingDestroyed()) << "its one life spent";
	ASSERT_TRUE(IsValid(HostCheckpoint));
	EXPECT_EQ(HostCheckpoint->ExtraLives, 1) << "the partner's checkpoint is used with it";
	EXPECT_EQ(Listener->ExtraLives.Num(), 1) << "the partner hears the life too";
}

// Only the host gets the partner up: a client finishing a shared life on its own machine
// leaves the downed host as it is on both machines and spends nothing.
TEST_F(FPlayerDowningCoopTest, AClientsOwnSharedLifeEndChangesNothingOnTheHost)
{
	Kill(HostOnServer(), ClientOnServer());
	ASSERT_TRUE(DownedOnBoth(HostOnServer()));
	UMetaModifierComponent* Shared = GrantExtraLife(ClientOnServer(), TEXT("SharedLife"), 1, true);
	UMetaModifierComponent* SharedOnClient = nullptr;
	ASSERT_TRUE(StepUntil([&] {
		SharedOnClient = ClientOnClient()->FindComponentByClass<UMetaModifierComponent>();
		return SharedOnClient != nullptr;
	}));
	// Content gives the client's copy the same settings.
	SharedOnClient->bExtraLifeShared = true;
	SharedOnClient->ExtraLifeHealth = 2.f;
	UExtraLifeComponent* OnClient = ClientOnClient()->ExtraLifeComponent;
	OnClient->PrepareExtraLife(ClientOnClient(), SharedOnClient);
	OnClient->ConsumeExtraLife();
	Step(10);
	EXPECT_EQ(HostOnServer()->GetDownedState(), EDownedState::Downed);
	EXPECT_EQ(HostOnClient()->GetDownedState(), EDownedState::Downed);
	EXPECT_FALSE(HostOnServer()->GetHealthComponent()->IsAlive());
	EXPECT_EQ(Shared->ExtraLives, 1);
}

// The machine that watched its partner's revive records the achievements: a rapid revive only
// within 10 s of the partner going down, a helping hand only within 30 s of its own revive.
TEST_F(FPlayerDowningCoopTest, RevivedFlagsFollowTheirTimeLimits)
{
	struct FCase
	{
		const TCHAR* Name;
		float DownedFor;
		float SinceReviverWasRevived;
		bool bRapid;
		bool bHelpingHand;
	};
	const FCase Cases[] = {
		{TEXT("quick, recently revived"), 2.f, 20.f, true, true},
		{TEXT("slow, long ago"), 11.f, 31.f, false, false},
	};
	for (const FCase& Case : Cases)
	{
		UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(HostOnServer());
		SaveGame->ClearFlag(TEXT("FieldMedicRapidRevive"));
		SaveGame->ClearFlag(TEXT("FieldMedicHelpingHand"));
		// The host was revived a while ago; the client goes down and the host revives it.
		HostOnServer()->SetDownedState(EDownedState::Reviving);
		HostOnServer()->SetDownedState(EDownedState::Alive);
		AdvanceTime(Case.SinceReviverWasRevived - Case.DownedFor);
		Kill(ClientOnClient(), HostOnClient());
		ASSERT_TRUE(DownedOnBoth(ClientOnServer()));
		AdvanceTime(Case.DownedFor - 1.f);
		ClientOnServer()->SetDownedReviver(HostOnServer());
		ClientOnServer()->SetDownedState(EDownedState::Reviving);
		ClientOnServer()->SetDownedState(EDownedState::Alive);
		EXPECT_EQ(SaveGame->GetFlag(TEXT("FieldMedicRapidRevive")), Case.bRapid) << Case.Name;
		EXPECT_EQ(SaveGame->GetFlag(TEXT("FieldMedicHelpingHand")), Case.bHelpingHand) << Case.Name;
		EXPECT_FALSE(DowningOf(HostOnServer())->IsRecentlyRevived()) << "a helping hand counts once";
		Step(5);
	}
}

// A client's call to revive is taken only for its downed partner within reach, with a progress
// and rate its own hold could have; the host's state is left as it was otherwise.
TEST_F(FPlayerDowningCoopTest, TheHostRefusesARevivingRelationItsOwnPlayerCouldNotHave)
{
	Kill(HostOnServer(), ClientOnServer());
	ASSERT_TRUE(DownedOnBoth(HostOnServer()));
	const float Rate = 1.f / APlayerTestReviveInteractor::HoldSeconds;
	struct FCase
	{
		const TCHAR* Name;
		APlayerCharacter* Target;
		float Progress;
		float Rate;
		FVector ClientOffset;
	};
	const FCase Cases[] = {
		{TEXT("itself"), ClientOnClient(), 0.f, Rate, FVector(150.f, 0.f, 0.f)},
		{TEXT("progress past full"), HostOnClient(), 1.5f, Rate, FVector(150.f, 0.f, 0.f)},
		{TEXT("a rate faster than the hold"), HostOnClient(), 0.f, 50.f, FVector(150.f, 0.f, 0.f)},
		{TEXT("out of reach"), HostOnClient(), 0.f, Rate, FVector(3000.f, 0.f, 0.f)},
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
	ClientOnServer()->SetActorLocation(HostOnServer()->GetActorLocation() + FVector(150.f, 0.f, 0.f));
	Step(3);
	ClientOnClient()->ServerSetRevivingCharacter(true, HostOnClient(), 0.f, Rate);
	Step(3);
	EXPECT_TRUE(ClientOnServer()->bIsRevivingCharacter) << "the same call for the downed partner within reach";
	EXPECT_TRUE(HostOnServer()->bIsBeingRevived);
}

// A fall that kills the client while its partner lives: both machines run the fall, the client
// deals its damage and tells the host the event, and the host downs the client at its safe
// location instead of ending the run.
TEST_F(FPlayerDowningCoopTest, ALethalFallInCoopDownsThePlayerAtItsSafeLocation)
{
	const FVector Safe = ClientOnServer()->SafeLocationComponent->GetSafeLocation();
	ClientOnServer()->SetActorLocation(Safe + FVector(0.f, 0.f, -3000.f));
	ClientOnServer()->OnFellOutOfWorld.Broadcast(GetDefault<UDamageType>());
	UPlayerFellOutOfWorldComponent* Fall = ClientOnServer()->FindComponentByClass<UPlayerFellOutOfWorldComponent>();
	ASSERT_TRUE(StepUntil([&] { return ClientOnClient()->FindComponentByClass<UPlayerFellOutOfWorldComponent>()->IsHandlingFall(); }));
	EXPECT_EQ(GlitchOf(ClientOnServer()), EPlayerGlitchState::GlitchedOut) << "the host shows its copy of the falling partner glitched out";
	EXPECT_NE(GlitchOf(ClientOnClient()), EPlayerGlitchState::GlitchedOut) << "the faller's own machine only fades";
	ASSERT_TRUE(StepUntil([&] { return Fall->DiedFromFall(); })) << "the host knows the client's fall damage killed it";
	ASSERT_TRUE(DownedOnBoth(ClientOnServer()));
	EXPECT_LT(FVector::Dist(ClientOnServer()->GetActorLocation(), Safe), 50.f);
	EXPECT_TRUE(StepUntil([&] { return !Fall->IsHandlingFall(); }));
	EXPECT_EQ(GlitchOf(ClientOnServer()), EPlayerGlitchState::Normal);
	EXPECT_FALSE(ClientOnServer()->IsDying());
	EXPECT_TRUE(HostOnServer()->GetHealthComponent()->IsAlive());
}

// The client's HUD marks the downed host: the marker over the host's interactor aims at the top
// of the host's capsule as the client sees it, fades in while the interactor is active and out
// once the host is revived.
TEST_F(FPlayerDowningCoopTest, TheClientsDownedPartnerMarkerFollowsTheHostAndFadesOutWhenRevived)
{
	// The client's HUD widget on a viewport, where its pointers are constructed.
	struct FViewportScope
	{
		FViewportScope() : Client(NewObject<UGameViewportClient>(GEngine)) { GEngine->GameViewport = Client; }
		~FViewportScope()
		{
			Client->RemoveAllViewportWidgets();
			GEngine->GameViewport = nullptr;
		}
		UGameViewportClient* Client;
	} Scope;
	UGameViewportClient* Viewport = Scope.Client;
	ClientPC()->ClientSetHUD(ACorvainHUD::StaticClass());
	ACorvainHUD* HUD = ClientPC()->GetHUD<ACorvainHUD>();
	ASSERT_NE(HUD, nullptr);
	HUD->HUDWidget = HUDWidgetTestLayout::MakeGameHUDWidget(ClientPC());
	HUD->HUDWidget->AddToViewport(0);
	HostOnClient()->ReviveInteractorClass = APlayerTestMarkedReviveInteractor::StaticClass();
	Kill(HostOnServer(), ClientOnServer());
	ASSERT_TRUE(DownedOnBoth(HostOnServer()));
	APlayerCharacterReviveInteractor* Interactor = HostOnClient()->ReviveInteractor;
	ASSERT_NE(Interactor, nullptr);
	UDeadPlayerActorAdornmentWidget* Marker = Interactor->DeadPlayerPointer;
	ASSERT_NE(Marker, nullptr) << "the client marks the partner it sees downed";
	EXPECT_EQ(Marker->GetParent(), HUD->HUDWidget->IndicatorCanvas);
	Viewport->LayoutWidgets();
	// The pointer pass's update, as the client's HUD widget runs it each frame.
	const auto Update = [&](int32 Frames) {
		for (int32 Frame = 0; Frame < Frames; ++Frame)
		{
			Step();
			Marker->Update(1.f / 60.f);
		}
	};
	Update(20);
	const UCapsuleComponent* Capsule = HostOnClient()->GetCapsuleComponent();
	const FVector Top = HostOnClient()->GetActorLocation() + FVector(0.f, 0.f, Capsule->GetUnscaledCapsuleHalfHeight() * Capsule->GetComponentScale().Z);
	EXPECT_TRUE(Marker->TargetPoint.Equals(Top, 0.5f)) << *Marker->TargetPoint.ToString() << " against " << *Top.ToString();
	EXPECT_GT(Marker->GetRenderOpacity(), 0.95f) << "the active interactor fades it in";

	Hold(ClientOnClient(), HostOnClient(), APlayerTestReviveInteractor::HoldSeconds + 0.1f);
	ASSERT_TRUE(DownedOnBoth(HostOnServer(), EDownedState::Alive));
	Update(20);
	EXPECT_LT(Marker->GetRenderOpacity(), 0.05f) << "revived: faded out";
}
