// Hits and heals a hostile co-op client reports: the host takes a hit only as hard as one hit of
// the sender's own gun can be and of a type it deals, never with what only the host's systems
// raise, and no heal that forces, revives or that no heal source of the client's gives.
#include "HostileClientTest.h"

#include "Damage/DamageTestTypes.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeFire.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeKillZ.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeLifeLeech.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"

// Sends forged hits and heals from the client's side and checks on the host that they change
// nothing. A case pairs a call with a log category, the text of its refusal and a reading of host
// state. Hits on the enemy go through the relay by RelayHit, while hits and heals on the client's
// own pawn go straight to its health component. The fixture leaves that pawn wounded, so a heal
// that got through would show.
HOSTILE_CLIENT_ROW(AServerRelay, ServerSendDamage);
HOSTILE_CLIENT_ROW(UHealthComponent, ServerApplyDamage);
HOSTILE_CLIENT_ROW(UHealthComponent, ServerApplyHeal);

class FHostileClientDamageTest : public FHostileClientTest
{
protected:
	virtual void SetUp() override
	{
		// The base comes first: the client's controller and the pawns used below are its work.
		FHostileClientTest::SetUp();
		Relay = Cast<ACorvainPlayerController>(ClientPC())->ServerRelay;
		ASSERT_NE(Relay, nullptr);
		OwnHealthOnHost = ClientPawnOnServer()->GetHealthComponent();
		OwnHealthOnHost->ResetMaxHealth(100.f);
		// Taking 50 off leaves room below the maximum of 100. At full health an accepted leech or
		// heal could pass unseen.
		OwnHealthOnHost->ModifyHealth(-50.f);
		Step(3);
	}

	// Reads the host's enemy, not the ClientEnemy that the relay call names, since the host's
	// figure tells whether a hit landed.
	FString EnemyHealth() const { return FString::SanitizeFloat(Enemy->GetHealthComponent()->GetHealth()); }
	// The alive flag stands beside the figure so that a revive shows as well as a heal.
	FString OwnHealth() const { return FString::Printf(TEXT("%s %d"), *FString::SanitizeFloat(OwnHealthOnHost->GetHealth()), OwnHealthOnHost->IsAlive() ? 1 : 0); }

	// The relay's hit on the enemy's copy, made by Change from one bullet of the client's rifle.
	TFunction<void()> RelayHit(TFunction<void(FCorvainDamageEvent&)> Change)
	{
		FCorvainDamageEvent Event = MakeClientHit(10.f);
		Change(Event);
		// Change has already run by now, and the event is held by value, so the call can run after
		// this method returns and sends the same hit if repeated.
		return [this, Event] { Relay->ServerSendDamage(ClientEnemy->GetHealthComponent(), Event); };
	}

	AServerRelay* Relay = nullptr;
	UHealthComponent* OwnHealthOnHost = nullptr;
};

TEST_F(FHostileClientDamageTest, HitsHarderThanOneHitOfTheSendersGunOrOfATypeItDoesNotDealAreRefused)
{
	const char* Beyond = "beyond what one hit of its source can deal";
	// The first three cases read the enemy's health, which a landed hit would lower. The leech
	// reads the sender's own, which it would raise.
	const FHostileCall Cases[] = {
		{TEXT("1e9 naming its own pawn as the source"), TEXT("LogTemp"), Beyond, RelayHit([&](FCorvainDamageEvent& Event) {
			 Event.Descriptor.Damage = 1e9f;
			 // Naming the pawn instead of the rifle must not lift the limit on the damage.
			 Event.DamageSource = ClientPC()->GetPawn();
		 }),
			[&] { return EnemyHealth(); }},
		{TEXT("more than a bullet of its rifle deals"), TEXT("LogTemp"), Beyond,
			RelayHit([](FCorvainDamageEvent& Event) { Event.Descriptor.Damage = 1000.5f; }), [&] { return EnemyHealth(); }},
		{TEXT("a type its rifle does not deal"), TEXT("LogTemp"), Beyond,
			RelayHit([](FCorvainDamageEvent& Event) { Event.Descriptor.DamageTypeClass = UCorvainDamageTypeFire::StaticClass(); }),
			[&] { return EnemyHealth(); }},
		{TEXT("a leech on the enemy to heal itself"), TEXT("LogTemp"), Beyond,
			RelayHit([](FCorvainDamageEvent& Event) { Event.Descriptor.DamageTypeClass = UCorvainDamageTypeLifeLeech::StaticClass(); }),
			[&] { return OwnHealth(); }},
	};
	ExpectEachRefused(Cases);
}

