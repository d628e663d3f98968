// A co-op client reports its own bullets' hits; the host takes them only as far as the client's
// gun can have fired.
#include "Damage/DamageCoopTest.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ClientHitLedger.h"
#include "Game/Social/ServerRelay.h"
#include "Game/Weapons/FiringBehaviors/RapidFire.h"
#include "Game/Weapons/FiringBehaviors/SingleShot.h"
#include "Logging/CapturedLog.h"
#include "Private/Net/NetPacketArchive.h"
#include "UObject/Function.h"

// Gives the client and the host a rifle each and sends hits through the client's relay. What the
// host accepted is read from the health its own enemy lost, so the tests see the result of the
// host's checks and not what the client believes.
class FDamageCoopFireRateTest : public FDamageCoopTest
{
protected:
	virtual void SetUp() override
	{
		FDamageCoopTest::SetUp();
		Rifle = SpawnOnServer<ADamageTestRifle>(ClientPawnOnServer());
		HostRifle = SpawnOnServer<ADamageTestRifle>(HostPawn());
		// Hits name the client's copies of the guns, so both rifles must have reached the client
		// before a test sends anything.
		ASSERT_TRUE(StepUntil([&] { return ClientCopy<ADamageTestRifle>(Rifle) != nullptr && ClientCopy<ADamageTestRifle>(HostRifle) != nullptr; }));
		Relay = Cast<ACorvainPlayerController>(ClientPC())->ServerRelay;
		ASSERT_NE(Relay, nullptr);
		// Every hit counts one point: no stagger bonus, no cap.
		FCharacterStunSettings NoStun = HealthOf()->GetStunSettings();
		NoStun.StunDamageMultiplier = 0.f;
		HealthOf()->StunSettings = NoStun;
		Step(2);
	}

	UHealthComponent* HealthOf() const { return Enemy->GetHealthComponent(); }

	// One bullet's hit on the enemy as the client's bullets report it; Gun is the host's gun.
	void SendHit(int32 FiringEventId, AModularGun* Gun = nullptr)
	{
		FCorvainDamageEvent Event = MakeClientHit(1.f);
		// The call starts on the client, so the host's gun is swapped for the client's copy of it.
		// Null stands for the client's own rifle.
		Event.DamageSource = ClientCopy<AModularGun>(Gun != nullptr ? Gun : Rifle);
		Event.FiringEventId = FiringEventId;
		Event.Descriptor.SourceType = EDamageSourceType::Bullet;
		Relay->ServerSendDamage(ClientEnemy->GetHealthComponent(), Event);
	}

	// Points taken since the last MarkHealth, one a hit.
	void MarkHealth() { MarkedHealth = HealthOf()->GetHealth(); }
	// Health lost equals hits counted only while each hit deals exactly one point, which SetUp
	// arranges by removing the stun bonus.
	float HitsTaken() const { return MarkedHealth - HealthOf()->GetHealth(); }

	ADamageTestRifle* Rifle = nullptr;
	ADamageTestRifle* HostRifle = nullptr;
	AServerRelay* Relay = nullptr;
	// Lets a test that starts with the enemy at 100 health count its hits without calling
	// MarkHealth first.
	float MarkedHealth = 100.f;
};

