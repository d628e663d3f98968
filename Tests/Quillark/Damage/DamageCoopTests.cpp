/*
 * Plays damage between a host and one joined client over an in-process link and compares what the
 * two machines end up with. A test hits the client's copy of a character, or calls a server
 * function from the client, then steps both sides until the answer is back. Enemy, HostPawn and
 * ClientPawnOnServer are the host's objects, while ClientEnemy and the pawn of ClientPC are the
 * client's copies, so swapping one for the other changes what a check proves. On the client,
 * GetHealth is the value last heard from the host and ClientSimHealth is the predicted one.
 */
#include "Damage/DamageCoopTest.h"
#include "Engine/NetConnection.h"
#include "Game/Components/DamageTargetListenerComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeDebug.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeForcedDeath.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeSocialContribution.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"
#include "GameFramework/DamageType.h"

#include <cmath>

namespace
{
	// Passes a null character on as a null component. The tests use the result without a check, so
	// they rely on the fixture having both copies in place.
	UHealthComponent* HealthOf(const ACorvainCharacter* Character)
	{
		return Character != nullptr ? Character->GetHealthComponent() : nullptr;
	}
}

TEST_F(FDamageCoopTest, AClientsHitIsPredictedAtOnceAndAppliedOnceOnTheHostWithStaggerAndSoftCap)
{
	UHealthComponent* ServerHealth = HealthOf(Enemy);
	UHealthComponent* ClientHealth = HealthOf(ClientEnemy);
	FSoftDamageCapSettings Cap;
	Cap.bOverrideDefaultSettings = true;
	Cap.DamageCap = 10.f;
	Cap.DamageMultiplierAboveCap = 0.5f;
	// The cap is put on the host's component alone, so the client's own guess need not come to the
	// same number as the host's result.
	ServerHealth->SetSoftDamageCapSettings(Cap);
	ServerHealth->bShouldSoftCapCountUndefinedDamageSources = true;
	FCharacterStunSettings Stun = ServerHealth->GetStunSettings();
	// The stagger has to outlast the hit's trip to the host. Without the doubling, 8 would fit
	// under the cap of 10 and leave 92 instead of 87.
	Stun.MinTimeSpentStunned = 100.f;
	ServerHealth->StunSettings = Stun;
	ServerHealth->TriggerImmediateStun(true, false);
	// The hit waits until the client has heard of the stagger, so that both machines deal with a
	// stunned enemy.
	ASSERT_TRUE(StepUntil([&] { return ClientHealth->GetStunState() == ECharacterStunState::Stunned; }));

	ASSERT_TRUE(ClientHealth->TakeDamage(MakeClientHit(8.f)));
	// Only a drop is asked for here, because the exact amount is the host's to decide. GetHealth
	// stays at 100 until the host has answered, while the visual percentage already follows the
	// prediction.
	EXPECT_LT(ClientHealth->ClientSimHealth, 100.f) << "predicted at once";
	EXPECT_FLOAT_EQ(ClientHealth->GetHealth(), 100.f);
	EXPECT_LT(ClientHealth->GetVisualHealthPercent(), 1.f);

	ASSERT_TRUE(StepUntil([&] { return ServerHealth->GetHealth() < 100.f; }));
	// 8, doubled by the stagger, is 16: 10 fit under the cap and 6 above it count half.
	EXPECT_FLOAT_EQ(ServerHealth->GetHealth(), 87.f);
	ASSERT_TRUE(StepUntil([&] { return ClientHealth->GetHealth() == 87.f; }));
	// StepUntil returns as soon as the first drop arrives, so a second application of the same hit
	// could only show up in these further steps.
	Step(10);
	EXPECT_FLOAT_EQ(ServerHealth->GetHealth(), 87.f) << "applied once";
	EXPECT_FLOAT_EQ(ClientHealth->ClientSimHealth, 87.f) << "the prediction settled on the host's value";
}

