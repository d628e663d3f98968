/*
 * Tests when an ambient sound starts, stops, suspends and registers, by placing the listener and
 * running the aggregate tick by hand. The fixture builds a world, and its helpers create sounds,
 * set the threat level and run the during-physics tick group. The tests then read the component's
 * flags and its recorded calls. A change of listener, threat level or activity shows only after a
 * later pass, so the number of passes between a change and its check is part of what is tested.
 */
#include "AggregateTick/ZRNAggregateTickManager.h"
#include "AudioTestTypes.h"
#include "AkAudioDevice.h"
#include "AkAudioEvent.h"
#include "AkZRNAudioDevice.h"
#include "Engine/World.h"
#include "Game/Audio/AkAmbientSoundComponent.h"
#include "Game/Enemies/EnemyManager.h"
#include "GameFramework/Actor.h"
#include "HAL/IConsoleManager.h"
#include "UObject/UnrealType.h"
#include "World/GameWorldTest.h"

#include <gtest/gtest.h>

// Ambient sounds of one world, their passes run by hand against a listener the test places (the
// world is not stepped, so nothing else moves the listener).
class FAmbientSoundTest : public FGameWorldTest
{
protected:
	virtual UClass* GameModeClass() const override { return AAudioTestGameMode::StaticClass(); }
	virtual void SetUp() override
	{
		FGameWorldTest::SetUp();
		// The base SetUp has to run first, because the manager is looked up by the world it
		// creates.
		Manager = UZRNAggregateTickManager::Get(World);
		Listen(FVector::ZeroVector);
		SetThreatLevel(0);
	}

	virtual void TearDown() override
	{
		// The console variable and the static threat level outlive the world, so both are put back
		// here; otherwise a test that ends early in serial mode or in combat would carry over into
		// the next.
		SetSerial(false);
		UAkAmbientSoundComponent::CurrentThreatLevel = 0;
		FGameWorldTest::TearDown();
	}

	static void SetSerial(bool bSerial)
	{
		IConsoleManager::Get().FindConsoleVariable(TEXT("ZRN.AggregateTick.Serial"))->Set(bSerial ? TEXT("1") : TEXT("0"));
	}

	static void Listen(const FVector& Position) { FAkAudioDevice::Get()->GetZRNDevice()->SetListenerPosition(Position); }

	void SetThreatLevel(int32 Level)
	{
		// Reflection finds the field by name and type, so it has to stay an int32 property called
		// CurrentAudioThreatLevel.
		FIntProperty* Property = FindFProperty<FIntProperty>(AEnemyManager::StaticClass(), TEXT("CurrentAudioThreatLevel"));
		Property->SetPropertyValue_InContainer(AEnemyManager::Get(World), Level);
	}

	UAkAudioEvent* Event(float Radius) const
	{
		// Each event gets a fresh outer object. Objects are unique by name within an outer, so
		// several events can all be called Play_Wind without one replacing another.
		UAkAudioEvent* Made = NewObject<UAkAudioEvent>(NewObject<UAkAudioEvent>(World), TEXT("Play_Wind"));
		Made->MaxAttenuationRadius = Radius;
		return Made;
	}

	// A sound of the radius (its event's) at the place, registered in the world.
	UAkAmbientSoundComponent* Sound(const FVector& Location, float Radius = 1000.f)
	{
		AActor* Owner = World->SpawnActor<AActor>();
		UAkAmbientSoundComponent* Made = NewObject<UAkAmbientSoundComponent>(Owner);
		Made->AkAudioEvent = Event(Radius);
		Owner->SetRootComponent(Made);
		Made->RegisterComponent();
		Made->SetWorldLocation(Location);
		return Made;
	}

	// One frame of the sounds' group (their tick's, during physics), long enough for an idle
	// sound's interval.
	void Pass(int32 Count = 1)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Manager->RunTickGroup(TG_DuringPhysics, 0.1f);
		}
	}

	static int32 Posts(const UAkAmbientSoundComponent* Sound)
	{
		// Counts only the posts in the component's call record; stops are recorded there too and
		// are skipped.
		int32 Count = 0;
		for (int32 Index = 0; Index < Sound->GetCalls().Num(); ++Index)
		{
			Count += Sound->GetCalls()[Index].Kind == EAkComponentCallKind::PostEvent ? 1 : 0;
		}
		return Count;
	}

	UZRNAggregateTickManager* Manager = nullptr;
};

