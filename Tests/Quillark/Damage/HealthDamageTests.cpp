/*
 * Tests how a health component takes hits, heals and dies, in a standalone world. TakeDamage
 * refuses an event or accepts it; an accepted one applies at once, unless it has a duration, in
 * which case it is stored and ticks as the world steps. The tests read the return value, the
 * health left and, through a recorder, the order in which listeners are told. Where a test runs a
 * table, each case gets a new character, so no state carries over from one case to the next.
 */
#include "DamageWorldTest.h"
#include "Game/Components/DamageTargetListenerComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/HealthTweakables.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeFire.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeIce.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeKillZ.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeLifeLeech.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeWeaken.h"

using FHealthDamageTest = FDamageWorldTest;

TEST_F(FHealthDamageTest, RefusalFollowsInvulnerabilityMasksAndMultipliers)
{
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(UHealthComponent&, FCorvainDamageEvent&)> Setup;
		bool bTaken;
	};
	// Far beyond the ids that the few events of this test can take, so a hit matches the
	// invulnerability window only where a case sets its id.
	const int32 WindowEventId = FCorvainDamageEvent::PeekNextEventId() + 1000;
	// Two of the refusals rest on numbers. A multiplier of 1e-4 would leave 0.001 of the 10
	// damage, which is refused outright and not applied as a tiny hit. A target of 1 has no bit in
	// common with an accepted target of 2.
	const FCase Cases[] = {
		{TEXT("an ordinary hit"), [](UHealthComponent&, FCorvainDamageEvent&) {}, true},
		{TEXT("the invulnerability's own event"), [&](UHealthComponent& H, FCorvainDamageEvent& E) { H.SetInvulnerabilityTime(1.f, WindowEventId); E.EventId = WindowEventId; }, true},
		{TEXT("another event while invulnerable"), [&](UHealthComponent& H, FCorvainDamageEvent&) { H.SetInvulnerabilityTime(1.f, WindowEventId); }, false},
		{TEXT("a forced type while invulnerable"), [&](UHealthComponent& H, FCorvainDamageEvent& E) {
			H.SetInvulnerabilityTime(1.f, WindowEventId);
			// KillZ is a forced type: neither the invulnerability window nor, further down, the
			// element mask stops it.
			E.Descriptor.DamageTypeClass = UCorvainDamageTypeKillZ::StaticClass();
		}, true},
		{TEXT("a hit ignoring invulnerability"), [&](UHealthComponent& H, FCorvainDamageEvent& E) {
			// A standing request rather than a timed window, so there is no event id that could
			// let the hit through; only the flag on the hit does.
			H.RequestInvulnerabilityEnable();
			E.Descriptor.bIgnoreInvulnerability = true;
		}, true},
		{TEXT("an invulnerability request"), [](UHealthComponent& H, FCorvainDamageEvent&) { H.RequestInvulnerabilityEnable(); }, false},
		{TEXT("god mode"), [](UHealthComponent& H, FCorvainDamageEvent&) { H.ChangeGodMode(true); }, false},
		{TEXT("a type outside the element mask"), [](UHealthComponent& H, FCorvainDamageEvent& E) {
			// The mask names what is let in: once fire is requested, ice is refused.
			H.RequestElementDamageMask(UCorvainDamageTypeFire::StaticClass());
			E.Descriptor.DamageTypeClass = UCorvainDamageTypeIce::StaticClass();
		}, false},
		{TEXT("a type inside the element mask"), [](UHealthComponent& H, FCorvainDamageEvent& E) {
			H.RequestElementDamageMask(UCorvainDamageTypeFire::StaticClass());
			E.Descriptor.DamageTypeClass = UCorvainDamageTypeFire::StaticClass();
		}, true},
		{TEXT("a forced type outside the element mask"), [](UHealthComponent& H, FCorvainDamageEvent& E) {
			H.RequestElementDamageMask(UCorvainDamageTypeFire::StaticClass());
			E.Descriptor.DamageTypeClass = UCorvainDamageTypeKillZ::StaticClass();
		}, true},
		{TEXT("a type multiplier of 1e-4"), [](UHealthComponent& H, FCorvainDamageEvent&) { H.SetDamageTypeMultiplier(UCorvainDamageType::StaticClass(), 1e-4f); }, false},
		{TEXT("a target kind the actor is not"), [](UHealthComponent& H, FCorvainDamageEvent& E) { H.AcceptedDamageTarget = 2; E.Descriptor.DamageTarget = 1; }, false},
		{TEXT("no damage type"), [](UHealthComponent&, FCorvainDamageEvent& E) { E.Descriptor.DamageTypeClass = nullptr; }, false},
	};
	for (const FCase& Case : Cases)
	{
		UHealthComponent* Health = SpawnCharacter(100.f)->GetHealthComponent();
		FCorvainDamageEvent Hit = MakeHit(10.f);
		Case.Setup(*Health, Hit);
		EXPECT_EQ(Health->TakeDamage(Hit), Case.bTaken) << Case.Name;
		// A refused hit must leave the health as it was, and an accepted one must cost its full
		// 10, so a wrong return value and a wrong effect both show.
		EXPECT_FLOAT_EQ(Health->GetHealth(), Case.bTaken ? 90.f : 100.f) << Case.Name;
	}
}

