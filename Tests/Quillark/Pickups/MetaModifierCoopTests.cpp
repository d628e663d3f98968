// A meta-modifier made on the host for the client's player reaches the client with the same
// numbers, attaches once, and goes on both machines.
#include "EngineUtils.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "MetaModifierLifecycleTestTypes.h"
#include "PickupNetPairTest.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Damage/CorvainDamageDescriptor.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypePhysical.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Components/Inventory.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"
#include "PickupWorldTest.h"
#include <limits>

namespace
{
	class FMetaModifierCoopTest : public FPickupNetPairTest
	{
	protected:
		// The pair's set-up loads its own definitions; these replace them.
		virtual void SetUp() override
		{
			FPickupNetPairTest::SetUp();
			LoadItemDefinitionsFromObjects(ParsePickupTestJson(TEXT(R"({ "MetaMods": {
				"Roll": { "DamageMultiplier": { "_min": 1.0, "_max": 2.0 }, "MovementSpeedMultiplier": { "_min": 0.5, "_max": 1.5 } },
				"Half": { "DamageMultiplier": 1.5 },
				"Other": { "DamageMultiplier": 1.5 },
				"Buff": { "Type": "TemporaryBuff", "ModifierLifeTime": 10 },
				"HexA": { "Type": "Curse" },
				"HexB": { "Type": "Curse" },
				"Warden": { "DisableMetaModifierTypes": ["Curse"] },
				"Regen": { "HealthRegenPerSecond": 2, "HealthRegenEndThreshold": 0.5 },
				"Greed": { "LoseMoneyPercentOnDamage": 0.1 }
			} })")).Get(), nullptr);
		}

		UMetaModifierOwnerComponent* HostOwner() const { return ClientPawn()->GetMetaModifierOwner(); }
		APlayerCharacter* OwnPawn() const { return ClientPC()->GetPawn<APlayerCharacter>(); }
		UMetaModifierOwnerComponent* ClientOwner() const { return OwnPawn()->GetMetaModifierOwner(); }

		// The host makes the modifier for the client's player; its client copy once it arrived.
		UMetaModifierComponent* GiveAndReplicate(const TCHAR* CodeName, UMetaModifierComponent*& OutOnHost)
		{
			const int32 Before = ClientOwner()->GetMetaModifiers().Num();
			HostOwner()->SpawnMetaModifier(CodeName);
			TArray<UMetaModifierBaseComponent*> Held = HostOwner()->GetMetaModifiers();
			OutOnHost = Held.Num() > 0 ? Cast<UMetaModifierComponent>(Held.Last()) : nullptr;
			EXPECT_TRUE(StepUntil([&] { return ClientOwner()->GetMetaModifiers().Num() > Before; })) << CodeName;
			Held = ClientOwner()->GetMetaModifiers();
			return Held.Num() > Before ? Cast<UMetaModifierComponent>(Held.Last()) : nullptr;
		}

		static float Damage(const UMetaModifierConnectionComponent* Connection)
		{
			return Connection->AccumulateModifierMultiplier([](const UMetaModifierComponent* M) { return M->DamageMultiplier; });
		}
	};
}

// The client applies the definition with the host's seed: a random range resolves alike, and
// the copy attaches and connects once, at its begin play after the identity arrived.
TEST_F(FMetaModifierCoopTest, ARandomRangeResolvesAlikeAndTheCopyAttachesOnce)
{
	UMetaModifierOwnerRecorder* Recorder = NewObject<UMetaModifierOwnerRecorder>();
	Recorder->AddToRoot();
	Recorder->Watch(ClientOwner());
	UMetaModifierComponent* OnHost = nullptr;
	UMetaModifierComponent* OnClient = GiveAndReplicate(TEXT("Roll"), OnHost);
	EXPECT_EQ(Recorder->Events, (TArray<FString>{TEXT("added Roll")})) << "its identity arrives before its begin play";
	Recorder->RemoveFromRoot();
	ASSERT_NE(OnHost, nullptr);
	ASSERT_NE(OnClient, nullptr);
	EXPECT_EQ(OnClient->CodeName, FName(TEXT("Roll")));
	EXPECT_EQ(OnClient->RepData.RandomSeed, OnHost->RepData.RandomSeed);
	EXPECT_EQ(OnClient->DamageMultiplier, OnHost->DamageMultiplier);
	EXPECT_EQ(OnClient->MovementSpeedMultiplier, OnHost->MovementSpeedMultiplier);
	EXPECT_TRUE(OwnPawn()->GetMetaModifierConnection()->ContainsMetaModifier(OnClient));
	EXPECT_EQ(OnClient->ConnectCounter, 1) << "attached once";
	EXPECT_EQ(OnClient->CachedOwnerCharacter, OwnPawn());
}

