/*
 * Drives the particle sound by hand and checks which emitters play, where they are and which
 * values they carry. Sound builds an effect with its sound, Raise sends particle events through
 * the effect built last, and Tick moves the sound's two buffers on until the events are used. The
 * one-shot tests look at the emitters right after raising, because a one-shot is played when its
 * event arrives. The evidence is the emitters' own call records and the audio device's list of
 * fades.
 */
#include "AkAudioDevice.h"
#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "AkZRNAudioEventGroupingManager.h"
#include "AudioManagerTest.h"
#include "AudioTestTypes.h"
#include "GameFramework/Actor.h"
#include "KZWParticleComponent.h"

#include <limits>

// A particle effect with its sound beside the player, the listener on the player. The test ticks
// the sound itself; each tick ends with an update that uses the events of the interval before
// the previous one (the double buffer).
class FParticleAudioTest : public FAudioManagerTest
{
protected:
	virtual void SetUp() override
	{
		// The override goes in before a sound is made, so that swaps are written down from the
		// first update.
		UParticleAudioTestComponent::ImplementEvents();
		Start();
		Listener = NewObject<UAkComponent>(Character);
		Listener->RegisterComponent();
		Listener->SetWorldLocation(Character->GetActorLocation());
		FAkAudioDevice::Get()->SetSpatialAudioListener(Listener);
	}

	virtual void TearDown() override
	{
		// The listener belongs to the character, so it is taken off the device before the world
		// goes down.
		FAkAudioDevice::Get()->SetSpatialAudioListener(nullptr);
		FAudioManagerTest::TearDown();
	}

	// Puts a new effect and its sound at the player's location. Particles is overwritten by each
	// call, so Raise reaches the newest effect and an earlier sound gets no further events from
	// it.
	UParticleAudioTestComponent* Sound(TFunctionRef<void(UParticleAudioTestComponent&)> Configure)
	{
		AActor* Owner = World->SpawnActor<AActor>();
		Particles = NewObject<UKZWParticleComponent>(Owner, TEXT("Sparks"));
		Owner->SetRootComponent(Particles);
		Particles->RegisterComponent();
		Owner->SetActorLocation(Character->GetActorLocation());
		UParticleAudioTestComponent* Made = NewObject<UParticleAudioTestComponent>(Owner);
		Made->AkEvent = Event(TEXT("Play_Sparks"));
		// With both at zero the emitters sit on the particles' own positions, which the exact
		// offset checks rely on.
		Made->PlayerCameraMix = 0.f;
		Made->EmitterLerpAlpha = 0.f;
		Made->ParticleRTPCs = {TEXT("Spark_Size"), TEXT("Spark_Heat")};
		// The settings are made before registration, so that the component registers with its
		// final values.
		Configure(*Made);
		Made->RegisterComponent();
		// The start of the effect is announced last, when the sound is registered and can take
		// notice of it.
		Particles->RaiseEffectInitialized();
		return Made;
	}

	// A particle's event, Offset from the player, with its two values.
	void Raise(int32 ParticleId, const FVector& Offset, float Size = 1.f, float Heat = 0.f, FName Name = TEXT("Spark"))
	{
		FKZWParticleEventArgs Args;
		Args.EventName = Name;
		Args.ParticleId = ParticleId;
		Args.Position = Character->GetActorLocation() + Offset;
		// Payload slots pair with ParticleRTPCs by position: slot 0 goes to Spark_Size and slot 1
		// to Spark_Heat.
		Args.Payload[0] = Size;
		Args.Payload[1] = Heat;
		Particles->RaiseParticleEvent(Args);
	}