TEST_F(FDamageCoopTest, TheDealerHearsOfTheHitAndTheKillBeforeTheVictimOnBothMachines)
{
	// One recorder per machine, each joined to the victim's health and to the dealer's listener on
	// that same machine. Both write into one list of calls, which is what makes the order between
	// dealer and victim visible.
	UDamageTestRecorder* OnServer = NewObject<UDamageTestRecorder>();
	OnServer->Watch(HealthOf(Enemy), ClientPawnOnServer()->DamageTargetListenerComponent);
	UDamageTestRecorder* OnClientSide = NewObject<UDamageTestRecorder>();
	APlayerCharacter* ClientPawn = ClientPC()->GetPawn<APlayerCharacter>();
	OnClientSide->Watch(HealthOf(ClientEnemy), ClientPawn->DamageTargetListenerComponent);

	HealthOf(ClientEnemy)->TakeDamage(MakeClientHit(30.f));
	// Three calls make up the first hit on the client: the prediction, then the confirmed hit for
	// the dealer and for the victim. Sending the second hit earlier could mix its prediction in
	// between them.
	ASSERT_TRUE(StepUntil([&] { return OnClientSide->Calls.Num() >= 3; }));
	// After 30 of 100 the enemy has 70 left, so 200 is sure to kill.
	HealthOf(ClientEnemy)->TakeDamage(MakeClientHit(200.f));
	ASSERT_TRUE(StepUntil([&] { return OnClientSide->Calls.Contains(TEXT("Death")); }));
	// Leaves time for late or repeated calls, which the exact comparison of the whole lists would
	// then catch.
	Step(4);
	EXPECT_EQ(OnServer->Joined(), "TargetDamaged,DamageTaken,TargetDamaged,DamageTaken,TargetKilled,Death");
	// The client's list differs from the host's only by the prediction before each hit. The kill
	// and the death have no predicted form: they come once, after the host's answer.
	EXPECT_EQ(OnClientSide->Joined(),
		"TargetDamagedClientSim,TargetDamaged,DamageTaken,TargetDamagedClientSim,TargetDamaged,DamageTaken,TargetKilled,Death");
	EXPECT_FALSE(HealthOf(ClientEnemy)->IsAlive());
}

// Unreal gives no promise on whether a replicated property or a multicast sent for the same change
// arrives first, so both orders have to end at the same health. The test plays the host's answer
// by hand to fix the order.
TEST_F(FDamageCoopTest, APredictionSettlesOnTheHostsValueInEitherArrivalOrder)
{
	UHealthComponent* ClientHealth = HealthOf(ClientEnemy);
	// A client fills its own copy's stun bar; its stagger bonus would make the second prediction larger.
	FCharacterStunSettings NoStun = ClientHealth->GetStunSettings();
	NoStun.StunDamageMultiplier = 0.f;
	ClientHealth->StunSettings = NoStun;
	struct FCase
	{
		const TCHAR* Name;
		bool bPropertyFirst;
	};
	for (const FCase& Case : {FCase{TEXT("property first"), true}, FCase{TEXT("multicast first"), false}})
	{
		// With the client's hit held back the host never answers, so the only answer the component
		// sees is the one made below.
		Link->SetHeld(FInProcessNetLink::EDirection::ToServer, true);
		const FCorvainDamageEvent Hit = MakeClientHit(10.f);
		ClientHealth->TakeDamage(Hit);
		// Health carries over between the cases: the first goes from 100 to 90, the second from 90
		// to 80.
		const float HostValue = ClientHealth->GetHealth() - 10.f;
		ASSERT_FLOAT_EQ(ClientHealth->ClientSimHealth, HostValue) << Case.Name;
		// What the host sends back for the hit: its new health, and the damage multicast.
		FCorvainDamageEvent Answer = Hit;
		// The answer is a copy of the hit and so keeps its EventId, which ties it to the
		// prediction already made.
		Answer.bFromClient = true;
		if (Case.bPropertyFirst)
		{
			// Stands in for replication, which writes the property and then calls its notify.
			// Writing Health alone would not run the notify's code.
			ClientHealth->Health = HostValue;
			ClientHealth->OnRep_Health();
		}
		ClientHealth->MulticastDamageTaken_Implementation(ClientEnemy, Answer, HostValue);
		if (!Case.bPropertyFirst)
		{
			ClientHealth->Health = HostValue;
			ClientHealth->OnRep_Health();
		}
		EXPECT_FLOAT_EQ(ClientHealth->ClientSimHealth, HostValue) << Case.Name;
		EXPECT_FLOAT_EQ(ClientHealth->GetHealth(), HostValue) << Case.Name;
		EXPECT_FLOAT_EQ(ClientHealth->GetVisualHealthPercent(), HostValue / 100.f) << Case.Name;
		// The held hit is thrown away before the link opens again. In the other order it would
		// reach the host, whose real answer would then disturb the next case.
		Link->GetQueue(FInProcessNetLink::EDirection::ToServer).Reset();
		Link->SetHeld(FInProcessNetLink::EDirection::ToServer, false);
	}
}

