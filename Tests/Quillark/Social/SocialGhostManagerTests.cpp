/*
 * Checks when a player's death becomes a ghost capture and what delays or cancels it. The fixture
 * builds a social manager and a counting ghost manager on top of it; the tests then broadcast
 * connection changes, report deaths, pass ticks by hand and read the countdown and the counters. A
 * tick moves the countdown only while connected, whereas a direct death-complete notice captures a
 * pending death without a connection. The later tests turn to the streaming tick, the recording
 * mode's tweakables and the status line.
 */
#include "CoreMinimal.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "GameFramework/Actor.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeManager.h"
#include "Game/Social/SocialGhostTweakables.h"
#include "SocialTestTypes.h"

#include <gtest/gtest.h>

// The ghost manager driven by hand: ticks of chosen lengths stand in for the clock.
class FSocialGhostManagerTest : public ::testing::Test
{
protected:
	virtual void SetUp() override
	{
		// Both objects live outside a world and are held by raw pointers the garbage collector
		// does not follow, so they are rooted until TearDown.
		Social = NewObject<UCorvainSocialManager>();
		Social->AddToRoot();
		Ghosts = NewObject<UCountingGhostManager>(Social);
		Ghosts->AddToRoot();
		Ghosts->Initialize(Social);
	}

	virtual void TearDown() override
	{
		// The tweakable is global: left off by one test, it would keep later tests from recording
		// any death.
		SocialGhostTweakables::EnableRecording.GetMutable() = SocialGhostTweakables::EnableRecording.GetDefault();
		Ghosts->RemoveFromRoot();
		Social->RemoveFromRoot();
	}

	void Connect()
	{
		Social->OnConnected.Broadcast();
		ASSERT_TRUE(Ghosts->IsConnected());
	}

	void Die() { Ghosts->OnPlayerDeath(nullptr, DamageEvent); }

	UCorvainSocialManager* Social = nullptr;
	UCountingGhostManager* Ghosts = nullptr;
	FCorvainDamageEvent DamageEvent;
};

TEST_F(FSocialGhostManagerTest, ADeathIsCapturedWhenTheCountdownEndsOrTheTickAfterItsHandling)
{
	Connect();
	Die();
	EXPECT_TRUE(Ghosts->IsCapturePending());
	EXPECT_FLOAT_EQ(Ghosts->GetCaptureCountdown(), 5.5f);
	// Five whole seconds leave 0.5 s of the 5.5, so the count must still be zero before the
	// half-second tick.
	for (int32 Second = 0; Second < 5; ++Second)
	{
		Ghosts->Tick(1.f);
	}
	EXPECT_EQ(Ghosts->Captures, 0);
	Ghosts->Tick(0.5f);
	EXPECT_EQ(Ghosts->Captures, 1) << "5.5 s after the death";
	EXPECT_FALSE(Ghosts->IsCapturePending());
	EXPECT_FLOAT_EQ(Ghosts->GetCaptureCountdown(), -1.f);

	Die();
	Ghosts->Tick(1.f);
	// 4.5 s are still left here. The completed handling ends the wait but leaves the capture
	// itself to the next tick, which does it even at length 0.
	Ghosts->OnPlayerDeathComplete(nullptr, DamageEvent);
	EXPECT_EQ(Ghosts->Captures, 1);
	Ghosts->Tick(0.f);
	EXPECT_EQ(Ghosts->Captures, 2) << "handled 1 s after the death: the next tick";
	Ghosts->NotifyDeathComplete();
	EXPECT_EQ(Ghosts->Captures, 2) << "nothing pending";
}

TEST_F(FSocialGhostManagerTest, NoDeathIsPendingUnderAChallengeOrWithRecordingOff)
{
	Connect();
	Social->GetChallengeManager()->SetForcedChallengeMode(true);
	Die();
	EXPECT_FALSE(Ghosts->IsCapturePending()) << "a challenge run";
	// The challenge is lifted before recording goes off, so each condition is seen to refuse a
	// death by itself.
	Social->GetChallengeManager()->SetForcedChallengeMode(false);
	SocialGhostTweakables::EnableRecording.GetMutable() = false;
	Die();
	EXPECT_FALSE(Ghosts->IsCapturePending()) << "recording off";
	Ghosts->Tick(10.f);
	Ghosts->NotifyDeathComplete();
	EXPECT_EQ(Ghosts->Captures, 0);
}