// Two of 1.5 give 2.0 on both machines.
TEST_F(FMetaModifierCoopTest, TwoMultipliersOfOneAndAHalfGiveTwoOnBoth)
{
	UMetaModifierComponent* OnHost = nullptr;
	GiveAndReplicate(TEXT("Half"), OnHost);
	GiveAndReplicate(TEXT("Other"), OnHost);
	EXPECT_FLOAT_EQ(Damage(ClientPawn()->GetMetaModifierConnection()), 2.f);
	EXPECT_FLOAT_EQ(Damage(OwnPawn()->GetMetaModifierConnection()), 2.f);
}

// A counter that runs out inside the host's handler removes the modifier at the handler's end,
// on both machines, out of the connection before the component goes.
TEST_F(FMetaModifierCoopTest, ACounterThatRunsOutRemovesTheModifierOnBothAtTheScopesEnd)
{
	UMetaModifierComponent* OnHost = nullptr;
	UMetaModifierComponent* OnClient = GiveAndReplicate(TEXT("Half"), OnHost);
	ASSERT_NE(OnClient, nullptr);
	UMetaModifierOwnerRecorder* Recorder = NewObject<UMetaModifierOwnerRecorder>();
	Recorder->AddToRoot();
	Recorder->Watch(ClientOwner());
	OnHost->KillsUntilRemoved = 1;
	{
		const FMetaModifierActivationScope Scope(OnHost);
		Scope.CountDown(OnHost->KillsUntilRemoved);
		EXPECT_FALSE(OnHost->IsBeingDestroyed()) << "not during the handler";
	}
	EXPECT_TRUE(!IsValid(OnHost) || OnHost->IsBeingDestroyed());
	EXPECT_FALSE(ClientPawn()->GetMetaModifierConnection()->ContainsMetaModifier(OnHost));
	const TWeakObjectPtr<UMetaModifierComponent> Copy(OnClient);
	EXPECT_TRUE(StepUntil([&] { return !Copy.IsValid() || Copy->IsBeingDestroyed(); }));
	EXPECT_FALSE(OwnPawn()->GetMetaModifierConnection()->ContainsMetaModifier(OnClient));
	EXPECT_EQ(Recorder->Events, (TArray<FString>{TEXT("removed Half")}));
	Recorder->RemoveFromRoot();
}

// A new identity after begin play: the client hears the old name's removal before the new one's
// addition, and the copy takes the new definition.
TEST_F(FMetaModifierCoopTest, ARenameReportsTheRemovalBeforeTheAddition)
{
	UMetaModifierComponent* OnHost = nullptr;
	UMetaModifierComponent* OnClient = GiveAndReplicate(TEXT("Half"), OnHost);
	ASSERT_NE(OnClient, nullptr);
	UMetaModifierOwnerRecorder* Recorder = NewObject<UMetaModifierOwnerRecorder>();
	Recorder->AddToRoot();
	Recorder->Watch(ClientOwner());
	OnHost->RepData.CodeName = TEXT("Roll");
	EXPECT_TRUE(StepUntil([&] { return OnClient->CodeName == FName(TEXT("Roll")); }));
	EXPECT_EQ(Recorder->Events, (TArray<FString>{TEXT("removed Half"), TEXT("added Roll")}));
	EXPECT_TRUE(OwnPawn()->GetMetaModifierConnection()->ContainsMetaModifier(OnClient));
	EXPECT_GE(OnClient->DamageMultiplier, 1.f);
	Recorder->RemoveFromRoot();
}

// A non-stackable buff given again keeps its one component; its lifetime is reset on the host
// and, through the client call, on the client.
TEST_F(FMetaModifierCoopTest, ABuffGivenAgainKeepsOneComponentWithItsLifetimeReset)
{
	UMetaModifierComponent* OnHost = nullptr;
	UMetaModifierComponent* OnClient = GiveAndReplicate(TEXT("Buff"), OnHost);
	ASSERT_NE(OnClient, nullptr);
	OnHost->ModifierLifetime = 3.f;
	OnClient->ModifierLifetime = 3.f;
	HostOwner()->SpawnMetaModifier(TEXT("Buff"));
	EXPECT_FLOAT_EQ(OnHost->ModifierLifetime, 10.f);
	EXPECT_TRUE(StepUntil([&] { return OnClient->ModifierLifetime == 10.f; }));
	Step(5);
	EXPECT_EQ(HostOwner()->GetMetaModifiers().Num(), 1);
	EXPECT_EQ(ClientOwner()->GetMetaModifiers().Num(), 1);
}