TEST_F(FHealthDamageTest, RadialHitsBlendFromTheCentreToTheEdgeByTheFalloff)
{
	struct FCase
	{
		float Falloff;
		float Distance;
		float ExpectedDamage;
	};
	// The values follow 40 - 30 * (distance / 100) ^ falloff, with the distance capped at the
	// radius. At 50, a falloff of 1 gives 40 - 30 * 0.5 = 25 and a falloff of 2 gives 40 - 30 *
	// 0.25 = 32.5. A falloff of 0 gives the outer 10 even at the centre. Beyond the radius a hit
	// is not refused but still does the outer damage.
	const FCase Cases[] = {
		{1.f, 0.f, 40.f}, {1.f, 50.f, 25.f}, {1.f, 100.f, 10.f}, {1.f, 150.f, 10.f},
		{2.f, 50.f, 32.5f},
		{0.f, 0.f, 10.f}, {0.f, 50.f, 10.f},
	};
	for (const FCase& Case : Cases)
	{
		// The hit is given no centre, so the distances are measured from the world's origin.
		// Characters of earlier cases are still standing there, but the hit goes straight to this
		// component.
		UHealthComponent* Health = SpawnCharacter(100.f, FVector(Case.Distance, 0.f, 0.f))->GetHealthComponent();
		FCorvainDamageEvent Hit = MakeHit(40.f);
		Hit.Descriptor.RadialData.DamageRadius = 100.f;
		Hit.Descriptor.RadialData.OuterDamage = 10.f;
		Hit.Descriptor.RadialData.Falloff = Case.Falloff;
		EXPECT_TRUE(Health->TakeDamage(Hit));
		EXPECT_NEAR(100.f - Health->GetHealth(), Case.ExpectedDamage, 1e-3f) << "falloff " << Case.Falloff << " at " << Case.Distance;
	}
}

TEST_F(FHealthDamageTest, DamageOverTimeTicksAtStartThenByDelayAndOnceMoreAtTheEnd)
{
	UHealthComponent* Health = SpawnCharacter(100.f)->GetHealthComponent();
	FCorvainDamageEvent Burn = MakeHit(1.f);
	Burn.Descriptor.DamageDuration = 1.f;
	Burn.Descriptor.DamageDelay = 0.25f;
	ASSERT_TRUE(Health->TakeDamage(Burn));
	EXPECT_FLOAT_EQ(Health->GetHealth(), 100.f) << "stored, not applied";
	Step();
	EXPECT_FLOAT_EQ(Health->GetHealth(), 99.f) << "the first tick applies at once";
	// Runs past the 1 s duration, so that a tick too many would show in the health.
	AdvanceTime(1.1f);
	// Three more at each 0.25 s, one more on the tick the duration ends.
	EXPECT_FLOAT_EQ(Health->GetHealth(), 95.f);
	EXPECT_FALSE(Health->IsTakingDamageOverTime());

	FCorvainDamageEvent Once = MakeHit(7.f);
	// Shorter than one frame, so the stack starts and ends in the same tick. The start and the end
	// must not both apply: 95 - 7 = 88, not 81.
	Once.Descriptor.DamageDuration = 1e-6f;
	ASSERT_TRUE(Health->TakeDamage(Once));
	Step(3);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 88.f) << "a duration that ends in the first tick applies once";
}