TEST_F(FAmbientSoundTest, ItAutoPostsOnlyWithAnEventAndWhenActiveIfAsked)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bAutoPost;
		bool bOnlyWhenActive;
		bool bEventAsset;
		const TCHAR* EventName;
		bool bActive;
		// Differs from bNeedsParallel in one row: a sound that waits for activation can post some
		// day (true) but needs no pass yet (false).
		bool bCanEver;
		bool bNeedsParallel;
	};
	const FCase Cases[] = {
		{TEXT("nothing to post"), true, false, false, TEXT(""), false, false, false},
		{TEXT("an event asset"), true, false, true, TEXT(""), false, true, true},
		{TEXT("an event name"), true, false, false, TEXT("Play_Wind"), false, true, true},
		{TEXT("auto-posting off"), false, false, true, TEXT("Play_Wind"), true, false, false},
		{TEXT("only when active, not active"), true, true, true, TEXT(""), false, true, false},
		{TEXT("only when active, active"), true, true, true, TEXT(""), true, true, true},
		{TEXT("only when active, nothing to post"), true, true, false, TEXT(""), true, false, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UAkAmbientSoundComponent* Made = Sound(FVector::ZeroVector);
		Made->AutoPostUsingEventRadius = Case.bAutoPost;
		Made->AutoPostUsingEventRadiusOnlyWhenActive = Case.bOnlyWhenActive;
		// Replaces the event that Sound() assigned, so the rows without an asset really have none.
		Made->AkAudioEvent = Case.bEventAsset ? Event(1000.f) : nullptr;
		Made->EventName = Case.EventName;
		Made->SetIsActive(Case.bActive);
		EXPECT_EQ(Made->CanEverAutoPostEvents(), Case.bCanEver);
		EXPECT_EQ(Made->NeedsParallelTick(), Case.bNeedsParallel);
		// The listener stands on the sound: only one that can post does.
		Pass();
		// The condition covers both flags before the choice of 1 or 0. The row with only an event
		// name needs the parallel tick, yet expects 0 posts because it has no asset to take a
		// radius from.
		EXPECT_EQ(Posts(Made), Case.bNeedsParallel && Case.bEventAsset ? 1 : 0);
	}

	UAkAmbientSoundComponent* Made = Sound(FVector::ZeroVector);
	Made->AutoPostUsingEventRadiusOnlyWhenActive = true;
	Made->SetIsActive(false);
	Made->Activate();
	EXPECT_FALSE(Made->NeedsParallelTick()) << "the engine's activation is not the sound's";
	Made->SetIsActive(true);
	EXPECT_TRUE(Made->NeedsParallelTick());
}