// The client's own asks are taken at most ten a second; the rest are refused.
TEST_F(FMetaModifierCoopTest, AClientsSpawnsAreTakenAtMostTenASecond)
{
	for (int32 Ask = 0; Ask < 15; ++Ask)
	{
		ClientOwner()->SpawnMetaModifier(TEXT("Half"));
	}
	Step(10);
	EXPECT_EQ(HostOwner()->GetMetaModifiers().Num(), UMetaModifierOwnerComponent::MaxClientSpawnsPerSecond);
	AdvanceTime(1.1f);
	ClientOwner()->SpawnMetaModifier(TEXT("Half"));
	Step(10);
	EXPECT_EQ(HostOwner()->GetMetaModifiers().Num(), UMetaModifierOwnerComponent::MaxClientSpawnsPerSecond + 1) << "a second later the client may ask again";
}

// An event that hurts its owner runs on both machines but hurts once: the host, which has the
// modifier's authority, sends the damage to the machine that controls the player, and the
// client's copy only shows the event.
TEST_F(FMetaModifierCoopTest, AnEventThatHurtsItsOwnerCostsTheClientsPlayerOneLossNotTwo)
{
	UMetaModifierComponent* OnHost = nullptr;
	UMetaModifierComponent* OnClient = GiveAndReplicate(TEXT("Half"), OnHost);
	ASSERT_NE(OnClient, nullptr);
	ASSERT_NE(OnHost, nullptr);
	UHealthComponent* Health = OwnPawn()->GetHealthComponent();
	UHealthComponent* HostsView = ClientPawn()->GetHealthComponent();
	ASSERT_NE(Health, nullptr);
	ASSERT_NE(HostsView, nullptr);
	for (UHealthComponent* Either : {HostsView, Health})
	{
		Either->MaximumMaxHealth = 1000.f;
		Either->ResetMaxHealth(100.f);
	}
	Step(10);
	ASSERT_FLOAT_EQ(Health->GetHealth(), 100.f);
	for (UMetaModifierComponent* Copy : {OnHost, OnClient})
	{
		Copy->EventA.Type = EMetaModifierEventType::PlayerJump;
		Copy->EventA.Damage = 10.f;
	}
	OnHost->TryTriggerOnEvent(EMetaModifierEventType::PlayerJump, false, nullptr, nullptr);
	EXPECT_TRUE(StepUntil([&] { return Health->GetHealth() < 100.f; })) << "the host's damage arrives";
	// Past the hit's invulnerability, so that a second loss would show.
	AdvanceTime(3.f);
	OnClient->TryTriggerOnEvent(EMetaModifierEventType::PlayerJump, false, nullptr, nullptr);
	Step(10);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 90.f) << "one loss for one event";
	EXPECT_FLOAT_EQ(HostsView->GetHealth(), 90.f);

	// A handler's plain damage to the owner is the same: one loss, sent from the host.
	AdvanceTime(3.f);
	OnHost->DamageOwner(5.f, UCorvainDamageTypePhysical::StaticClass());
	EXPECT_TRUE(StepUntil([&] { return Health->GetHealth() < 90.f; }));
	AdvanceTime(3.f);
	OnClient->DamageOwner(5.f, UCorvainDamageTypePhysical::StaticClass());
	Step(10);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 85.f);
}

