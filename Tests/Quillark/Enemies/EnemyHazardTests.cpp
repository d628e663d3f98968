// The hazard behaviour components: the pulser's cycle, the eye-of-truth enabler and the hazard's
// own gun, alone and across a net pair.
#include "EnemyHazardTestTypes.h"
#include "EnemyWorldTest.h"

#include "Game/Components/HazardPulseActivationBehaviour.h"
#include "Net/NetPairTest.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
	// Fixture for the single-world hazard tests. AddPulser builds a hazard with one pulser on it,
	// HazardOf gets back from a pulser to that hazard, and Now gives the world clock that cycles
	// are measured by.
	class FEnemyHazardTest : public FEnemyWorldTest
	{
	protected:
		// A hazard with a pulser configured by Configure before it begins play.
		UHazardPulseActivationBehaviour* AddPulser(TFunctionRef<void(UHazardPulseActivationBehaviour&)> Configure, AHazardBase** OutHazard = nullptr)
		{
			AHazardBase* Hazard = World->SpawnActor<AHazardBase>();
			// The hazard is the pulser's outer, which makes it the component's owner; HazardOf
			// relies on this.
			UHazardPulseActivationBehaviour* Pulser = NewObject<UHazardPulseActivationBehaviour>(Hazard);
			Configure(*Pulser);
			// Registering on an actor already in play begins the component's play, so Configure
			// has to run first for its settings to count from the start.
			Pulser->RegisterComponent();
			if (OutHazard != nullptr)
			{
				*OutHazard = Hazard;
			}
			return Pulser;
		}

		static AHazardBase* HazardOf(const UActorComponent* Component) { return Cast<AHazardBase>(Component->GetOwner()); }
		double Now() const { return World->GetTimeSeconds(); }
	};

	// Whether the hazard is as expected on every frame of Seconds, skipping frames within one
	// frame of a switch (where the frame's own time decides).
	void ExpectCycle(FEnemyHazardTest& Test, TFunctionRef<void()> Step, TFunctionRef<double()> Now, const AHazardBase& Hazard, double Start, float Seconds,
		TFunctionRef<bool(double)> ShouldBeActive, const char* Name)
	{
		// Mismatches are counted and checked once at the end, so a wrong cycle gives one failure
		// instead of one for each frame.
		int32 Mismatches = 0;
		for (int32 Frame = 0; Frame < static_cast<int32>(Seconds * 60.f); ++Frame)
		{
			Step();
			const double Elapsed = Now() - Start;
			// With 1 s of every 4, the frame at 1.0 s is skipped, since 0.983 s should be on and
			// 1.017 s off; at 0.5 s both neighbours are on, so the hazard is compared.
			if (ShouldBeActive(Elapsed - 1.0 / 60.0) == ShouldBeActive(Elapsed + 1.0 / 60.0) && Hazard.IsHazardActive() != ShouldBeActive(Elapsed))
			{
				++Mismatches;
			}
		}
		EXPECT_EQ(Mismatches, 0) << Name;
	}
}

