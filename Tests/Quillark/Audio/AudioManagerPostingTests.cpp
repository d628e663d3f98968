/*
 * Checks what the audio manager posts and which parameters it sets in response to reports about
 * damage shapes, players, enemies, health, curse and dash. A test calls Start, fills in the events
 * it needs, makes the reports and then reads the recorded posts, the component calls or the
 * manager's player records. Some reports sound at once, while falling, death, enemy phases and
 * music are picked up by the manager's frame update, so those tests call Step before checking.
 * Where the manager reacts to a change, the tests repeat a value to show that the repeat stays
 * silent.
 */
#include "AkAudioDevice.h"
#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "AudioManagerTest.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/StructProperty.h"
#include "UObject/UnrealType.h"

#include <functional>

namespace
{
	float PerType(const UAkComponent* Emitter)
	{
		const float* Value = Emitter->FindRTPCValue(TEXT("DamageShapes_Instances_PerType"));
		// -1 stands for a parameter that was not set, which keeps it apart from a real count of 0.
		return Value != nullptr ? *Value : -1.f;
	}

	// The character's measured speed becomes Vz: it moved a quarter second's worth of it in one
	// movement update (the movement component itself stands still).
	void MoveVertically(APlayerCharacter* Player, float Vz)
	{
		constexpr float Quarter = 0.25f;
		// Forgets earlier movement, so the measured speed comes from this one displacement.
		Player->ResetRealizedVelocityOrigin();
		const FVector From = Player->GetActorLocation();
		// For Vz = -1500 the character drops 375 units, and 375 units in 0.25 s measure as -1500
		// again.
		Player->SetActorLocation(From + FVector(0.f, 0.f, Vz * Quarter), false, nullptr, ETeleportType::TeleportPhysics);
		Player->PostCharacterMovementUpdate(Quarter, From, FVector::ZeroVector);
		// Puts the character back after the measurement, so the following cases start from the
		// same height.
		Player->SetActorLocation(From, false, nullptr, ETeleportType::TeleportPhysics);
	}

	float Global()
	{
		const float* Value = FAkAudioDevice::Get()->FindGlobalRTPCValue(TEXT("DamageShapes_Instances_Global"));
		return Value != nullptr ? *Value : -1.f;
	}
}

TEST_F(FAudioManagerTest, DamageShapeCountsPairStartsAndStopsByType)
{
	Start();
	UAkComponent* A = NewObject<UAkComponent>(Manager);
	UAkComponent* B = NewObject<UAkComponent>(Manager);
	struct FCase
	{
		const char* Name;
		std::function<void()> Calls;
		float PerTypeA;
		float PerTypeB;
		int32 Total;
	};
	// The rows run in order on the same two emitters, so each starts from the state the one before
	// left. A type counts an emitter once, however often it starts. A stop also hands the new
	// count to the stopping emitter: in the second row the type goes from 2 to 1 and A reads 1, in
	// the fifth "Smoke" goes from 1 to 0 and A reads 0. B, still on "Fire", keeps 1.
	const FCase Cases[] = {
		{"Play_Fire twice on one emitter", [&] { Manager->OnDamageShapeStartedPlaying(A, Event(TEXT("Play_Fire"))); Manager->OnDamageShapeStartedPlaying(A, Event(TEXT("Play_Fire"))); }, 1.f, -1.f, 1},
		{"A and B, then Stop on A", [&] { Manager->OnDamageShapeStartedPlaying(B, Event(TEXT("Play_Fire"))); Manager->OnDamageShapeStoppedPlaying(A, Event(TEXT("Stop_Fire"))); }, 1.f, 1.f, 1},
		{"a stop never started", [&] { Manager->OnDamageShapeStoppedPlaying(A, Event(TEXT("Stop_Fire"))); }, 1.f, 1.f, 1},
		{"Play_FIRE and Stop_fire meet", [&] { Manager->OnDamageShapeStartedPlaying(A, Event(TEXT("Play_FIRE"))); Manager->OnDamageShapeStoppedPlaying(A, Event(TEXT("Stop_fire"))); }, 1.f, 1.f, 1},
		{"no prefix keys the whole name", [&] { Manager->OnDamageShapeStartedPlaying(A, Event(TEXT("Smoke"))); Manager->OnDamageShapeStoppedPlaying(A, Event(TEXT("Stop_Smoke"))); }, 0.f, 1.f, 1},
		{"null arguments", [&] { Manager->OnDamageShapeStartedPlaying(nullptr, Event(TEXT("Play_Fire"))); Manager->OnDamageShapeStoppedPlaying(B, nullptr); }, 0.f, 1.f, 1},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Case.Calls();
		EXPECT_FLOAT_EQ(PerType(A), Case.PerTypeA);
		EXPECT_FLOAT_EQ(PerType(B), Case.PerTypeB);
		EXPECT_EQ(Manager->GetGlobalDamageShapeInstances(), Case.Total);
		EXPECT_FLOAT_EQ(Global(), float(Case.Total));
	}
}