TEST_F(FDamageCoopFireRateTest, HitsOfMoreShotsThanTheGunFiresAreRefusedWithOneWarningASecond)
{
	ASSERT_FLOAT_EQ(Rifle->GetPeakFireRate(), 8.f);
	FCapturedLog Log(TEXT("LogTemp"));
	// 1.5 s of three shots' hits a frame, 270 shots where the rifle fires 12.
	int32 NextId = 1;
	// Taken from the host's clock, so that the shots earned also cover the extra steps spent
	// waiting for delivery.
	const double Start = ServerWorld->GetTimeSeconds();
	for (int32 Frame = 0; Frame < 90; ++Frame)
	{
		for (int32 Shot = 0; Shot < 3; ++Shot)
		{
			SendHit(NextId++);
		}
		Step();
	}
	Step(3);
	// What the rifle can have fired: its rested budget, then 8 shots a second.
	const double Budget = 8.0 * FClientHitLedger::LateShotSeconds + FClientHitLedger::SpareShots;
	const double Earned = 8.0 * (ServerWorld->GetTimeSeconds() - Start);
	EXPECT_LE(HitsTaken(), Budget + Earned);
	// The fire lasts 1.5 s but only 1.3 s of it is demanded, which leaves room for travel time and
	// for a last shot not yet earned.
	EXPECT_GE(HitsTaken(), Budget + 8.0 * 1.3);
	// The first refusal warns at once with nothing held back, and a second later another line
	// follows. 1.5 s of refusals therefore gives two lines, one of them with a count of 0.
	EXPECT_EQ(Log.CountLinesWith("from more shots than its gun can have fired"), 2) << "one warning a second, not one a packet";
	EXPECT_EQ(Log.CountLinesWith("(0 more held back"), 1);
	// Refused hits are dropped, but the client keeps its connection.
	EXPECT_TRUE(IsJoined());
}

TEST_F(FDamageCoopFireRateTest, AShotHitsNoMoreThanItsBulletCanAndOnlyWithTheSendersOwnGun)
{
	ASSERT_EQ(Rifle->GetMostHitsOfOneShot(), 1);
	FCapturedLog Log(TEXT("LogTemp"));
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void()> Send;
		float Taken;
		const char* Warning;
	};
	// Five hits under one firing id are one shot, so one counts and four are refused. The second
	// row uses another id, so its refusal can come only from the gun. The two warnings differ in
	// text, which lets one log serve both rows.
	const FCase Cases[] = {
		{TEXT("five hits of one plain bullet"), [&] {
			 for (int32 Hit = 0; Hit < 5; ++Hit)
			 {
				 SendHit(1000);
			 }
		 },
			1.f, "beyond what one shot of its gun can hit"},
		{TEXT("a hit with the host's rifle"), [&] { SendHit(2000, HostRifle); }, 0.f, "it may not deal"},
	};
	for (const FCase& Case : Cases)
	{
		MarkHealth();
		Case.Send();
		Step(4);
		EXPECT_FLOAT_EQ(HitsTaken(), Case.Taken) << Case.Name;
		EXPECT_EQ(Log.CountLinesWith(Case.Warning), 1) << Case.Name;
	}
}