TEST_F(FEnemyHazardTest, APulserSwitchesItsHazardOnForTheActivePartOfEachCycle)
{
	struct FCase
	{
		const char* Name;
		float Interval;
		float ActiveLength;
		float InitialDelay;
		// An owning TFunction, because the lambda must outlive the initialiser of Cases; a
		// TFunctionRef would be left pointing at a destroyed temporary.
		TFunction<bool(double)> ShouldBeActive;
	};
	// In the delayed case the hazard is on from 3 to 4 s, 7 to 8 s and 11 to 12 s. The test for T
	// >= 3 is needed because fmod keeps the sign of a negative T - 3, which would count as below
	// 1.
	const FCase Cases[] = {
		{"1 s of every 4", 4.f, 1.f, 0.f, [](double T) { return std::fmod(T, 4.0) < 1.0; }},
		{"after an initial delay of 3 s, from phase 0", 4.f, 1.f, 3.f, [](double T) { return T >= 3.0 && std::fmod(T - 3.0, 4.0) < 1.0; }},
		{"an active length of the whole interval", 2.f, 2.f, 1.f, [](double T) { return T >= 1.0; }},
		{"an interval of 0 keeps it on", 0.f, 1.f, 0.f, [](double) { return true; }},
		{"a negative interval too", -1.f, 1.f, 0.f, [](double) { return true; }},
	};
	for (const FCase& Case : Cases)
	{
		// World time runs on from case to case, so each case measures from its own start, read
		// before the pulser exists and with no step between.
		const double Start = Now();
		AHazardBase* Hazard = nullptr;
		AddPulser(
			[&](UHazardPulseActivationBehaviour& Pulser) {
				Pulser.PulseInterval = Case.Interval;
				Pulser.PulseActiveLength = Case.ActiveLength;
				Pulser.InitialDelay = Case.InitialDelay;
			},
			&Hazard);
		// Now is protected in the fixture, so the free function gets it through a lambda made
		// inside the test.
		ExpectCycle(*this, [this] { Step(); }, [this] { return Now(); }, *Hazard, Start, 12.f, Case.ShouldBeActive, Case.Name);
		Hazard->Destroy();
	}
}

TEST_F(FEnemyHazardTest, AReEnabledSoloPulserStartsAFreshCycleWhileGlobalOnesKeepTheSharedOne)
{
	const auto Configure = [](EPulseSyncMode Mode) {
		// Mode is captured by value because the returned lambda outlives the outer call's
		// parameter.
		return [Mode](UHazardPulseActivationBehaviour& Pulser) {
			Pulser.PulseSyncMode = Mode;
			Pulser.PulseInterval = 4.f;
			Pulser.PulseActiveLength = 1.f;
		};
	};
	UHazardPulseActivationBehaviour* GlobalA = AddPulser(Configure(EPulseSyncMode::GloballySynced));
	UHazardPulseActivationBehaviour* SoloA = AddPulser(Configure(EPulseSyncMode::SoloSync));
	Step(90);
	UHazardPulseActivationBehaviour* GlobalB = AddPulser(Configure(EPulseSyncMode::GloballySynced));
	UHazardPulseActivationBehaviour* SoloB = AddPulser(Configure(EPulseSyncMode::SoloSync));
	int32 GlobalApart = 0;
	int32 SoloApart = 0;
	for (int32 Frame = 0; Frame < 480; ++Frame)
	{
		Step();
		GlobalApart += HazardOf(GlobalA)->IsHazardActive() != HazardOf(GlobalB)->IsHazardActive() ? 1 : 0;
		// The solo pulsers run 1.5 s apart with 1 s active, so their active parts never overlap:
		// they differ for about 2 s of each 4 s cycle, some 240 of the 480 frames. The bound of 60
		// leaves ample room.
		SoloApart += HazardOf(SoloA)->IsHazardActive() != HazardOf(SoloB)->IsHazardActive() ? 1 : 0;
	}
	EXPECT_EQ(GlobalApart, 0) << "placed 1.5 s apart, they switch together";
	EXPECT_GT(SoloApart, 60) << "each counts from its own start";

	// Disabled, it stops; enabled again, a solo pulser's cycle starts over.
	AHazardBase* Hazard = HazardOf(SoloB);
	Hazard->DisableHazardEntirely(true);
	EXPECT_FALSE(Hazard->IsHazardActive());
	EXPECT_FALSE(SoloB->IsComponentTickEnabled());
	// SoloB is about 8 s old when disabled, at a cycle boundary. 100 frames add about 1.67 s, so a
	// cycle that had kept counting would be in its off part on enabling, where a fresh one is on.
	Step(100);
	const double Start = Now();
	Hazard->DisableHazardEntirely(false);
	ExpectCycle(*this, [this] { Step(); }, [this] { return Now(); }, *Hazard, Start, 8.f, [](double T) { return std::fmod(T, 4.0) < 1.0; }, "the fresh cycle");

	// The behaviour switched off leaves its hazard as it is.
	SoloB->DisableBehavior(true);
	const bool bWas = Hazard->IsHazardActive();
	// 2.5 s is longer than the active part, so a pulser still running would have switched off a
	// hazard that was on.
	Step(150);
	EXPECT_EQ(Hazard->IsHazardActive(), bWas);
	EXPECT_FALSE(SoloB->IsActive());
}