TEST_F(FHostileClientDamageTest, HitsCarryingWhatOnlyTheHostRaisesAreRefused)
{
	// The enemy cannot be hurt now: only a hit that passes invulnerability would land.
	Enemy->GetHealthComponent()->RequestInvulnerabilityEnable();
	// This is the client's copy, so its server calls travel to the host. OwnHealthOnHost is the
	// host's side of the same pawn.
	UHealthComponent* Own = ClientPC()->GetPawn<APlayerCharacter>()->GetHealthComponent();
	// The cases capture both events by reference, so they must live until ExpectEachRefused
	// returns.
	FCorvainDamageEvent KillZ = MakeClientHit(40.f);
	KillZ.Descriptor.DamageTypeClass = UCorvainDamageTypeKillZ::StaticClass();
	FCorvainDamageEvent SelfLeech = MakeClientHit(40.f);
	SelfLeech.Descriptor.DamageTypeClass = UCorvainDamageTypeLifeLeech::StaticClass();
	const FHostileCall Cases[] = {
		{TEXT("a hit that passes invulnerability"), TEXT("LogTemp"), "it may not deal",
			RelayHit([](FCorvainDamageEvent& Event) { Event.Descriptor.bIgnoreInvulnerability = true; }), [&] { return EnemyHealth(); }},
		{TEXT("a kill by the world's bounds, which passes invulnerability"), TEXT("LogTemp"), "it may not deal",
			RelayHit([](FCorvainDamageEvent& Event) { Event.Descriptor.DamageTypeClass = UCorvainDamageTypeKillZ::StaticClass(); }),
			[&] { return EnemyHealth(); }},
		{TEXT("a kill by the world's bounds on its own pawn"), TEXT("LogTemp"), "refused a peer's hit", [&] { Own->ServerApplyDamage(KillZ); },
			[&] { return OwnHealth(); }},
		{TEXT("a leech of its own pawn on itself, to heal"), TEXT("LogTemp"), "refused a peer's hit", [&] { Own->ServerApplyDamage(SelfLeech); },
			[&] { return OwnHealth(); }},
	};
	ExpectEachRefused(Cases);
}

TEST_F(FHostileClientDamageTest, AClientsHealNeverForcesRevivesOrExceedsWhatItsHealSourcesGive)
{
	UHealthComponent* Own = ClientPC()->GetPawn<APlayerCharacter>()->GetHealthComponent();
	// The second argument forces a heal and the third revives. An accepted heal of 10 would show
	// in OwnHealth.
	const FHostileCall Alive[] = {
		{TEXT("a forced heal"), TEXT("LogTemp"), "refused a heal", [&] { Own->ServerApplyHeal(10.f, true, false, EHealType::OneTime); },
			[&] { return OwnHealth(); }},
		{TEXT("a heal no heal source of its own gives"), TEXT("LogTemp"), "refused a heal",
			[&] { Own->ServerApplyHeal(10.f, false, false, EHealType::OneTime); }, [&] { return OwnHealth(); }},
	};
	ExpectEachRefused(Alive);
	// The revive has its own table because it needs a dead pawn: 100 is more than the pawn has
	// left, and the living cases must be done by then.
	OwnHealthOnHost->ModifyHealth(-100.f);
	Step(3);
	ASSERT_FALSE(OwnHealthOnHost->IsAlive());
	const FHostileCall Dead[] = {{TEXT("a revive of itself when dead"), TEXT("LogTemp"), "refused a heal",
		[&] { Own->ServerApplyHeal(10.f, false, true, EHealType::OneTime); }, [&] { return OwnHealth(); }}};
	ExpectEachRefused(Dead);
}