// The range test is strict: with a radius of 1000, 999 is in and 1000 is out. At threat 3 the
// limit is about 574.46, so 574 is in and 575 is out, unless the sound opts out of the reduction.
TEST_F(FAmbientSoundTest, TheListenerStartsItWithinTheRadiusSmallerInCombat)
{
	struct FCase
	{
		const TCHAR* Name;
		float Distance;
		int32 ThreatLevel;
		bool bReduceInCombat;
		bool bInRange;
	};
	// 1,000 × sqrt(0.33) = 574.46.
	const FCase Cases[] = {
		{TEXT("inside"), 999.f, 0, true, true},
		{TEXT("on the radius"), 1000.f, 0, true, false},
		{TEXT("threat 2 is not combat"), 999.f, 2, true, true},
		{TEXT("threat 3 shrinks the radius"), 575.f, 3, true, false},
		{TEXT("threat 3, within the shrunk radius"), 574.f, 3, true, true},
		{TEXT("threat 3, not reduced"), 999.f, 3, false, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		SetThreatLevel(Case.ThreatLevel);
		UAkAmbientSoundComponent* Made = Sound(FVector(Case.Distance, 0.f, 0.f));
		Made->ReduceTriggerRadiusInCombat = Case.bReduceInCombat;
		// The first pass reads the level; the measuring of the next one uses it.
		Pass(2);
		EXPECT_EQ(Made->IsInTriggerRange(), Case.bInRange);
		EXPECT_EQ(Made->IsCurrentlyPlaying(), Case.bInRange);
		EXPECT_EQ(Made->IsPlayingFlagSet(), Case.bInRange);
		Made->GetOwner()->Destroy();
	}
}

TEST_F(FAmbientSoundTest, APlayingSoundIsNotPostedAgainButAnEndedOneIs)
{
	UAkAmbientSoundComponent* Made = Sound(FVector(500.f, 0.f, 0.f));
	Pass(3);
	ASSERT_EQ(Posts(Made), 1) << "posted once while it plays";
	// Ends the first post as if the event had run out. The sound is still 500 from the listener,
	// inside its radius of 1000, so the next pass posts it anew.
	FAkAudioDevice::Get()->CompleteEvent(Made->GetPlayingIds()[0]);
	Pass();
	EXPECT_EQ(Posts(Made), 2) << "its event ended in range: posted again";

	// Now 1500 away, beyond the radius: a single pass is enough to stop it.
	Listen(FVector(2000.f, 0.f, 0.f));
	Pass();
	EXPECT_FALSE(Made->IsCurrentlyPlaying());
	EXPECT_FALSE(Made->IsPlayingFlagSet());
	EXPECT_EQ(Made->GetCalls().Last().Kind, EAkComponentCallKind::Stop);
	Pass(2);
	EXPECT_EQ(Posts(Made), 2) << "out of range it stays silent";
}

TEST_F(FAmbientSoundTest, OnlyWhenActiveNothingIsMeasuredBeforeActivationNorAfterDeactivation)
{
	// At 100 from the listener the sound is well within its radius, so only its inactive state can
	// keep it silent.
	UAkAmbientSoundComponent* Made = Sound(FVector(100.f, 0.f, 0.f));
	Made->AutoPostUsingEventRadiusOnlyWhenActive = true;
	Made->SetIsActive(false);
	Pass(2);
	EXPECT_FALSE(Made->IsInTriggerRange());
	EXPECT_EQ(Posts(Made), 0);
	Made->SetIsActive(true);
	Pass();
	EXPECT_TRUE(Made->IsCurrentlyPlaying());
	// Stopped by hand first, since a sound still playing would not be posted again anyway and the
	// count of 1 would prove nothing about being inactive.
	Made->StopPlaying();
	Made->SetIsActive(false);
	Pass(2);
	EXPECT_EQ(Posts(Made), 1) << "inactive, in range: not started again";
}

TEST_F(FAmbientSoundTest, AnIdleSoundSuspendsUntilTheWorkerPassFindsTheListenerInRange)
{
	UAkAmbientSoundComponent* Made = Sound(FVector(5000.f, 0.f, 0.f));
	Made->SetAutoPauseState(false);
	Pass();
	EXPECT_TRUE(Made->IsGameTickSuspended());
	Pass(2);
	EXPECT_EQ(Posts(Made), 0);

	// The distance falls from 5000 to 500, inside the radius of 1000. The first pass only notes
	// that; the second wakes the sound and posts it.
	Listen(FVector(4500.f, 0.f, 0.f));
	Pass();
	EXPECT_TRUE(Made->IsInTriggerRange()) << "still measured while suspended";
	Pass();
	EXPECT_FALSE(Made->IsGameTickSuspended()) << "woken by the game-thread pass";
	EXPECT_TRUE(Made->IsCurrentlyPlaying());
	Listen(FVector(9000.f, 0.f, 0.f));
	Pass(3);
	EXPECT_FALSE(Made->IsGameTickSuspended()) << "the wake took back the permission to suspend";
	EXPECT_FALSE(Made->IsCurrentlyPlaying());
}

TEST_F(FAmbientSoundTest, TheWorkerPassAgreesWithTheSerialPass)
{
	TArray<UAkAmbientSoundComponent*> Sounds;
	for (int32 Index = 0; Index < 2000; ++Index)
	{
		// A grid of 50 by 40 sounds, reaching 4753 by 3471, with radii that cycle from 300 to
		// 1200, so the listener near its middle has sounds on both sides of their limits.
		Sounds.Add(Sound(FVector(float(Index % 50) * 97.f, float(Index / 50) * 89.f, 0.f), 300.f + float(Index % 7) * 150.f));
	}
	const auto Flags = [&Sounds]() {
		TArray<bool> InRange;
		for (const UAkAmbientSoundComponent* Made : Sounds)
		{
			InRange.Add(Made->IsInTriggerRange());
		}
		return InRange;
	};
	Listen(FVector(2400.f, 1700.f, 0.f));
	SetSerial(true);
	Pass();
	const TArray<bool> Serial = Flags();
	// From here even the nearest sound is thousands of units out of range, so flags left by the
	// serial pass cannot pass for the result of the parallel one.
	Listen(FVector(9000.f, 9000.f, 0.f));
	Pass();
	Listen(FVector(2400.f, 1700.f, 0.f));
	SetSerial(false);
	Pass();
	EXPECT_EQ(Flags(), Serial);
	// Guards against an empty agreement: two lists that are all false would also be equal.
	EXPECT_GT(Serial.FilterByPredicate([](bool bIn) { return bIn; }).Num(), 100);
}

TEST_F(FAmbientSoundTest, OnlyAGameWorldRegistersTheSound)
{
	UWorld* Editor = UWorld::CreateWorld(EWorldType::Editor, false, TEXT("AmbientEditorWorld"));
	AActor* Owner = Editor->SpawnActor<AActor>();
	UAkAmbientSoundComponent* Made = NewObject<UAkAmbientSoundComponent>(Owner);
	Made->AkAudioEvent = Event(1000.f);
	Made->RegisterComponent();
	EXPECT_FALSE(Made->IsAggregateTickRegistered());
	EXPECT_FALSE(Made->PrimaryComponentTick.IsTickFunctionRegistered());
	Editor->DestroyWorld(false);

	UAkAmbientSoundComponent* InGame = Sound(FVector::ZeroVector);
	EXPECT_TRUE(InGame->IsAggregateTickRegistered());
	// Even in a game world the component's own tick functions stay unregistered; the aggregate
	// manager ticks it instead.
	EXPECT_FALSE(InGame->PrimaryComponentTick.IsTickFunctionRegistered());
	EXPECT_FALSE(InGame->SecondaryComponentTick.IsTickFunctionRegistered());
	// Unregistering has to take the sound out of the manager as well, not just out of the world.
	InGame->UnregisterComponent();
	EXPECT_FALSE(InGame->IsAggregateTickRegistered());
}