TEST_F(FEnemyHazardTest, ThePulseDelayShiftsTheCycleEitherWayAndNeverMakesANegativePhase)
{
	const auto Pulser = [this](EPulsePhaseDirection Direction, float Delay) {
		return AddPulser([&](UHazardPulseActivationBehaviour& New) {
			New.PulseSyncMode = EPulseSyncMode::GloballySynced;
			New.PulseInterval = 10.f;
			New.PulsePhaseDirection = Direction;
			New.PulseInitialDelay = Delay;
		});
	};
	UHazardPulseActivationBehaviour* Forward = Pulser(EPulsePhaseDirection::Forward, 1.f);
	UHazardPulseActivationBehaviour* Backward = Pulser(EPulsePhaseDirection::Backward, 1.f);
	UHazardPulseActivationBehaviour* Long = Pulser(EPulsePhaseDirection::Forward, 250.f);
	for (int32 Frame = 0; Frame < 120; ++Frame)
	{
		Step();
		// Phases are fractions of a cycle, so the difference wraps: 0.1 - 0.9 + 1 is 0.2, and 0.5
		// - 0.3 + 1 is 1.2, which fmod brings back to 0.2.
		const float Ahead = std::fmod(Backward->GetCurrentPhasePosition() - Forward->GetCurrentPhasePosition() + 1.f, 1.f);
		EXPECT_NEAR(Ahead, 0.2f, 1e-3f) << "backward by 1 s is 2 s of 10 ahead of forward by 1 s";
		EXPECT_GE(Long->GetCurrentPhasePosition(), 0.f) << "a shift past 100 s";
		EXPECT_LT(Long->GetCurrentPhasePosition(), 1.f);
	}
}

TEST_F(FEnemyHazardTest, AnEyeOfTruthHazardWaitsDisabledForItsFirstDamage)
{
	AEnemyTestArmedHazard* Hazard = World->SpawnActor<AEnemyTestArmedHazard>();
	EXPECT_TRUE(Hazard->IsHazardDisabled());
	EXPECT_FALSE(Hazard->IsHazardActive()) << "disabled means off";
	Hazard->SetHazardActive(true);
	EXPECT_FALSE(Hazard->IsHazardActive()) << "a disabled hazard refuses";
	// The activation refused above is not remembered: once enabled, the hazard stays off until it
	// is asked again.
	Hazard->Eye->OnEyeOfTruthDamaged();
	EXPECT_FALSE(Hazard->IsHazardDisabled());
	EXPECT_FALSE(Hazard->IsHazardActive()) << "enabling does not switch it on";

	Hazard->Eye->Deactivate();
	Hazard->DisableHazardEntirely(true);
	Hazard->Eye->OnEyeOfTruthDamaged();
	EXPECT_TRUE(Hazard->IsHazardDisabled()) << "an inactive enabler changes nothing";
}