TEST_F(FDamageCoopFireRateTest, HonestHitsAtTheGunsRateAllCountThoughTheyArriveLateAndBunched)
{
	using EDirection = FInProcessNetLink::EDirection;
	FCapturedLog Log(TEXT("LogTemp"));
	struct FCase
	{
		const TCHAR* Name;
		// The link to the host in the given frame of the 4 s of fire.
		TFunction<void(int32 Frame)> Shape;
	};
	// Kept outside the filter because the filter is assigned anew each frame; a counter inside it
	// would start over and might not reach three. Only packets to the host advance it.
	int32 Packets = 0;
	const FCase Cases[] = {
		{TEXT("nothing reaches the host for a second, then all of it at once"),
			[&](int32 Frame) { Link->SetHeld(EDirection::ToServer, Frame >= 90 && Frame < 150); }},
		{TEXT("every third packet lost and sent again"), [&](int32 Frame) {
			 Link->DropFilter = [&](EDirection Direction, const TArray<uint8>&) { return Direction == EDirection::ToServer && ++Packets % 3 == 0; };
		 }},
		{TEXT("a tenth of a second late"), [&](int32 Frame) { Link->SetDelayFrames(EDirection::ToServer, 6); }},
	};
	int32 NextId = 1;
	for (const FCase& Case : Cases)
	{
		MarkHealth();
		// 8 shots a second for 4 s, each hitting once; now and then a slow bullet's hit comes after
		// the next shot's.
		int32 Sent = 0;
		for (int32 Frame = 0; Frame < 240; ++Frame)
		{
			Case.Shape(Frame);
			// Frame 0 gives 1 shot, frame 8 gives 64 / 60 + 1 = 2, and frame 239 gives 31 + 1 =
			// 32.
			const int32 ShotsByNow = (Frame * 8) / 60 + 1;
			while (Sent < ShotsByNow)
			{
				++Sent;
				// Swaps the first two ids of each three: 2, 1, 3, 5, 4, 6. Shots 31 and 32 swap as
				// a full pair, so the 32 ids stay distinct and without gaps.
				SendHit(NextId + (Sent % 3 == 1 ? Sent + 1 : (Sent % 3 == 2 ? Sent - 1 : Sent)));
			}
			Step();
		}
		// The link is restored before the wait, so that held or delayed packets get through and
		// the next row starts on a clean link.
		Link->SetHeld(EDirection::ToServer, false);
		Link->DropFilter = nullptr;
		Link->SetDelayFrames(EDirection::ToServer, 0);
		// Everything delivered, and the rifle's budget rested full again.
		AdvanceTime(3.f);
		// Moves past each id used in this row. A reused id would look like a second hit of an old
		// shot.
		NextId += Sent + 1;
		EXPECT_EQ(Sent, 32) << Case.Name;
		EXPECT_FLOAT_EQ(HitsTaken(), 32.f) << Case.Name << ": no honest hit lost";
	}
	// Shows that the lossy row really lost packets; otherwise it could pass without testing
	// anything.
	EXPECT_GT(Link->GetDroppedCount(EDirection::ToServer), 0);
	EXPECT_EQ(Log.CountLinesWith("refused a hit"), 0);
}

TEST_F(FDamageCoopFireRateTest, TheBoundsFollowTheGunsRateAndWhatItsBulletsCanHit)
{
	URapidFire* Firing = Cast<URapidFire>(Rifle->FiringBehavior);
	ASSERT_NE(Firing, nullptr);
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void()> Change;
		float PeakRate;
		int32 MostHits;
	};
	FBulletDamage Extra;
	Extra.DamageType = UCorvainDamageType::StaticClass();
	FBulletDamage Burning = Extra;
	Burning.DamageDuration = 3.f;
	// Rates scale the plain 8: 8 * 1.25 = 10 and 8 * 1.5 = 12. Hits add up as one plus pierces
	// plus bounces, so 1 + 2 + 1 = 4, and a second damage entry makes one target count twice. A
	// blast or damage over time yields 0 instead of a count, so 0 needs handling of its own.
	const FCase Cases[] = {
		{TEXT("the plain rifle"), [] {}, 8.f, 1},
		{TEXT("intervals up to a quarter shorter"), [&] { Firing->FireRateRandomnessMultiplier = 0.25f; }, 10.f, 1},
		{TEXT("a fire-rate upgrade"), [&] { Rifle->ActiveUpgrades.FireRateModifier = 1.5f; }, 12.f, 1},
		{TEXT("a release that resets the cooldown"), [&] { Firing->bResetCooldownOnStopFiring = true; }, UGunFiringBehavior::MostPressesPerSecond, 1},
		{TEXT("two pierces"), [&] { Rifle->ActiveUpgrades.Piercing = 2; }, 8.f, 3},
		{TEXT("two pierces and a bounce"), [&] {
			 Rifle->ActiveUpgrades.Piercing = 2;
			 Rifle->ActiveUpgrades.Bounce = 1;
		 },
			8.f, 4},
		{TEXT("a second damage entry"), [&] { Rifle->AdditionalBulletDamage.Add(Extra); }, 8.f, 2},
		{TEXT("a blast"), [&] { Rifle->ActiveUpgrades.DamageRadius = 100.f; }, 8.f, 0},
		{TEXT("damage over time"), [&] { Rifle->AdditionalBulletDamage.Add(Burning); }, 8.f, 0},
	};
	for (const FCase& Case : Cases)
	{
		// The rows share one rifle, so its changed settings are put back before each Change. A row
		// that alters another field needs its reset here as well.
		Firing->FireRateRandomnessMultiplier = 0.f;
		Firing->bResetCooldownOnStopFiring = false;
		Rifle->ActiveUpgrades = FGunUpgrades();
		Rifle->AdditionalBulletDamage.Reset();
		Case.Change();
		EXPECT_FLOAT_EQ(Rifle->GetPeakFireRate(), Case.PeakRate) << Case.Name;
		EXPECT_EQ(Rifle->GetMostHitsOfOneShot(), Case.MostHits) << Case.Name;
	}
}