TEST_F(FAudioManagerTest, DamageShapeEmittersDestroyedWithoutAStopLeaveTheCount)
{
	Start();
	UAkComponent* Gone = NewObject<UAkComponent>(Manager);
	UAkComponent* Kept = NewObject<UAkComponent>(Manager);
	Manager->OnDamageShapeStartedPlaying(Gone, Event(TEXT("Play_Fire")));
	// Marking as garbage makes the emitter invalid at once, without a collection and without a
	// stop report.
	Gone->MarkAsGarbage();
	Manager->OnDamageShapeStartedPlaying(Kept, Event(TEXT("Play_Fire")));
	// The start on Kept drops the invalid emitter from the type, so the count is 1 and not 2.
	EXPECT_EQ(Manager->GetGlobalDamageShapeInstances(), 1);
	EXPECT_FLOAT_EQ(PerType(Kept), 1.f);
	Manager->OnDamageShapeStoppedPlaying(Kept, Event(TEXT("Stop_Fire")));
	EXPECT_EQ(Manager->GetGlobalDamageShapeInstances(), 0);
	// A type leaves the map with its last emitter, so the map does not grow with types that no
	// longer play.
	EXPECT_EQ(Manager->DamageShapeEventEmittersMap.Num(), 0);
}

// A damage shape being destroyed reports its stop from an emitter already on its way out: it
// leaves its type once, and the others keep counting.
TEST_F(FAudioManagerTest, ADamageShapeStoppingAsItIsDestroyedLeavesOnce)
{
	Start();
	UAkComponent* Dying = NewObject<UAkComponent>(Manager);
	UAkComponent* B = NewObject<UAkComponent>(Manager);
	UAkComponent* C = NewObject<UAkComponent>(Manager);
	for (UAkComponent* Emitter : {Dying, B, C})
	{
		Manager->OnDamageShapeStartedPlaying(Emitter, Event(TEXT("Play_Fire")));
	}
	Dying->MarkAsGarbage();
	Manager->OnDamageShapeStoppedPlaying(Dying, Event(TEXT("Stop_Fire")));
	// Three emitters started and one left. If the invalid emitter were dropped and its stop then
	// subtracted again, this would be 1.
	EXPECT_EQ(Manager->GetGlobalDamageShapeInstances(), 2);
	EXPECT_FLOAT_EQ(Global(), 2.f);
	EXPECT_FLOAT_EQ(PerType(B), 2.f);
	EXPECT_FLOAT_EQ(PerType(C), 2.f);
}