TEST_F(FEnemyHazardTest, AHazardHoldsOneGunFromBeginPlayToEndPlayAndFiresItOnTheServer)
{
	AEnemyTestArmedHazard* Hazard = World->SpawnActor<AEnemyTestArmedHazard>();
	AEnemyTestRecordingGun* Gun = Cast<AEnemyTestRecordingGun>(Hazard->Gun->GetWeapon());
	ASSERT_NE(Gun, nullptr) << "spawned at begin play";
	EXPECT_EQ(Gun->GetOwner(), Hazard);
	// Asking again while the gun lives must keep the same one; only after the gun is destroyed
	// does the same call make another.
	Hazard->Gun->InstantiateWeapon();
	EXPECT_EQ(Hazard->Gun->GetWeapon(), Gun) << "one gun";
	Hazard->Gun->StartFiring();
	Hazard->Gun->StopFiring();
	EXPECT_EQ(Gun->Starts, 1);
	EXPECT_EQ(Gun->Stops, 1);
	Hazard->Gun->SetWeaponLocation(FVector(10.f, 20.f, 30.f));
	EXPECT_TRUE(Gun->GetActorLocation().Equals(FVector(10.f, 20.f, 30.f)));

	Gun->Destroy();
	Hazard->Gun->InstantiateWeapon();
	ASSERT_NE(Hazard->Gun->GetWeapon(), nullptr);
	EXPECT_NE(Hazard->Gun->GetWeapon(), Gun) << "a new gun for the one destroyed";

	// Back to the pool and out again: a new gun each time.
	AGunBase* Second = Hazard->Gun->GetWeapon();
	// Second is fetched beforehand because the component lets go of its gun here, and the test
	// still has to see that the gun itself was destroyed.
	Hazard->PoolEndPlay();
	EXPECT_EQ(Hazard->Gun->GetWeapon(), nullptr);
	EXPECT_FALSE(IsValid(Second));
	EXPECT_TRUE(Hazard->IsHazardDisabled());
	Hazard->PoolBeginPlay();
	EXPECT_NE(Hazard->Gun->GetWeapon(), nullptr);
	EXPECT_FALSE(Hazard->IsHazardDisabled());

	AGunBase* Third = Hazard->Gun->GetWeapon();
	Hazard->Destroy();
	EXPECT_FALSE(IsValid(Third)) << "the gun goes with its hazard";
}

namespace
{
	// Runs a server world and a client world on the same map, with the enemy tests' game mode.
	class FEnemyHazardCoopTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			InOptions.MapName = TEXT("Enemies");
			InOptions.GameModeClass = AEnemyTestGameMode::StaticClass();
		}
	};
}

TEST_F(FEnemyHazardCoopTest, TheHazardsGunAndStateReachTheClientWhichChangesNothing)
{
	AEnemyTestArmedHazard* Hazard = ServerWorld->SpawnActor<AEnemyTestArmedHazard>();
	AEnemyTestArmedHazard* Copy = ReplicateToClient<AEnemyTestArmedHazard>(Hazard);
	ASSERT_NE(Copy, nullptr);
	UEnemyTestHazardListener* Listener = NewObject<UEnemyTestHazardListener>();
	// Bound only once the copy has arrived, so the list holds just the changes heard from here on;
	// the later check expects exactly one.
	Copy->OnHazardDisabledStateChanged.AddDynamic(Listener, &UEnemyTestHazardListener::OnDisabled);
	// The gun is an actor of its own and may arrive after the hazard, so the test waits for it.
	ASSERT_TRUE(StepUntil([&] { return Copy->Gun->GetWeapon() != nullptr; })) << "the gun arrived";
	// The two worlds hold different objects, so the host's gun is first mapped to its client copy.
	EXPECT_EQ(Copy->Gun->GetWeapon(), ClientCopy<AGunBase>(Hazard->Gun->GetWeapon()));
	EXPECT_TRUE(Copy->IsHazardDisabled());

	// Enabling has to come first, since a disabled hazard refuses to be switched on.
	Hazard->Eye->OnEyeOfTruthDamaged();
	Hazard->SetHazardActive(true);
	ASSERT_TRUE(StepUntil([&] { return Copy->IsHazardActive(); }));
	EXPECT_FALSE(Copy->IsHazardDisabled());
	EXPECT_EQ(Listener->Disabled, TArray<bool>({false})) << "the client hears the enabling";

	// The client's own calls change nothing.
	Copy->SetHazardActive(false);
	Copy->DisableHazardEntirely(true);
	Copy->Gun->InstantiateWeapon();
	EXPECT_TRUE(Copy->IsHazardActive());
	EXPECT_FALSE(Copy->IsHazardDisabled());
	// The checks above catch a change made locally at once; these frames give anything sent to the
	// host time to arrive and show there.
	Step(10);
	EXPECT_TRUE(Hazard->IsHazardActive());
	// Still the replicated gun, not a second one made by the client's own call.
	EXPECT_EQ(Copy->Gun->GetWeapon(), ClientCopy<AGunBase>(Hazard->Gun->GetWeapon()));
}