TEST_F(FDamageCoopFireRateTest, FireCallsForAGunTheClientDoesNotOwnChangeNothingOnTheHost)
{
	// ServerStartFiring on the host's rifle, as a hostile client would forge it.
	const auto MakeCall = [&] {
		return ForgeCall(HostRifle, TEXT("ServerStartFiring"), [](FNetPacketWriter& Writer) {
			int32 Seed = 7;
			Writer << Seed;
		});
	};
	FCapturedLog Log(TEXT("LogNet"));
	for (int32 Frame = 0; Frame < 90; ++Frame)
	{
		for (int32 Call = 0; Call < 5; ++Call)
		{
			// The call goes out as a raw message rather than through the gun on the client, so the
			// refusal has to come from the host.
			SendToServer(ENetMessageKind::Rpc, MakeCall());
		}
		Step();
	}
	Step(3);
	EXPECT_FALSE(HostRifle->bFiringRequested);
	EXPECT_EQ(Log.CountLinesWith("Refused call ServerStartFiring"), 2) << "one warning a second, not one a packet";
	EXPECT_TRUE(IsJoined());
}

TEST_F(FDamageCoopFireRateTest, ATappedBurstGunLosesNoHonestHitWhileMoreShotsThanItsPeakAreRefused)
{
	ADamageTestBurstGun* Burst = SpawnOnServer<ADamageTestBurstGun>(ClientPawnOnServer());
	// The copy can arrive before its firing behaviour does, so the wait asks for both.
	ASSERT_TRUE(StepUntil([&] {
		const ADamageTestBurstGun* Copy = ClientCopy<ADamageTestBurstGun>(Burst);
		return Copy != nullptr && Copy->FiringBehavior != nullptr;
	}));
	// The tapped burst alone lands over a hundred one-point hits, more than an enemy with 100
	// health could take. The limit on maximum health is changed first so that it does not hold
	// down the new value.
	HealthOf()->MaximumMaxHealth = 0.f;
	HealthOf()->ResetMaxHealth(100000.f);
	Step(2);
	FCapturedLog Log(TEXT("LogTemp"));

	// The trigger tapped every other frame for 4 s: each press fires at once, about 30 shots a
	// second, and the client reports each shot's hit as the gun fires it (the gun's behaviour
	// runs alike on either machine; the host's copy counts the shots here).
	MarkHealth();
	Burst->SetActorTickEnabled(true);
	int32 Shots = 0;
	// Starts from the gun's current id, so that only ids from new shots are counted.
	int32 LastShot = Burst->GetFiringEventId();
	for (int32 Frame = 0; Frame < 240; ++Frame)
	{
		// Pressed on even frames and released on odd ones: 120 presses in 240 frames. The 115
		// asked for below allows for a few that do not fire.
		Burst->bFiringRequested = Frame % 2 == 0;
		Step();
		if (Burst->GetFiringEventId() != LastShot)
		{
			LastShot = Burst->GetFiringEventId();
			++Shots;
			SendHit(LastShot, Burst);
		}
	}
	Burst->bFiringRequested = false;
	Step(4);
	EXPECT_GE(Shots, 115) << "a shot a press";
	EXPECT_FLOAT_EQ(HitsTaken(), static_cast<float>(Shots)) << "no honest hit lost";
	EXPECT_EQ(Log.CountLinesWith("refused a hit"), 0);

	// Six shots a frame for 2 s, far beyond a press every other frame at the fastest frame rate.
	AdvanceTime(3.f);
	MarkHealth();
	const double Start = ServerWorld->GetTimeSeconds();
	for (int32 Frame = 0; Frame < 120; ++Frame)
	{
		for (int32 Shot = 0; Shot < 6; ++Shot)
		{
			// The offset keeps these ids clear of those the gun really used, so each hit passes
			// for a new shot and only the rate can refuse it. That makes 720 hits in 120 frames.
			SendHit(++LastShot + 1000000, Burst);
		}
		Step();
	}
	Step(3);
	const double Peak = UGunFiringBehavior::MostPressesPerSecond;
	const double Budget = Peak * FClientHitLedger::LateShotSeconds + FClientHitLedger::SpareShots;
	EXPECT_LE(HitsTaken(), Budget + Peak * (ServerWorld->GetTimeSeconds() - Start));
	// Asks for 1.5 s of the 2 s, again leaving room for delivery.
	EXPECT_GE(HitsTaken(), Budget + Peak * 1.5);
	// A range rather than an exact count, because the first warning waits until the rested budget
	// has run out.
	EXPECT_GE(Log.CountLinesWith("from more shots than its gun can have fired"), 1);
	EXPECT_LE(Log.CountLinesWith("from more shots than its gun can have fired"), 2) << "one warning a second, not one a packet";
	EXPECT_TRUE(IsJoined());
}