TEST_F(FDamageCoopTest, APredictionWhoseAnswerIsLostFallsBackAfterOneAndAHalfSeconds)
{
	UHealthComponent* ClientHealth = HealthOf(ClientEnemy);
	// Only the way back is held: the hit can still reach the host, but neither the new health nor
	// the multicast gets to the client.
	Link->SetHeld(FInProcessNetLink::EDirection::ToClient, true);
	ClientHealth->TakeDamage(MakeClientHit(25.f));
	EXPECT_FLOAT_EQ(ClientHealth->ClientSimHealth, 75.f);
	// 1.4 seconds stay short of the limit of 1.5, and the further 0.2 make 1.6, just past it.
	AdvanceTime(1.4f);
	EXPECT_FLOAT_EQ(ClientHealth->ClientSimHealth, 75.f) << "still waiting";
	AdvanceTime(0.2f);
	// Nothing has come from the host, so GetHealth is still the value from before the hit, and the
	// predicted 75 is given up for it.
	EXPECT_FLOAT_EQ(ClientHealth->ClientSimHealth, ClientHealth->GetHealth()) << "back to the last known true health";
	Link->SetHeld(FInProcessNetLink::EDirection::ToClient, false);
}

TEST_F(FDamageCoopTest, TheHostsSimpleDamageToTheClientsPawnIsSentOnceAndSeenOnBoth)
{
	APlayerCharacter* ClientPawn = ClientPawnOnServer();
	// Pawns have a full health of 1 here, so 0.25 leaves 0.75.
	UCorvainDamageUtil::ApplyOrTransmitSimpleDamage(ClientPawn, HostPawn(), 0.25f);
	// The host's copy must not change within the call itself: the hit first travels to the client
	// that owns the pawn, and its result comes back later.
	EXPECT_FLOAT_EQ(HealthOf(ClientPawn)->GetHealth(), 1.f) << "the client decides its pawn's hits";
	ASSERT_TRUE(StepUntil([&] { return HealthOf(ClientPawn)->GetHealth() < 1.f; }));
	Step(10);
	EXPECT_FLOAT_EQ(HealthOf(ClientPawn)->GetHealth(), 0.75f) << "one call, one hit";
	EXPECT_FLOAT_EQ(HealthOf(ClientPC()->GetPawn<APlayerCharacter>())->GetHealth(), 0.75f);

	// The client has no peer's pawn to send to: its call for the host's pawn does nothing.
	UCorvainDamageUtil::ApplyOrTransmitSimpleDamage(OnClient<APlayerCharacter>(HostPawn()), ClientPC()->GetPawn(), 0.25f);
	// There is no change to wait for, so a fixed number of steps gives a hit sent by mistake the
	// time to land.
	Step(10);
	EXPECT_FLOAT_EQ(HealthOf(HostPawn())->GetHealth(), 1.f);
}