	static void Tick(UParticleAudioComponent* Made, int32 Count = 1)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Made->TickComponent(0.1f, LEVELTICK_All, nullptr);
		}
	}

	// Raised between the first and second tick, events reach the third update.
	static void Consume(UParticleAudioComponent* Made) { Tick(Made, 2); }
	// The same particles report in two intervals in a row, as a running effect's do: after it the
	// emitters follow them.
	static void Steady(UParticleAudioComponent* Made, TFunctionRef<void()> RaiseAll)
	{
		RaiseAll();
		Tick(Made);
		RaiseAll();
		Tick(Made);
	}

	FVector Offset(const UAkComponent* Emitter) const { return Emitter->GetComponentLocation() - Character->GetActorLocation(); }
	UAkComponent* EmitterOf(const UParticleAudioComponent* Made, int32 Index) const { return Made->GetEmitters()[Index].Emitter; }

	UKZWParticleComponent* Particles = nullptr;
	UAkComponent* Listener = nullptr;
};

TEST_F(FParticleAudioTest, ItWorksWhileTheEffectRunsAndTheListenerIsNear)
{
	UParticleAudioTestComponent* Made = Sound([](UParticleAudioTestComponent&) {});
	// Eight is the default number of emitters, and tests that loop over eight depend on it.
	ASSERT_EQ(Made->GetEmitters().Num(), 8);
	EXPECT_TRUE(Made->IsEffectActive());
	Tick(Made);
	EXPECT_TRUE(Made->IsWorking());
	Raise(1, FVector(100.f, 0.f, 0.f));
	Consume(Made);
	EXPECT_NE(Made->GetEmitters()[0].PlayingID, 0);

	// A distance of 2000 is exactly the limit, so the sound needs the listener closer than that.
	// Going out of range stops the playing emitter in the same tick.
	Listener->SetWorldLocation(Character->GetActorLocation() + FVector(2000.f, 0.f, 0.f));
	Tick(Made);
	EXPECT_FALSE(Made->IsWorking()) << "the listener on the threshold is too far";
	EXPECT_EQ(Made->GetEmitters()[0].PlayingID, 0);
	EXPECT_FALSE(EmitterOf(Made, 0)->HasActiveEvents());
	Listener->SetWorldLocation(Character->GetActorLocation());
	Tick(Made);
	EXPECT_TRUE(Made->IsWorking());
	Particles->RaiseEffectFinished();
	Tick(Made);
	EXPECT_FALSE(Made->IsWorking()) << "the effect finished";
}

TEST_F(FParticleAudioTest, IntakeTakesFiveEventsATickTheLastOfAParticleAndItsOwnName)
{
	UParticleAudioTestComponent* Made = Sound([](UParticleAudioTestComponent& Made) { Made.KZWParticleEventName = TEXT("Spark"); });
	Tick(Made);
	for (int32 Id = 1; Id <= 6; ++Id)
	{
		Raise(Id, FVector(100.f * Id, 0.f, 0.f));
	}
	EXPECT_EQ(Made->GetNumBufferedEvents(true), 5) << "six events in one tick: the first five";
	// The tick begins a new buffer with a new count, so the five events above do not use up room
	// for those below.
	Tick(Made);
	Raise(7, FVector(100.f, 0.f, 0.f), 1.f);
	Raise(7, FVector(300.f, 0.f, 0.f), 2.f);
	Raise(8, FVector(50.f, 0.f, 0.f), 1.f, 0.f, TEXT("Smoke"));
	EXPECT_EQ(Made->GetNumBufferedEvents(true), 1) << "one entry per particle, the other name ignored";
	// Particle 7 was raised between the second and third tick, so the fourth tick uses it, after
	// the third has used the earlier five. Its later event replaced the first, which gives an
	// offset of 300 and a size of 2.
	Tick(Made, 2);
	EXPECT_EQ(Offset(EmitterOf(Made, 0)), FVector(300.f, 0.f, 0.f)) << "the particle's second event";
	EXPECT_EQ(*EmitterOf(Made, 0)->FindRTPCValue(TEXT("Spark_Size")), 2.f);
}