TEST_F(FHealthDamageTest, AFullStackLimitReplacesTheStackThatAppliedMostRecently)
{
	ADamageTestCharacter* Dealer = SpawnCharacter(10.f, FVector(500.f, 0.f, 0.f));
	UHealthComponent* Health = SpawnCharacter(100.f)->GetHealthComponent();
	FCorvainDamageEvent Poison = MakeHit(1.f);
	Poison.Descriptor.DamageDuration = 10.f;
	Poison.Descriptor.DamageDelay = 1.f;
	// With two stacks already running, the third hit below has to replace one of them.
	Poison.Descriptor.MaxDoTStacks = 2;
	Poison.DamageSourceClass = TSoftClassPtr<AActor>(Dealer->GetClass());
	ASSERT_TRUE(Health->TakeDamage(Poison));
	Step();
	// Sets the two stacks half a delay apart, so that their later ticks can be told from each
	// other.
	AdvanceTime(0.5f);
	ASSERT_TRUE(Health->TakeDamage(Poison));
	Step();
	EXPECT_FLOAT_EQ(Health->GetHealth(), 98.f) << "two stacks, each ticking at start";
	AdvanceTime(0.2f);

	// The second stack applied most recently: the third replaces it, does not tick at start and
	// takes over the 0.2 s the second had gathered towards its next tick.
	ASSERT_TRUE(Health->TakeDamage(Poison));
	Step();
	EXPECT_FLOAT_EQ(Health->GetHealth(), 98.f);
	AdvanceTime(0.3f);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 97.f) << "the first stack's second tick";
	// Counted in frames, the third hit comes after frame 44 and takes over 12 of the 60 frames
	// between ticks, so it is due at about frame 92. This check falls on frame 93; a stack
	// starting from nothing would not tick before frame 104.
	AdvanceTime(0.5f);
	EXPECT_FLOAT_EQ(Health->GetHealth(), 96.f) << "the replacement ticks 0.8 s after it came, not 1 s";
}

TEST_F(FHealthDamageTest, LastChanceLeavesALittleHealthOnceThenTheNextLethalHitKills)
{
	UHealthComponent* Health = SpawnCharacter(10.f)->GetHealthComponent();
	Health->bHasLastChance = true;
	EXPECT_TRUE(Health->TakeDamage(MakeHit(50.f)));
	// Compared with the tweakable itself, so that retuning it does not break the test.
	EXPECT_NEAR(Health->GetHealth(), HealthTweakables::LastChanceHealthRemaining.Get(), 1e-6f);
	EXPECT_TRUE(Health->IsAlive());
	EXPECT_TRUE(Health->IsLowHealth());

	// The same hit again, with the flag left as it is: the last chance does not save the actor
	// twice.
	EXPECT_TRUE(Health->TakeDamage(MakeHit(50.f)));
	EXPECT_FLOAT_EQ(Health->GetHealth(), 0.f);
	EXPECT_FALSE(Health->IsAlive());
	EXPECT_FALSE(Health->TakeDamage(MakeHit(1.f))) << "the dead take no hits";
}

TEST_F(FHealthDamageTest, AHealthLeftBelowATenThousandthIsDeath)
{
	UHealthComponent* Health = SpawnCharacter(1.f)->GetHealthComponent();
	// Leaves 0.00005, which is below 0.0001 and so counts as death. The health must then be
	// exactly 0, as the float comparison below would not accept the small remainder.
	EXPECT_TRUE(Health->TakeDamage(MakeHit(1.f - 0.00005f)));
	EXPECT_FLOAT_EQ(Health->GetHealth(), 0.f);
	EXPECT_FALSE(Health->IsAlive());
}