// Each case calls a server function straight from the client with one thing wrong in it, skipping
// whatever the client's own code would do first. The host must drop the call, keep the health of
// all three characters and keep the connection.
TEST_F(FDamageCoopTest, AHostileClientsServerCallsChangeNothingOnTheHost)
{
	APlayerCharacter* ClientPawn = ClientPC()->GetPawn<APlayerCharacter>();
	UHealthComponent* OwnHealth = HealthOf(ClientPawn);
	UHealthComponent* OwnHealthOnServer = HealthOf(ClientPawnOnServer());
	AServerRelay* Relay = Cast<ACorvainPlayerController>(ClientPC())->ServerRelay;
	ASSERT_NE(Relay, nullptr);
	// Every case starts from the same health on the host, so each refusal is checked alone.
	const auto ResetHealth = [&] {
		OwnHealthOnServer->Heal(1.f, true, true, EHealType::OneTime);
		OwnHealthOnServer->ResetMaxHealth(100.f);
		OwnHealthOnServer->ModifyHealth(-50.f);
		HealthOf(Enemy)->Heal(1.f, true, true, EHealType::OneTime);
		HealthOf(Enemy)->ResetMaxHealth(100.f);
		HealthOf(HostPawn())->Heal(1.f, true, true, EHealType::OneTime);
		HealthOf(HostPawn())->ResetMaxHealth(1.f);
		Step(4);
	};

	// Comparisons such as less-than are false for NaN, so a plain range check does not stop it;
	// that is why it gets cases of its own beside the negative numbers.
	const float NaN = std::nanf("");
	struct FCase
	{
		const TCHAR* Name;
		// The calls capture the test's locals by reference, which holds because they are run
		// before the test function returns.
		TFunction<void()> Call;
	};
	const FCase Cases[] = {
		{TEXT("damage of nothing-a-number on its own pawn"), [&] {
			FCorvainDamageEvent Event = MakeClientHit(NaN);
			OwnHealth->ServerApplyDamage(Event);
		}},
		{TEXT("negative damage on its own pawn"), [&] { OwnHealth->ServerApplyDamage(MakeClientHit(-40.f)); }},
		{TEXT("an infinite impulse on its own pawn"), [&] {
			FCorvainDamageEvent Event = MakeClientHit(10.f);
			// The damage of 10 is valid by itself, so a refusal can only come from the impulse.
			Event.Descriptor.Impulse = INFINITY;
			OwnHealth->ServerApplyDamage(Event);
		}},
		{TEXT("a negative heal"), [&] { OwnHealth->ServerApplyHeal(-10.f, false, false, EHealType::OneTime); }},
		{TEXT("a heal of no number"), [&] { OwnHealth->ServerApplyHeal(NaN, false, false, EHealType::OneTime); }},
		{TEXT("a heal of an unknown kind"), [&] { OwnHealth->ServerApplyHeal(10.f, false, false, static_cast<EHealType>(9)); }},
		{TEXT("a negative drain"), [&] { OwnHealth->ServerApplyDrain(-30.f, nullptr); }},
		{TEXT("damage on the host's pawn through the relay"), [&] { Relay->ServerSendDamage(HealthOf(OnClient<APlayerCharacter>(HostPawn())), MakeClientHit(10.f)); }},
		{TEXT("a hit in the host's name"), [&] {
			FCorvainDamageEvent Event = MakeClientHit(10.f);
			Event.DamageInstigator = nullptr;
			Relay->ServerSendDamage(HealthOf(ClientEnemy), Event);
		}},
		{TEXT("a hit by the host's pawn"), [&] {
			FCorvainDamageEvent Event = MakeClientHit(10.f);
			// The event names the host's pawn as the one who struck, though the call comes from
			// the client.
			Event.DamageInstigatorActor = OnClient<APlayerCharacter>(HostPawn());
			Relay->ServerSendDamage(HealthOf(ClientEnemy), Event);
		}},
		{TEXT("a debug hit"), [&] {
			FCorvainDamageEvent Event = MakeClientHit(10.f);
			// This and the next two cases differ from the honest hit at the end of the test only
			// in the damage type.
			Event.Descriptor.DamageTypeClass = UCorvainDamageTypeDebug::StaticClass();
			Relay->ServerSendDamage(HealthOf(ClientEnemy), Event);
		}},
		{TEXT("a forced death"), [&] {
			FCorvainDamageEvent Event = MakeClientHit(10.f);
			Event.Descriptor.DamageTypeClass = UCorvainDamageTypeForcedDeath::StaticClass();
			Relay->ServerSendDamage(HealthOf(ClientEnemy), Event);
		}},
		{TEXT("a social contribution"), [&] {
			FCorvainDamageEvent Event = MakeClientHit(10.f);
			Event.Descriptor.DamageTypeClass = UCorvainDamageTypeSocialContribution::StaticClass();
			Relay->ServerSendDamage(HealthOf(ClientEnemy), Event);
		}},
		{TEXT("a relayed hit with a negative radius"), [&] {
			FCorvainDamageEvent Event = MakeClientHit(10.f);
			Event.Descriptor.RadialData.DamageRadius = -1.f;
			Relay->ServerSendDamage(HealthOf(ClientEnemy), Event);
		}},
		{TEXT("a relayed hit on no component"), [&] { Relay->ServerSendDamage(nullptr, MakeClientHit(10.f)); }},
		// Each door asks the same test: what one refuses, the other does too.
		{TEXT("a relayed hit of a type not of the game's"), [&] {
			FCorvainDamageEvent Event = MakeClientHit(10.f);
			// The engine's own damage class, used in place of one of the game's. The next case
			// sends the same type by the direct call instead of the relay.
			Event.Descriptor.DamageTypeClass = UDamageType::StaticClass();
			Relay->ServerSendDamage(HealthOf(ClientEnemy), Event);
		}},
		{TEXT("a hit on its own pawn of a type not of the game's"), [&] {
			FCorvainDamageEvent Event = MakeClientHit(10.f);
			Event.Descriptor.DamageTypeClass = UDamageType::StaticClass();
			OwnHealth->ServerApplyDamage(Event);
		}},
		{TEXT("a relayed hit that passes absorbers"), [&] {
			FCorvainDamageEvent Event = MakeClientHit(10.f);
			Event.Descriptor.bIgnoreAbsorbers = true;
			Relay->ServerSendDamage(HealthOf(ClientEnemy), Event);
		}},
		{TEXT("a hit on its own pawn that passes absorbers"), [&] {
			FCorvainDamageEvent Event = MakeClientHit(10.f);
			Event.Descriptor.bIgnoreAbsorbers = true;
			OwnHealth->ServerApplyDamage(Event);
		}},
		{TEXT("a relayed hit striking at no number"), [&] {
			FCorvainDamageEvent Event = MakeClientHit(10.f);
			Event.ImpactPoint.X = NaN;
			Relay->ServerSendDamage(HealthOf(ClientEnemy), Event);
		}},
		{TEXT("a direct hit on the enemy it does not own"), [&] {
			// The client's engine would not send it; make it believe it owns the enemy.
			ClientEnemy->SetOwner(ClientPC());
			HealthOf(ClientEnemy)->ServerApplyDamage(MakeClientHit(10.f));
			// Put back at once, so the cleared owner is what the calls after this one run with.
			ClientEnemy->SetOwner(nullptr);
		}},
	};
	for (const FCase& Case : Cases)
	{
		ResetHealth();
		Case.Call();
		// A refusal changes nothing that could be waited for, so each case gets a fixed number of
		// steps to arrive and take effect.
		Step(6);
		// All three are checked in each case, so damage that lands on another character than the
		// one aimed at is found too.
		EXPECT_FLOAT_EQ(OwnHealthOnServer->GetHealth(), 50.f) << Case.Name;
		EXPECT_FLOAT_EQ(HealthOf(Enemy)->GetHealth(), 100.f) << Case.Name;
		EXPECT_FLOAT_EQ(HealthOf(HostPawn())->GetHealth(), 1.f) << Case.Name;
		// In Unreal a server call that fails its validation function closes the connection, so the
		// refusal has to be made in a way that drops just the call.
		EXPECT_TRUE(IsJoined()) << Case.Name << ": a refused hit keeps the peer";
	}
	ResetHealth();
	// The counter-check: the same relay and target with nothing wrong in the event do hurt the
	// enemy, so the cases above were not passing merely because no call arrived.
	Relay->ServerSendDamage(HealthOf(ClientEnemy), MakeClientHit(10.f));
	ASSERT_TRUE(StepUntil([&] { return HealthOf(Enemy)->GetHealth() < 100.f; })) << "the relay still carries honest hits";
}