TEST_F(FDamageCoopFireRateTest, PressDrivenGunsArePeakedByTheirPressesAndHeldRates)
{
	ADamageTestBurstGun* Burst = SpawnOnServer<ADamageTestBurstGun>(HostPawn());
	UBurstFire* Firing = Cast<UBurstFire>(Burst->FiringBehavior);
	ASSERT_NE(Firing, nullptr);
	// Not assigned to the gun; it only has the burst gun as its outer, and its peak is asked of it
	// directly at the end.
	USingleShot* Single = NewObject<USingleShot>(Burst);
	const float Presses = UGunFiringBehavior::MostPressesPerSecond;
	const float Frames = UGunFiringBehavior::MostFramesPerSecond;
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void()> Change;
		float PeakRate;
	};
	// The peak is the fastest of the ways to fire, capped at the frame rate. At 5 a second the
	// presses win, 200 beats them, and 1000 is cut to Frames. Held bursts count one over their
	// delay, 1 / (1 / 150) = 150, and a delay of zero gives the frame cap.
	const FCase Cases[] = {
		{TEXT("a burst gun: a shot a press"), [] {}, Presses},
		{TEXT("bursts faster than the presses"), [&] { Firing->FireRate = 200.f; }, 200.f},
		{TEXT("bursts faster than the frames"), [&] { Firing->FireRate = 1000.f; }, Frames},
		{TEXT("held bursts without a release, 1/150 s apart"), [&] {
			 Firing->bRequireTriggerReleaseBetweenBursts = false;
			 Firing->DelayBetweenBursts = 1.f / 150.f;
		 },
			150.f},
		{TEXT("held bursts without a pause"), [&] {
			 Firing->bRequireTriggerReleaseBetweenBursts = false;
			 Firing->DelayBetweenBursts = 0.f;
		 },
			Frames},
	};
	for (const FCase& Case : Cases)
	{
		// Back to slow bursts that need a release, so each row's peak comes from its own change
		// alone.
		Firing->FireRate = 5.f;
		Firing->DelayBetweenBursts = 0.4f;
		Firing->bRequireTriggerReleaseBetweenBursts = true;
		Case.Change();
		EXPECT_FLOAT_EQ(Burst->GetPeakFireRate(), Case.PeakRate) << Case.Name;
	}
	EXPECT_FLOAT_EQ(Single->GetPeakFireRate(), Presses) << "a single-shot gun fires a shot a press";
}