TEST_F(FParticleAudioTest, ABufferTakesAtMostItsShareOfParticleIds)
{
	// The limit per tick is lifted to 5000, so that the buffer's own limit is the one reached. The
	// last ten new ids find no room, while id 0 already has an entry and takes its second event
	// without adding to the count.
	UParticleAudioTestComponent* Made = Sound([](UParticleAudioTestComponent& Made) { Made.MaxEventResponse = 5000; });
	Tick(Made);
	for (int32 Id = 0; Id < UParticleAudioComponent::MaxBufferedParticles + 10; ++Id)
	{
		Raise(Id, FVector(float(Id), 0.f, 0.f));
	}
	Raise(0, FVector(-5.f, 0.f, 0.f));
	EXPECT_EQ(Made->GetNumBufferedEvents(true), UParticleAudioComponent::MaxBufferedParticles) << "a known id still updates";
}

TEST_F(FParticleAudioTest, EmittersWithoutAParticleAreStoppedByTheStopEventOrAFade)
{
	for (const bool bStopEvent : {true, false})
	{
		SCOPED_TRACE(bStopEvent ? TEXT("stop event") : TEXT("fade"));
		UAkAudioEvent* Stop = Event(TEXT("Stop_Sparks"));
		UParticleAudioTestComponent* Made = Sound([&](UParticleAudioTestComponent& Made) {
			// Eight events are raised between ticks, more than the default limit of five would let
			// in.
			Made.MaxEventResponse = 20;
			Made.AkEventStop = bStopEvent ? Stop : nullptr;
		});
		Tick(Made);
		Steady(Made, [this]() {
			for (int32 Id = 0; Id < 8; ++Id)
			{
				Raise(Id, FVector(100.f + Id, 0.f, 0.f));
			}
		});
		// The device's list carries on from one round to the next, so the check uses the
		// difference and not the total.
		const int32 FadesBefore = FAkAudioDevice::Get()->GetPlayingIdActions().Num();
		Steady(Made, [this]() {
			for (int32 Id = 0; Id < 3; ++Id)
			{
				Raise(Id, FVector(100.f + Id, 0.f, 0.f));
			}
		});
		// Particles 0 to 2 keep emitters 0 to 2. Emitters 3 to 7 lost theirs, so each is stopped
		// once: five stop events in the first round, or five fades of 500 ms in the second.
		for (int32 Index = 0; Index < 8; ++Index)
		{
			EXPECT_EQ(Made->GetEmitters()[Index].PlayingID != 0, Index < 3) << Index;
			EXPECT_EQ(ComponentCalls(EmitterOf(Made, Index), EAkComponentCallKind::PostEvent, TEXT("Stop_Sparks")), bStopEvent && Index >= 3 ? 1 : 0) << Index;
		}
		const TRecordedCalls<FAkAudioDevice::FPlayingIdAction>& Fades = FAkAudioDevice::Get()->GetPlayingIdActions();
		ASSERT_EQ(Fades.Num() - FadesBefore, bStopEvent ? 0 : 5);
		if (!bStopEvent)
		{
			EXPECT_EQ(Fades.Last().TransitionDurationMs, 500);
			EXPECT_EQ(Fades.Last().Action, EAkActionOnEventType::Stop);
		}
	}
}