TEST_F(FAudioManagerTest, GuardedPostsSkipMissingEventsAndNames)
{
	Start();
	const int32 Before = UAkAudioRecorder::Get(World)->GetPostedEvents().Num();
	// The casts choose among the overloads, which a bare nullptr could not. The three calls cover
	// an empty lookup result, a null event and a path that leads to no object.
	Manager->TryPostEvent(static_cast<UAkAudioEvent* const*>(nullptr), TEXT("Missing GameFlow AkAudioEvent in AudioManager"));
	Manager->TryPostEvent(static_cast<UAkAudioEvent*>(nullptr), Manager);
	Manager->TryPostEvent(FSoftObjectPath(TEXT("/Game/Audio/Nowhere.Nowhere")), Manager);
	EXPECT_EQ(UAkAudioRecorder::Get(World)->GetPostedEvents().Num(), Before);

	Manager->TrySetRTPCLocalPlayer(TEXT("none"), 3.f);
	Manager->TrySetRTPCLocalPlayer(TEXT("Dash_Progress"), 40.f);
	EXPECT_EQ(Character->Sounds->FindRTPCValue(TEXT("none")), nullptr);
	ASSERT_NE(Character->Sounds->FindRTPCValue(TEXT("Dash_Progress")), nullptr);
	EXPECT_FLOAT_EQ(*Character->Sounds->FindRTPCValue(TEXT("Dash_Progress")), 40.f);

	// A path to something that is not a sound event is not kept, and is tried again.
	const FSoftObjectPath NotAnEvent(Manager->GetMusicPlayback());
	// The music playback is a live object, so its path resolves and it is the type that gets it
	// refused.
	Manager->RegisterAudioEvent(NotAnEvent);
	EXPECT_FALSE(Manager->AudioEventMap.Contains(NotAnEvent));
	UAkAudioEvent* Registered = Event(TEXT("Play_Registered"));
	Manager->RegisterAudioEvent(FSoftObjectPath(Registered));
	Manager->TryPostEvent(FSoftObjectPath(Registered), Manager);
	EXPECT_EQ(Posts(TEXT("Play_Registered")), 1);
}

// The falling loop follows the character's vertical speed, for the local and a remote character.
TEST_F(FAudioManagerTest, FallingLoopStartsBelowThePlausibleThreshold)
{
	Start();
	struct FCase
	{
		float Vz;
		bool bPlaying;
	};
	// The lower bound is exclusive: -1500 is silent and -1501 plays. -1800 keeps the loop going
	// without a second start, and -25000 is taken as implausible and ends it. The whole run
	// therefore holds one start and one stop for each character.
	const FCase Cases[] = {{-1500.f, false}, {-1501.f, true}, {-1800.f, true}, {-25000.f, false}, {0.f, false}};
	APlayerCharacter* Partner = World->SpawnActor<APlayerCharacter>(FVector(0.f, 500.f, 0.f), FRotator::ZeroRotator);
	ASSERT_NE(Partner, nullptr);
	Manager->AddPlayer(Partner);
	EXPECT_EQ(Manager->GetNumberOfPlayer(), 2);
	for (APlayerCharacter* Player : {Character, Partner})
	{
		Player->MidAirLoopSfx = Event(Player == Character ? TEXT("Play_Fall_Loop") : TEXT("Play_Fall_Loop_P"));
		Player->MidAirLoopStop = Event(Player == Character ? TEXT("Stop_Fall_Loop") : TEXT("Stop_Fall_Loop_P"));
		Player->FallingSpeedRTPC = TEXT("Fall_Speed");
		// With the movement component ticking, gravity would add a speed of its own to the one
		// MoveVertically sets.
		Player->GetCharacterMovement()->SetComponentTickEnabled(false);
	}
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Vz);
		for (APlayerCharacter* Player : {Character, Partner})
		{
			MoveVertically(Player, Case.Vz);
		}
		// Both characters are moved first, because a single frame update reads the speed of both.
		Step();
		for (APlayerCharacter* Player : {Character, Partner})
		{
			EXPECT_EQ(Manager->FindPlayerInfo(Player)->bMidAirLoopPlaying, Case.bPlaying);
		}
	}
	EXPECT_EQ(ComponentCalls(Character->Sounds, EAkComponentCallKind::PostEvent, TEXT("Play_Fall_Loop")), 1);
	EXPECT_EQ(ComponentCalls(Character->Sounds, EAkComponentCallKind::PostEvent, TEXT("Stop_Fall_Loop")), 1);
	// The partner is not the local player, so its events are posted under their names with
	// "_remote" added.
	EXPECT_EQ(ComponentCalls(Partner->Sounds, EAkComponentCallKind::PostEvent, TEXT("Play_Fall_Loop_P_remote")), 1);
	EXPECT_EQ(ComponentCalls(Partner->Sounds, EAkComponentCallKind::PostEvent, TEXT("Stop_Fall_Loop_P_remote")), 1);
}