TEST_F(FHealthDamageTest, DeathTellsTheDealerBeforeTheVictim)
{
	ADamageTestCharacter* Dealer = SpawnCharacter(10.f);
	ADamageTestCharacter* Victim = SpawnCharacter(5.f);
	UDamageTestRecorder* Recorder = NewObject<UDamageTestRecorder>();
	// One recorder listens to both the victim's health and the dealer's listener, so their events
	// land in a single list and their order can be compared.
	Recorder->Watch(Victim->GetHealthComponent(), Dealer->Listener);
	FCorvainDamageEvent Hit = MakeHit(5.f);
	// This is how the victim's component finds the dealer it has to tell.
	Hit.DamageInstigatorActor = Dealer;
	Victim->GetHealthComponent()->TakeDamage(Hit);
	// The dealer comes first twice over, for the damage and again for the kill. The hit takes
	// exactly the victim's 5 health, so a single event causes all four.
	EXPECT_EQ(Recorder->Joined(), "TargetDamaged,DamageTaken,TargetKilled,Death");
	EXPECT_FLOAT_EQ(Recorder->Events[0].HealthLost, 5.f);
	EXPECT_EQ(Recorder->Events[0].EventId, Hit.EventId);
}

TEST_F(FHealthDamageTest, AnAbsorbedHitCostsNothingAndGrantsAShortInvulnerability)
{
	ADamageTestCharacter* Character = SpawnCharacter(100.f);
	UMetaModifierComponent* Absorber = NewObject<UMetaModifierComponent>(Character, TEXT("Absorber"));
	Absorber->CodeName = TEXT("TestModifier");
	Absorber->bAbsorbAllDamage = true;
	Absorber->RegisterComponent();
	// Attaching follows registration; from here on the absorber has its say in the character's
	// hits.
	Absorber->Attach();
	UHealthComponent* Health = Character->GetHealthComponent();
	UDamageTestRecorder* Recorder = NewObject<UDamageTestRecorder>();
	Recorder->Watch(Health, nullptr);

	// An absorbed hit still counts as taken, so the return value is true although no health is
	// lost, and the recorder hears of the absorption but of no damage.
	EXPECT_TRUE(Health->TakeDamage(MakeHit(30.f)));
	EXPECT_FLOAT_EQ(Health->GetHealth(), 100.f);
	EXPECT_EQ(Recorder->Joined(), "Absorbed");
	EXPECT_NEAR(Health->InvulnerabilityTime, 0.2f, 1e-6f);
	EXPECT_FALSE(Health->bCachedActiveDamageAbsorbers) << "spent until the modifiers are evaluated again";
	// Waits out the 0.2 s of invulnerability. The absorber is still attached, but stepping the
	// world does not renew its spent absorption, so the next hit costs the full 30.
	AdvanceTime(0.25f);
	EXPECT_TRUE(Health->TakeDamage(MakeHit(30.f)));
	EXPECT_FLOAT_EQ(Health->GetHealth(), 70.f);
}

TEST_F(FHealthDamageTest, SpecialTypesChangeOtherThingsThanTheVictimsHealth)
{
	ADamageTestCharacter* Leecher = SpawnCharacter(100.f);
	// Starts the leecher at 50, since a full one could not show a gain. The leech's 20 then go to
	// the dealer as health, 50 + 20 = 70, and cost the victim nothing.
	Leecher->GetHealthComponent()->ModifyHealth(-50.f);
	UHealthComponent* Victim = SpawnCharacter(100.f)->GetHealthComponent();

	FCorvainDamageEvent Leech = MakeHit(20.f, UCorvainDamageTypeLifeLeech::StaticClass());
	Leech.DamageInstigatorActor = Leecher;
	EXPECT_TRUE(Victim->TakeDamage(Leech));
	EXPECT_FLOAT_EQ(Victim->GetHealth(), 100.f);
	EXPECT_FLOAT_EQ(Leecher->GetHealthComponent()->GetHealth(), 70.f);

	// For this type the damage is a fraction and not an amount of health: 0.5 becomes a modifier
	// of 50 percent, and the next hit of 10 costs 10 * 1.5 = 15.
	EXPECT_TRUE(Victim->TakeDamage(MakeHit(0.5f, UCorvainDamageTypeWeaken::StaticClass())));
	EXPECT_FLOAT_EQ(Victim->GetHealth(), 100.f);
	EXPECT_EQ(Victim->DamageModifierPercent, 50);
	EXPECT_TRUE(Victim->TakeDamage(MakeHit(10.f)));
	EXPECT_FLOAT_EQ(Victim->GetHealth(), 85.f) << "half again as much damage";
}