TEST_F(FParticleAudioTest, ParticlesRankByDistanceOrByTheNamedValueInAnyCase)
{
	struct FCase
	{
		const TCHAR* SortBy;
		bool bLowestFirst;
		int32 FirstId;
	};
	// Particle 1 is nearest, 2 the coolest, 3 the hottest.
	const FCase Cases[] = {
		{TEXT(""), true, 1},
		{TEXT("Unknown_Value"), true, 1},
		{TEXT("SPARK_HEAT"), true, 2},
		{TEXT("spark_heat"), false, 3},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.SortBy);
		UParticleAudioTestComponent* Made = Sound([&](UParticleAudioTestComponent& Made) {
			Made.SortParticlesBy = Case.SortBy;
			Made.SortLowestValueFirst = Case.bLowestFirst;
			// Without holding, emitter 0 takes the particle ranked first, so its place shows who
			// won.
			Made.EmittersHoldParticles = false;
		});
		Tick(Made);
		// By distance particle 1 leads, which is also the result for a name that matches no value.
		// By heat, the values 50, 10 and 90 put particle 2 first from the lowest and particle 3
		// first from the highest.
		Raise(1, FVector(100.f, 0.f, 0.f), 1.f, 50.f);
		Raise(2, FVector(200.f, 0.f, 0.f), 1.f, 10.f);
		Raise(3, FVector(300.f, 0.f, 0.f), 1.f, 90.f);
		Consume(Made);
		// Each particle lies at 100 times its id, so the offset tells which one the emitter
		// follows.
		EXPECT_EQ(Offset(EmitterOf(Made, 0)), FVector(100.f * Case.FirstId, 0.f, 0.f));
	}
}

TEST_F(FParticleAudioTest, HeldParticlesKeepTheirEmittersAndNewOnesRaiseTheSwap)
{
	UParticleAudioTestComponent* Made = Sound([](UParticleAudioTestComponent& Made) { Made.NumAudioEmitters = 3; });
	Tick(Made);
	Steady(Made, [this]() {
		Raise(1, FVector(100.f, 0.f, 0.f));
		Raise(2, FVector(200.f, 0.f, 0.f));
		Raise(3, FVector(300.f, 0.f, 0.f));
	});
	EXPECT_EQ(Made->GetHeldParticleIds(), (TArray<int32>{1, 2, 3}));
	EXPECT_EQ(Made->Swapped.Num(), 3) << "every emitter took a new particle";

	// Ranked 1, 3, 4 now: 1 and 3 stay on their emitters, 4 takes particle 2's.
	Made->Swapped.Reset();
	// The distances are now 100, 150, 200 and 900. With three emitters particle 2 comes fourth and
	// loses its place, which leaves emitter 1 free for particle 4.
	Steady(Made, [this]() {
		Raise(1, FVector(100.f, 0.f, 0.f));
		Raise(3, FVector(150.f, 0.f, 0.f));
		Raise(4, FVector(200.f, 0.f, 0.f));
		Raise(2, FVector(900.f, 0.f, 0.f));
	});
	// The ids are listed by emitter and not by rank: particle 3 is second nearest but stays on
	// emitter 2.
	EXPECT_EQ(Made->GetHeldParticleIds(), (TArray<int32>{1, 4, 3}));
	EXPECT_EQ(Made->Swapped, (TArray<UAkComponent*>{EmitterOf(Made, 1)}));
	EXPECT_EQ(Offset(EmitterOf(Made, 2)), FVector(150.f, 0.f, 0.f));
	EXPECT_EQ(Offset(EmitterOf(Made, 1)), FVector(200.f, 0.f, 0.f));

	UParticleAudioTestComponent* Unheld = Sound([](UParticleAudioTestComponent& Made) {
		Made.NumAudioEmitters = 3;
		Made.EmittersHoldParticles = false;
	});
	Tick(Unheld);
	Steady(Unheld, [this]() {
		Raise(1, FVector(100.f, 0.f, 0.f));
		Raise(3, FVector(150.f, 0.f, 0.f));
	});
	EXPECT_EQ(Unheld->GetHeldParticleIds(), (TArray<int32>{1, 3})) << "by rank";
	// Without holding no swap is raised, even when an emitter gets its first particle.
	EXPECT_EQ(Unheld->Swapped.Num(), 0);
}