TEST_F(FAudioManagerTest, ADeadPlayersRecordStaysWhileItsCharacterDoes)
{
	Start();
	// Gives the character an active sound, so that finding none after death means something was
	// stopped.
	Character->Sounds->PostAkEventByName(TEXT("Play_Breath"));
	Step();
	FCorvainDamageDescriptor Hit;
	Hit.Damage = 100000.f;
	// A negative time leaves no invulnerability window that could swallow the hit, and the damage
	// is large enough for one hit to kill.
	Character->GetHealthComponent()->InvulnerabilityTime = -1.f;
	APlayerCharacter* Dealer = World->SpawnActor<APlayerCharacter>(FVector(300.f, 0.f, 0.f), FRotator::ZeroRotator);
	// The dealer is a player character too; taking it out keeps it from counting among the
	// manager's players.
	Manager->RemovePlayer(Dealer);
	ASSERT_TRUE(UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(Character, Dealer, Hit));
	ASSERT_FALSE(Character->GetHealthComponent()->IsAlive());
	Step();
	EXPECT_FALSE(Character->Sounds->HasActiveEvents()) << "death stops the character's sounds";
	ASSERT_NE(Manager->FindPlayerInfo(Character), nullptr);
	EXPECT_FALSE(Manager->FindPlayerInfo(Character)->bAlive);
	Character->GetHealthComponent()->Heal(100.f, true, true, EHealType::OneTime);
	Step();
	// The frame after the heal updates the same record, so revival needs no second AddPlayer.
	EXPECT_TRUE(Manager->FindPlayerInfo(Character)->bAlive);
	Manager->RemovePlayer(Character);
	EXPECT_EQ(Manager->GetNumberOfPlayer(), 0);
}

// Each record outlives its character's death while the character stands in the world, the
// partner's too; only a character gone from the world leaves the map.
TEST_F(FAudioManagerTest, TwoPlayersRecordsOutliveTheirDeathsButNotTheirCharacters)
{
	Start();
	APlayerCharacter* Partner = World->SpawnActor<APlayerCharacter>(FVector(0.f, 500.f, 0.f), FRotator::ZeroRotator);
	APlayerCharacter* Dealer = World->SpawnActor<APlayerCharacter>(FVector(300.f, 0.f, 0.f), FRotator::ZeroRotator);
	ASSERT_NE(Partner, nullptr);
	ASSERT_NE(Dealer, nullptr);
	Manager->RemovePlayer(Dealer);
	Manager->AddPlayer(Partner);
	Step();
	auto Kill = [&](APlayerCharacter* Victim)
	{
		FCorvainDamageDescriptor Hit;
		Hit.Damage = 100000.f;
		Victim->GetHealthComponent()->InvulnerabilityTime = -1.f;
		ASSERT_TRUE(UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(Victim, Dealer, Hit));
		ASSERT_FALSE(Victim->GetHealthComponent()->IsAlive());
		// The manager notices the death in its frame update, so the records are current only after
		// this step.
		Step();
	};
	Kill(Character);
	ASSERT_EQ(Manager->GetNumberOfPlayer(), 2);
	EXPECT_FALSE(Manager->FindPlayerInfo(Character)->bAlive);
	EXPECT_TRUE(Manager->FindPlayerInfo(Partner)->bAlive);
	Kill(Partner);
	ASSERT_EQ(Manager->GetNumberOfPlayer(), 2) << "both dead, both still in the world";
	EXPECT_FALSE(Manager->FindPlayerInfo(Partner)->bAlive);

	// A character that leaves without telling the manager is dropped at the next frame.
	Partner->MarkAsGarbage();
	// Character is dead but still in the world, while Partner is now invalid. Only Partner's
	// record goes, which shows that validity and not health decides.
	Step();
	EXPECT_EQ(Manager->GetNumberOfPlayer(), 1);
	EXPECT_NE(Manager->FindPlayerInfo(Character), nullptr);
}