TEST_F(FHealthDamageTest, ADemigodsDeathIsAHealByTheMaximumScaledByItsHealMultiplier)
{
	struct FCase
	{
		float HealMultiplier;
		float ExpectedHealth;
	};
	// The heal is the maximum of 40 times the multiplier, held to the maximum: 2 gives 80 and is
	// cut to 40, 0.5 gives 20.
	for (const FCase& Case : {FCase{1.f, 40.f}, FCase{2.f, 40.f}, FCase{0.5f, 20.f}})
	{
		ADamageTestCharacter* Character = SpawnCharacter(40.f);
		UMetaModifierComponent* Modifier = NewObject<UMetaModifierComponent>(Character);
		Modifier->CodeName = TEXT("TestModifier");
		Modifier->HealMultiplier = Case.HealMultiplier;
		Modifier->RegisterComponent();
		Modifier->Attach();
		UHealthComponent* Health = Character->GetHealthComponent();
		Health->ChangeDemigodMode(true);
		// Called directly, so that no hit's damage enters into the result.
		Health->Die();
		EXPECT_TRUE(Health->IsAlive()) << Case.HealMultiplier;
		EXPECT_FLOAT_EQ(Health->GetHealth(), Case.ExpectedHealth) << Case.HealMultiplier;
	}
}

TEST_F(FHealthDamageTest, HealRevivesOnlyWhenAllowedAndSaysSoOnce)
{
	UHealthComponent* Health = SpawnCharacter(50.f)->GetHealthComponent();
	UDamageTestRecorder* Recorder = NewObject<UDamageTestRecorder>();
	Recorder->Watch(Health, nullptr);
	Health->Heal(10.f, false, false, EHealType::OneTime);
	EXPECT_EQ(Recorder->Joined(), "") << "a full actor gains nothing";

	Health->Die();
	// The third argument is what allows a revival. Without it the heal leaves the dead as they are
	// and sends no event.
	Health->Heal(10.f, false, false, EHealType::OneTime);
	EXPECT_FALSE(Health->IsAlive());
	Health->Heal(10.f, false, true, EHealType::OneTime);
	EXPECT_TRUE(Health->IsAlive());
	EXPECT_FLOAT_EQ(Health->GetHealth(), 10.f);
	// Three heals were tried but only one is reported: the one on a full actor and the one refused
	// to the dead leave no trace. The heal is announced before the revival.
	EXPECT_EQ(Recorder->Joined(), "Death,Healed 10.00,Revive");
}

TEST_F(FHealthDamageTest, InvulnerabilityTimeOnlyGrowsAndKeepsTheIdOfItsWindow)
{
	UHealthComponent* Health = SpawnCharacter(50.f)->GetHealthComponent();
	Health->SetInvulnerabilityTime(1.f, 5);
	// Shorter than what is left, so both the time and the id are ignored.
	Health->SetInvulnerabilityTime(0.5f, 7);
	EXPECT_FLOAT_EQ(Health->InvulnerabilityTime, 1.f);
	EXPECT_EQ(Health->InvulnerabilityTimeEventId, 5);
	Health->SetInvulnerabilityTime(2.f, 9);
	EXPECT_FLOAT_EQ(Health->InvulnerabilityTime, 2.f);
	EXPECT_EQ(Health->InvulnerabilityTimeEventId, 5) << "an extension keeps the window's id";
	// The id names the event whose hits still get through. Event 5 opened the window and keeps
	// that right, while event 9, which only made it longer, is refused.
	EXPECT_FALSE(Health->IsInvulnerable(5));
	EXPECT_TRUE(Health->IsInvulnerable(9));
	AdvanceTime(2.05f);
	EXPECT_FALSE(Health->IsInvulnerable(9));
	// The old window has run out, so this call does not extend anything and brings in its own id.
	Health->SetInvulnerabilityTime(1.f, 9);
	EXPECT_EQ(Health->InvulnerabilityTimeEventId, 9) << "a new window";
}

TEST_F(FHealthDamageTest, TheDamagePulseLastsTheFrameOfTheHitAndTheNext)
{
	UHealthComponent* Health = SpawnCharacter(50.f)->GetHealthComponent();
	Health->TakeDamage(MakeHit(1.f));
	EXPECT_TRUE(Health->DidTakeDamage());
	// The pulse is counted in world ticks: it is still there after the first one that follows the
	// hit and gone after the second.
	Step();
	EXPECT_TRUE(Health->DidTakeDamage());
	Step();
	EXPECT_FALSE(Health->DidTakeDamage());
}