TEST_F(FSocialGhostManagerTest, DisconnectedTheCountdownStandsStillUntilReconnectionOrTheDismissal)
{
	// The death comes before any connection; it is still accepted and keeps its full 5.5 s.
	Die();
	for (int32 Tick = 0; Tick < 10; ++Tick)
	{
		Ghosts->Tick(1.f);
	}
	EXPECT_FLOAT_EQ(Ghosts->GetCaptureCountdown(), 5.5f);
	EXPECT_EQ(Ghosts->Captures, 0);
	Connect();
	Ghosts->Tick(5.5f);
	EXPECT_EQ(Ghosts->Captures, 1) << "after reconnection";

	Social->OnDisconnected.Broadcast();
	Die();
	Ghosts->Tick(100.f);
	Ghosts->NotifyDeathComplete();
	EXPECT_EQ(Ghosts->Captures, 2) << "the dismissal does not look at the connection";
}

TEST_F(FSocialGhostManagerTest, ABiomeBootingBetweenTheDeathAndItsCaptureCancelsIt)
{
	Connect();
	Die();
	Ghosts->OnBiomeStateChanged(EBiome::Swamp, EBiomeState::Booting);
	EXPECT_FALSE(Ghosts->IsCapturePending());
	Ghosts->Tick(10.f);
	Ghosts->NotifyDeathComplete();
	EXPECT_EQ(Ghosts->Captures, 0);
}

TEST_F(FSocialGhostManagerTest, TheFirstConnectedTickStopsAfterFillingTheCache)
{
	Ghosts->Tick(1.f);
	EXPECT_EQ(Ghosts->StreamingTicks, 0) << "disconnected";
	Connect();
	Ghosts->Tick(1.f);
	EXPECT_EQ(Ghosts->StreamingTicks, 0) << "the first connected tick";
	Ghosts->Tick(1.f);
	EXPECT_EQ(Ghosts->StreamingTicks, 1);
}

TEST_F(FSocialGhostManagerTest, RecordingModeOffRestoresTheRegisteredDefaultsNotHandSetValues)
{
	using namespace SocialGhostTweakables;
	// 5 and 7 differ from the recording mode's values and from the defaults, so the end state
	// tells a return to the defaults (60) from a return to the hand-set value (5).
	MinTimeBetweenSubmissions.GetMutable() = 5.f;
	MinReplaysPerSubmission.GetMutable() = 7;
	RecordDummyData.GetMutable() = true;
	Ghosts->SetRecordingModeEnabled(true);
	EXPECT_EQ(MinTimeBetweenSubmissions.Get(), 0.f);
	EXPECT_EQ(MinReplaysPerSubmission.Get(), 1);
	EXPECT_TRUE(RecordDummyData.Get());
	Ghosts->SetRecordingModeEnabled(false);
	EXPECT_EQ(MinTimeBetweenSubmissions.Get(), 60.f);
	EXPECT_EQ(MinReplaysPerSubmission.Get(), 1);
	EXPECT_FALSE(RecordDummyData.Get());
}

TEST_F(FSocialGhostManagerTest, TheStatusLineSaysWhatTheManagerHolds)
{
	EXPECT_EQ(Ghosts->DescribeStatus(), TEXT("Ghosts: connected 0, unlocked 0, capture idle, ghost class none"));
	Connect();
	Die();
	Ghosts->Tick(1.f);
	Ghosts->GhostActorClassReference = AActor::StaticClass();
	Ghosts->OnLoadedGhostClass();
	EXPECT_EQ(Ghosts->DescribeStatus(), TEXT("Ghosts: connected 1, unlocked 0, capture pending 4.5 s, ghost class Actor"));
	// The previous load left AActor in place, so a null class afterwards shows that a refused
	// class also clears the one held.
	Ghosts->GhostActorClassReference = UObject::StaticClass();
	Ghosts->OnLoadedGhostClass();
	EXPECT_EQ(Ghosts->GhostActorClass.Get(), nullptr) << "not an actor class";
}