// The host's damage call is taken by the client only for the character it controls and only for
// a finite amount of 0 or more; the rest is refused.
TEST_F(FMetaModifierCoopTest, TheClientTakesTheHostsDamageOnlyForItsOwnCharacterAndASoundAmount)
{
	UMetaModifierComponent* Dealer = nullptr;
	GiveAndReplicate(TEXT("Half"), Dealer);
	ASSERT_NE(Dealer, nullptr);
	UHealthComponent* Health = OwnPawn()->GetHealthComponent();
	for (UHealthComponent* Either : {ClientPawn()->GetHealthComponent(), Health})
	{
		Either->MaximumMaxHealth = 1000.f;
		Either->ResetMaxHealth(100.f);
	}
	Step(10);
	APlayerCharacter* HostsOnClient = nullptr;
	for (TActorIterator<APlayerCharacter> It(ClientWorld); It; ++It)
	{
		HostsOnClient = *It != OwnPawn() ? *It : HostsOnClient;
	}
	ASSERT_NE(HostsOnClient, nullptr);
	AServerRelay* Relay = AServerRelay::GetPlayerControllerServerRelay(ServerSidePC());
	ASSERT_NE(Relay, nullptr);
	const float Before = Health->GetHealth();
	const float HostsBefore = HostsOnClient->GetHealthComponent()->GetHealth();
	const auto Send = [&](AActor* Target, float Damage) {
		FCorvainDamageDescriptor Descriptor;
		Descriptor.Damage = Damage;
		Descriptor.DamageTarget = static_cast<uint8>(EDamageTarget::Player);
		Relay->ClientApplyDamage(Target, Dealer, Descriptor);
	};
	// Host-side objects: the host's own character, the client's controller, nothing, then the
	// client's character with unsound amounts.
	const TPair<AActor*, float> Refused[] = {
		{HostPawn(), 5.f},
		{ServerSidePC(), 5.f},
		{nullptr, 5.f},
		{ClientPawn(), -5.f},
		{ClientPawn(), std::numeric_limits<float>::quiet_NaN()},
		{ClientPawn(), std::numeric_limits<float>::infinity()},
	};
	for (const TPair<AActor*, float>& Case : Refused)
	{
		Send(Case.Key, Case.Value);
	}
	Step(10);
	EXPECT_FLOAT_EQ(Health->GetHealth(), Before);
	EXPECT_FLOAT_EQ(HostsOnClient->GetHealthComponent()->GetHealth(), HostsBefore);
	Send(ClientPawn(), 1.f);
	EXPECT_TRUE(StepUntil([&] { return Health->GetHealth() < Before; })) << "a sound call on the client's own character";
}

// One kill event of a host-made modifier on the client's player, run on both machines: the
// player is healed once and the blast hurts the enemy once; the client's copy only shows them.
TEST_F(FMetaModifierCoopTest, AKillEventOnBothMachinesHealsThePlayerOnceAndExplodesOnce)
{
	UMetaModifierComponent* OnHost = nullptr;
	UMetaModifierComponent* OnClient = GiveAndReplicate(TEXT("Half"), OnHost);
	ASSERT_NE(OnClient, nullptr);
	ASSERT_NE(OnHost, nullptr);
	UHealthComponent* HostsView = ClientPawn()->GetHealthComponent();
	HostsView->MaximumMaxHealth = 1000.f;
	HostsView->ResetMaxHealth(100.f);
	HostsView->Drain(50.f, nullptr);
	AEnemyBase* Grunt = ServerWorld->SpawnActor<AEnemyBase>(ClientPawn()->GetActorLocation() + FVector(150.f, 0.f, 0.f), FRotator::ZeroRotator);
	ASSERT_NE(Grunt, nullptr);
	Grunt->GetCharacterMovement()->SetMovementMode(MOVE_None);
	Grunt->AttachToActor(ClientPawn(), FAttachmentTransformRules::KeepWorldTransform);
	UHealthComponent* GruntHealth = Grunt->GetHealthComponent();
	GruntHealth->MaximumMaxHealth = 1000.f;
	GruntHealth->ResetMaxHealth(200.f);
	AEnemyBase* GruntOnClient = ReplicateToClient<AEnemyBase>(Grunt);
	ASSERT_NE(GruntOnClient, nullptr);
	UHealthComponent* Health = OwnPawn()->GetHealthComponent();
	ASSERT_TRUE(StepUntil([&] { return Health->GetHealth() == 50.f; }));
	for (UMetaModifierComponent* Copy : {OnHost, OnClient})
	{
		Copy->EventA.Type = EMetaModifierEventType::EnemyKill;
		Copy->EventA.ModifyHealth = 20.f;
		Copy->EventA.Explosion.Damage = 15.f;
		Copy->EventA.Explosion.Radius = 300.f;
	}
	const TSet<FName> Tags = {TEXT("Enemy"), TEXT("Melee")};
	OnHost->RunCombinationEvent(OnHost->EventA, true, Tags, Grunt, nullptr);
	OnClient->RunCombinationEvent(OnClient->EventA, true, Tags, GruntOnClient, nullptr);
	Step(20);
	EXPECT_FLOAT_EQ(HostsView->GetHealth(), 70.f) << "one heal";
	EXPECT_FLOAT_EQ(Health->GetHealth(), 70.f);
	EXPECT_FLOAT_EQ(GruntHealth->GetHealth(), 185.f) << "one blast";
}