// The biggest threat's preparation sounds on the local character once per change into it.
TEST_F(FAudioManagerTest, AnEnemyPreparingItsAttackSoundsOncePerChange)
{
	Start();
	Manager->EnemyAttackPrepEvent = Event(TEXT("Play_Enemy_AttackPrep"));
	AEnemyManager* Enemies = AEnemyManager::Get(World);
	ASSERT_NE(Enemies, nullptr);
	// The enemy manager's own tick could overwrite the phase that the test writes.
	Enemies->SetActorTickEnabled(false);
	const FStructProperty* PhaseProperty = FindFProperty<FStructProperty>(AEnemyManager::StaticClass(), TEXT("BiggestThreatPhaseData"));
	ASSERT_NE(PhaseProperty, nullptr);
	// A reference into the live object: assigning Phase in the loop changes what the audio manager
	// reads on the next step.
	FEnemyAttackPhaseData& PhaseData = *PhaseProperty->ContainerPtrToValuePtr<FEnemyAttackPhaseData>(Enemies);
	// Preparing is entered twice, at the second and the fifth entry. The third repeats it and
	// stays silent, which gives 2 posts from 5 frames.
	const EAttackPhase Phases[] = {EAttackPhase::EAP_NotAttacking, EAttackPhase::EAP_Preparing, EAttackPhase::EAP_Preparing, EAttackPhase::EAP_Attacking, EAttackPhase::EAP_Preparing};
	for (const EAttackPhase Phase : Phases)
	{
		PhaseData.Phase = Phase;
		Step();
	}
	EXPECT_EQ(ComponentCalls(Character->Sounds, EAkComponentCallKind::PostEvent, TEXT("Play_Enemy_AttackPrep")), 2);
}

TEST_F(FAudioManagerTest, HealthReportsPlayHealDeathAndLowHealthMusic)
{
	Start();
	UseMusicGroups();
	Manager->PlayerHealEvent = Event(TEXT("Play_Heal"));
	Manager->PlayerDeathEvent = Event(TEXT("Play_Death"));
	Manager->PlayerLowHealthEvent = Event(TEXT("Play_LowHealth"));
	Manager->PlayerLowHealthMusic = Selection(TEXT("LowHealth"), EMusicLayer::Feedback);
	Manager->OnPlayerHealthChanged(40.f, 100.f, false);
	EXPECT_EQ(Posts(TEXT("Play_Heal")), 0) << "the first report has nothing to compare with";
	// The rise from 40 to 50 counts as a heal. With a maximum of 100 the health value and its
	// percentage are the same number, 50.
	Manager->OnPlayerHealthChanged(50.f, 100.f, false);
	EXPECT_EQ(Posts(TEXT("Play_Heal")), 1);
	EXPECT_FLOAT_EQ(*Manager->GetMusicPlayback()->FindRTPCValue(TEXT("Player_Health")), 50.f);

	Manager->OnPlayerLowHealthModeChanged(Character->GetHealthComponent(), true);
	Manager->OnPlayerLowHealthModeChanged(Character->GetHealthComponent(), true);
	EXPECT_EQ(Posts(TEXT("Play_LowHealth")), 1);
	EXPECT_TRUE(Manager->GetIsPlayerLowHealth());
	// The low-health report only requests the music; the switch is set on the next frame.
	Step();
	EXPECT_EQ(*Manager->GetMusicPlayback()->FindSwitchState(TEXT("Music_Feedback")), TEXT("LowHealth"));

	// Zero health posts the death event at once and also takes back the low-health music, without
	// a separate report that the low-health mode ended.
	Manager->OnPlayerHealthChanged(0.f, 100.f, false);
	EXPECT_EQ(Posts(TEXT("Play_Death")), 1);
	Step();
	EXPECT_EQ(*Manager->GetMusicPlayback()->FindSwitchState(TEXT("Music_Feedback")), TEXT("SILENCE"));
}