TEST_F(FParticleAudioTest, ValuesThatAreNotFiniteAreNotSent)
{
	UParticleAudioTestComponent* Made = Sound([](UParticleAudioTestComponent&) {});
	Tick(Made);
	Raise(1, FVector(100.f, 0.f, 0.f), std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity());
	Consume(Made);
	// The particle still gets its emitter and plays. The bad values alone are held back, so both
	// lookups find nothing set.
	EXPECT_NE(Made->GetEmitters()[0].PlayingID, 0);
	EXPECT_EQ(EmitterOf(Made, 0)->FindRTPCValue(TEXT("Spark_Size")), nullptr);
	EXPECT_EQ(EmitterOf(Made, 0)->FindRTPCValue(TEXT("Spark_Heat")), nullptr);
}

TEST_F(FParticleAudioTest, OneShotsGoRoundRobinFromOneToSilentEmittersOrThroughThePool)
{
	UParticleAudioTestComponent* Robin = Sound([](UParticleAudioTestComponent& Made) {
		Made.OneShotMode = true;
		Made.MaxEventResponse = 20;
	});
	Tick(Robin);
	// Nine events for eight emitters make the round come back to its start. No tick follows, since
	// one-shots do not wait for the buffers.
	for (int32 Id = 0; Id < 9; ++Id)
	{
		Raise(Id, FVector(10.f * Id, 0.f, 0.f));
	}
	// The emitters in the order the events used them, by their posts' playing ids.
	TArray<TPair<uint32, int32>> Posts;
	for (int32 Index = 0; Index < 8; ++Index)
	{
		const UAkComponent* Emitter = EmitterOf(Robin, Index);
		for (int32 Call = 0; Call < Emitter->GetCalls().Num(); ++Call)
		{
			if (Emitter->GetCalls()[Call].Kind == EAkComponentCallKind::PostEvent)
			{
				Posts.Add({Emitter->GetCalls()[Call].PlayingId, Index});
			}
		}
	}
	// Playing ids grow with each post, so sorting by them joins the separate emitter records into
	// the order of the events.
	Posts.Sort([](const TPair<uint32, int32>& A, const TPair<uint32, int32>& B) { return A.Key < B.Key; });
	TArray<int32> Order;
	for (const TPair<uint32, int32>& Post : Posts)
	{
		Order.Add(Post.Value);
	}
	EXPECT_EQ(Order, (TArray<int32>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
	// The ninth event has id 8 and so lies at 80. It reused emitter 1 and moved it there from the
	// first event's place at 0.
	EXPECT_EQ(Offset(EmitterOf(Robin, 1)), FVector(80.f, 0.f, 0.f)) << "the ninth event's place";

	UParticleAudioTestComponent* Limited = Sound([](UParticleAudioTestComponent& Made) {
		Made.OneShotMode = true;
		// With the limit on, an event may take a silent emitter but not cut off a busy one. The
		// events at 10 and 20 fill both emitters, and the one at 30 is dropped, so neither emitter
		// moves.
		Made.LimitEventsInOneShotMode = true;
		Made.NumAudioEmitters = 2;
	});
	Tick(Limited);
	Raise(1, FVector(10.f, 0.f, 0.f));
	Raise(2, FVector(20.f, 0.f, 0.f));
	Raise(3, FVector(30.f, 0.f, 0.f));
	EXPECT_EQ(Offset(EmitterOf(Limited, 0)), FVector(10.f, 0.f, 0.f));
	EXPECT_EQ(Offset(EmitterOf(Limited, 1)), FVector(20.f, 0.f, 0.f)) << "the third found both busy";

	UParticleAudioTestComponent* Pooled = Sound([](UParticleAudioTestComponent& Made) {
		Made.OneShotMode = true;
		Made.UseEventGroupingManagerPool = true;
	});
	EXPECT_EQ(Pooled->GetEmitters().Num(), 0) << "no own emitters";
	Tick(Pooled);
	Raise(1, FVector(40.f, 0.f, 0.f), 3.f);
	UAkZRNAudioEventGroupingManager* Pool = UAkZRNAudioEventGroupingManager::Get(World);
	// The pool has made its component as soon as the event was raised, with no further tick.
	ASSERT_EQ(Pool->GetNumPooledComponents(), 1);
}