// The host alone chooses whom a disabler switches off; the client takes the choice and the
// chosen curse is off on both machines, the other on.
TEST_F(FMetaModifierCoopTest, TheDisabledChoiceAgreesOnBothMachines)
{
	UMetaModifierComponent* HexAOnHost = nullptr;
	UMetaModifierComponent* HexBOnHost = nullptr;
	UMetaModifierComponent* WardenOnHost = nullptr;
	UMetaModifierComponent* HexA = GiveAndReplicate(TEXT("HexA"), HexAOnHost);
	UMetaModifierComponent* HexB = GiveAndReplicate(TEXT("HexB"), HexBOnHost);
	UMetaModifierComponent* Warden = GiveAndReplicate(TEXT("Warden"), WardenOnHost);
	ASSERT_TRUE(HexA != nullptr && HexB != nullptr && Warden != nullptr);
	ASSERT_EQ(Warden->DisableMetaModifierTypes, TArray<EMetaModifierType>({EMetaModifierType::Curse}));
	for (int32 Seed : {1, 2})
	{
		FMath::RandInit(Seed);
		WardenOnHost->SelectDisabledMetaModifier(ClientPawn()->GetMetaModifierConnection(), NAME_None);
		FMath::RandInit(Seed + 1);
		Warden->SelectDisabledMetaModifier(OwnPawn()->GetMetaModifierConnection(), NAME_None);
	}
	const FName Chosen = WardenOnHost->SelectedDisabledMetaModifier;
	ASSERT_TRUE(Chosen == FName(TEXT("HexA")) || Chosen == FName(TEXT("HexB")));
	EXPECT_TRUE(StepUntil([&] { return Warden->SelectedDisabledMetaModifier == Chosen; })) << "the client takes the host's choice";
	Step(5);
	const bool bAOff = Chosen == FName(TEXT("HexA"));
	EXPECT_EQ(ClientPawn()->GetMetaModifierConnection()->ContainsMetaModifier(HexAOnHost), !bAOff);
	EXPECT_EQ(ClientPawn()->GetMetaModifierConnection()->ContainsMetaModifier(HexBOnHost), bAOff);
	EXPECT_EQ(OwnPawn()->GetMetaModifierConnection()->ContainsMetaModifier(HexA), !bAOff);
	EXPECT_EQ(OwnPawn()->GetMetaModifierConnection()->ContainsMetaModifier(HexB), bAOff);
}

// Both machines tick the client's regenerating modifier, but only the host heals: a second of it
// adds 2 on both views, not 4. A hit seen on both machines takes the money once: 9 of 95.
TEST_F(FMetaModifierCoopTest, TheClientsPlayerIsHealedAndLosesMoneyOnceForBothMachines)
{
	UHealthComponent* Health = OwnPawn()->GetHealthComponent();
	UHealthComponent* HostsView = ClientPawn()->GetHealthComponent();
	for (UHealthComponent* Either : {HostsView, Health})
	{
		Either->MaximumMaxHealth = 1000.f;
		Either->ResetMaxHealth(100.f);
	}
	HostsView->Drain(60.f, nullptr);
	ASSERT_TRUE(StepUntil([&] { return Health->GetHealth() == 40.f; }));
	UMetaModifierComponent* RegenOnHost = nullptr;
	ASSERT_NE(GiveAndReplicate(TEXT("Regen"), RegenOnHost), nullptr);
	const float Start = HostsView->GetHealth();
	AdvanceTime(1.f);
	const float Healed = HostsView->GetHealth() - Start;
	EXPECT_GE(Healed, 1.f);
	EXPECT_LE(Healed, 3.f) << "about 2 a second, from the host alone";
	Step(10);
	EXPECT_FLOAT_EQ(Health->GetHealth(), HostsView->GetHealth());
	RegenOnHost->DestroyComponent();

	UInventory* HostsPurse = ClientPawn()->Inventory;
	HostsPurse->AddMoney(95 - HostsPurse->GetMoney());
	ASSERT_TRUE(StepUntil([&] { return OwnPawn()->Inventory->GetMoney() == 95; }));
	UMetaModifierComponent* GreedOnHost = nullptr;
	ASSERT_NE(GiveAndReplicate(TEXT("Greed"), GreedOnHost), nullptr);
	FCorvainDamageDescriptor Descriptor;
	Descriptor.Damage = 5.f;
	Descriptor.DamageTypeClass = UCorvainDamageTypePhysical::StaticClass();
	// The client decides its player's hits; the host applies them and both machines hear it.
	UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(OwnPawn(), OwnPawn(), Descriptor);
	EXPECT_TRUE(StepUntil([&] { return HostsPurse->GetMoney() < 95; }));
	Step(20);
	EXPECT_EQ(HostsPurse->GetMoney(), 86);
	EXPECT_EQ(OwnPawn()->Inventory->GetMoney(), 86);
}