TEST_F(FAudioManagerTest, DumpLineDescribesTheState)
{
	Start();
	Manager->DefaultMusic = Selection(TEXT("Explore"), EMusicLayer::Background);
	Step();
	// The whole line is compared, so a change to its wording or order has to be made here as well.
	// Only the background layer has music; the others show their silent state.
	EXPECT_EQ(Manager->DescribeState(),
		TEXT("Audio: flow InGame, perspective ThirdPerson, gameplay Explore, music Background=Explore Combat=SILENCE Feedback=SILENCE Menu=SILENCE, players 1, damage shapes 0"));
}

// Curse and dash reports sound on their edges; the dash-ready event on every report of 1.
TEST_F(FAudioManagerTest, CurseAndDashReportsSoundOnTheirEdges)
{
	Start();
	Manager->PlayerCursedEvent = Event(TEXT("Play_Cursed"));
	Manager->PlayerCursedStopEvent = Event(TEXT("Stop_Cursed"));
	Manager->PlayerCurseLiftedEvent = Event(TEXT("Play_CurseLifted"));
	Manager->PlayerDashCooldownProgressEvent = Event(TEXT("Play_DashCooldown"));
	Manager->PlayerDashReadyEvent = Event(TEXT("Play_DashReady"));
	Manager->PlayerDashCooldownProgressRTPC = TEXT("Dash_Cooldown");
	// The curse begins at the first and the fifth report and is lifted at the third, so the
	// repeats at the second and the fourth add nothing. The run ends cursed, which the end of the
	// test relies on.
	for (const bool bCursed : {true, true, false, false, true})
	{
		Manager->OnPlayerCurseStateChanged(bCursed);
	}
	EXPECT_EQ(Posts(TEXT("Play_Cursed")), 2);
	EXPECT_EQ(Posts(TEXT("Stop_Cursed")), 1);
	EXPECT_EQ(Posts(TEXT("Play_CurseLifted")), 1);

	// 0 starts the cooldown sound once, and 0.5 only moves the parameter. Both reports of 1 post
	// the ready event, and the parameter ends at 100 because progress is scaled from 0 ... 1 to 0
	// ... 100.
	for (const float Progress : {0.f, 0.5f, 1.f, 1.f})
	{
		Manager->OnPlayerDashCooldownChanged(Progress);
	}
	EXPECT_EQ(ComponentCalls(Character->Sounds, EAkComponentCallKind::PostEvent, TEXT("Play_DashCooldown")), 1);
	EXPECT_EQ(ComponentCalls(Character->Sounds, EAkComponentCallKind::PostEvent, TEXT("Play_DashReady")), 2);
	EXPECT_FLOAT_EQ(*Character->Sounds->FindRTPCValue(TEXT("Dash_Cooldown")), 100.f);

	// The level ends while cursed: the curse sound stops once more, each layer goes silent.
	Manager->MusicStacks[1].SwitchGroup = TEXT("Music_Combat");
	Manager->MusicStacks[1].NoMusicSwitch = TEXT("NoCombat");
	// Taken before Destroy, since the switch state has to be read from the component after the
	// manager has ended play.
	const UAkComponent* Playback = Manager->GetMusicPlayback();
	Manager->Destroy();
	// One stop came from lifting the curse at the third report, the other from the manager ending
	// while the fifth was still in force.
	EXPECT_EQ(Posts(TEXT("Stop_Cursed")), 2);
	EXPECT_EQ(*Playback->FindSwitchState(TEXT("Music_Combat")), TEXT("NoCombat"));
}
