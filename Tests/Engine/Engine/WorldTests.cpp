/*
 * Runs small worlds through spawning, destruction, time and iteration, and checks what the actors
 * recorded. The engine fixture supplies World, SpawnTestActor and Step. Test actors keep their
 * tick deltas and end-play reason, write their begin and end of play to a shared log, and call
 * hooks through which a test acts in the middle of a tick or of play ending. Several tests read an
 * actor after destroying it, which works because the object stays in memory until garbage is
 * collected. The log is shared between tests, so those that compare it reset it first.
 */
#include "EngineTestWorld.h"

#include "Engine/Level.h"
#include "EngineUtils.h"
#include "GameFramework/WorldSettings.h"
#include "Kismet/GameplayStatics.h"
#include "MapFileTestActors.h"
#include "UObject/UnrealType.h"

class FSpawnTest : public FEngineWorldTest
{
};

TEST_F(FSpawnTest, DeferredSpawnWaitsForFinishSpawning)
{
	ATestTickActor* Actor = World->SpawnActorDeferred<ATestTickActor>(ATestTickActor::StaticClass(), FTransform::Identity);
	ASSERT_NE(Actor, nullptr);
	EXPECT_FALSE(Actor->IsActorInitialized());
	EXPECT_FALSE(Actor->HasActorBegunPlay());
	// Set between the two halves of the spawn. Construction runs inside FinishSpawning, so it
	// already sees the 7; a plain spawn would have constructed the actor before this line could
	// run.
	Actor->SpawnValue = 7;

	Actor->FinishSpawning(FTransform::Identity);

	EXPECT_EQ(Actor->ValueSeenAtConstruction, 7);
	EXPECT_TRUE(Actor->IsActorInitialized());
	EXPECT_TRUE(Actor->HasActorBegunPlay());
}

TEST_F(FSpawnTest, ATakenNameRefusesTheSpawn)
{
	FActorSpawnParameters Params;
	Params.Name = TEXT("Unique");
	ASSERT_NE(World->SpawnActor<ATestTickActor>(Params), nullptr);
	// The name is still held by the first actor, and the spawn returns null instead of picking
	// another name.
	EXPECT_EQ(World->SpawnActor<ATestTickActor>(Params), nullptr);
}

// An actor made from a template (as a content class's objects are, from its default) keeps the
// components its constructor made: they are its own, registered, and begin play with it.
TEST_F(FSpawnTest, AnActorMadeFromATemplateKeepsTheComponentsItsConstructorMade)
{
	// The null template is the plain spawn, so both ways of making the actor have to pass the same
	// checks.
	for (AActor* Template : {(AActor*)nullptr, (AActor*)GetMutableDefault<AMapFileTestActor>()})
	{
		FActorSpawnParameters Params;
		Params.Template = Template;
		AMapFileTestActor* Actor = World->SpawnActor<AMapFileTestActor>(Params);
		ASSERT_NE(Actor, nullptr);
		const FString Why = Template ? TEXT("from the class default") : TEXT("plain");
		ASSERT_NE(Actor->Settings, nullptr) << *Why;
		EXPECT_EQ(Actor->Settings->GetOwner(), Actor) << *Why;
		// The two are Settings and the root component. A higher count would mean that components
		// had been copied from the template on top of the constructor's own.
		EXPECT_EQ(Actor->GetComponents().Num(), 2) << *Why;
		EXPECT_TRUE(Actor->GetComponents().Contains(Actor->Settings)) << *Why;
		EXPECT_TRUE(Actor->GetComponents().Contains(Actor->GetRootComponent())) << *Why;
		EXPECT_TRUE(Actor->Settings->IsRegistered()) << *Why;
		EXPECT_TRUE(Actor->Settings->HasBegunPlay()) << *Why;
	}
}

TEST_F(FSpawnTest, ActorsBeginPlayInSpawnOrderIncludingOnesSpawnedDuringBeginPlay)
{
	// A separate world that hasn't begun play. In the fixture's world an actor begins play as soon
	// as it is spawned, so there would be no order to observe.
	UWorld* Fresh = UWorld::CreateWorld(EWorldType::Game, false, TEXT("BeginPlayOrder"));
	auto Spawn = [Fresh](const TCHAR* Label) {
		ATestTickActor* Actor = Fresh->SpawnActor<ATestTickActor>();
		// The label is set after SpawnActor returns. The log can read Spawned.BeginPlay only
		// because an actor spawned while the world begins play waits for its turn; beginning
		// inside SpawnActor, it would log without its label.
		Actor->Label = Label;
		return Actor;
	};
	ATestTickActor* First = Spawn(TEXT("First"));
	Spawn(TEXT("Second"));
	First->OnBeginPlayHook = [Spawn](ATestTickActor&) { Spawn(TEXT("Spawned")); };
	EngineTestLog().Reset();

	Fresh->BeginPlay();

	TArray<FString> Expected;
	Expected.Add(TEXT("First.BeginPlay"));
	Expected.Add(TEXT("Second.BeginPlay"));
	Expected.Add(TEXT("Spawned.BeginPlay"));
	EXPECT_EQ(EngineTestLog(), Expected);
	// The fixture knows nothing of this world, so the test has to destroy it.
	Fresh->DestroyWorld(false);
}

class FDestroyTest : public FEngineWorldTest
{
};

TEST_F(FDestroyTest, ActorDestroyedDuringAnotherTickDoesNotTickAndEndsPlay)
{
	ATestTickActor* Victim = nullptr;
	// Killer is spawned first so that it ticks first. Victim is then destroyed before its own turn
	// in the same frame.
	ATestTickActor* Killer = SpawnTestActor(TEXT("Killer"));
	Victim = SpawnTestActor(TEXT("Victim"));
	TWeakObjectPtr<ATestTickActor> WeakVictim(Victim);
	// Weak: the hook runs again after the victim has been collected.
	Killer->OnTickHook = [WeakVictim](ATestTickActor&)
	{
		if (ATestTickActor* Alive = WeakVictim.Get())
		{
			Alive->Destroy();
		}
	};

	Step();

	// Victim is read through the raw pointer up to the collection below; after that only the weak
	// pointer may be used.
	EXPECT_TRUE(Victim->TickDeltas.IsEmpty());
	ASSERT_TRUE(Victim->LastEndPlayReason.IsSet());
	EXPECT_EQ(Victim->LastEndPlayReason.GetValue(), EEndPlayReason::Destroyed);
	EXPECT_FALSE(World->PersistentLevel->Actors.Contains(Victim));
	CollectGarbage(RF_NoFlags);
	EXPECT_FALSE(WeakVictim.IsValid());
	Step();
	EXPECT_EQ(Killer->TickDeltas.Num(), 2);
}

TEST_F(FDestroyTest, ActorDestroyingItselfInItsTickIsSafe)
{
	ATestTickActor* Actor = SpawnTestActor(TEXT("Self"));
	ATestTickActor* Other = SpawnTestActor(TEXT("Other"));
	Actor->OnTickHook = [](ATestTickActor& A) { A.Destroy(); };

	Step(0.1f, 2);

	// Two steps, one tick: the actor finished the tick it destroyed itself in and got no second
	// one, while its neighbour ticked in both.
	EXPECT_EQ(Actor->TickDeltas.Num(), 1);
	EXPECT_TRUE(Actor->IsActorBeingDestroyed());
	EXPECT_EQ(Other->TickDeltas.Num(), 2);
}

// Destroying the actor the iterator stands on, one by one, still visits every other actor once:
// each one destroyed, every other one, or the last one.
TEST_F(FDestroyTest, TheActorIteratorVisitsEveryActorWhileTheVisitedOnesAreDestroyed)
{
	const TCHAR* const Labels[] = {TEXT("A"), TEXT("B"), TEXT("C"), TEXT("D"), TEXT("E")};
	// Each text lists the labels to destroy during the first walk. The four choices leave 0, 2, 3
	// and 4 actors.
	for (const FString& Doomed : {FString(TEXT("ABCDE")), FString(TEXT("ACE")), FString(TEXT("BD")), FString(TEXT("E"))})
	{
		for (const TCHAR* Label : Labels)
		{
			SpawnTestActor(Label);
		}
		FString Visited;
		for (TActorIterator<ATestTickActor> It(World); It; ++It)
		{
			Visited += It->Label;
			if (Doomed.Contains(It->Label))
			{
				It->Destroy();
			}
		}
		EXPECT_EQ(Visited, FString(TEXT("ABCDE"))) << TCHAR_TO_UTF8(*Doomed);
		FString Left;
		// The second walk counts the survivors and destroys them too, so the next round starts
		// with none of this class in the world.
		for (TActorIterator<ATestTickActor> It(World); It; ++It)
		{
			Left += It->Label;
			It->Destroy();
		}
		EXPECT_EQ(Left.Len(), 5 - Doomed.Len()) << TCHAR_TO_UTF8(*Doomed);
	}
}

// A batch ends each listed actor in list order (and whatever their handlers destroy), hides
// the ones already destroyed from the actor iterator, and leaves the level with the other actors
// in their order; after it, a single destroy leaves the level at once again.
TEST_F(FDestroyTest, DestroyingSeveralAtOnceEndsEachInOrderAndKeepsTheRestInOrder)
{
	TMap<FString, ATestTickActor*> Actors;
	for (const TCHAR* Label : {TEXT("A"), TEXT("B"), TEXT("C"), TEXT("D"), TEXT("E")})
	{
		Actors.Add(Label, SpawnTestActor(Label));
	}
	TArray<FString> SeenDuringA;
	// Runs in the middle of the batch, after B has ended. The iterator must hide B and A but still
	// show C, which is listed and hasn't ended yet. D isn't in the list and is destroyed from
	// here, and F joins the level while the batch is under way.
	Actors[TEXT("A")]->OnEndPlayHook = [&](ATestTickActor&)
	{
		for (TActorIterator<ATestTickActor> It(World); It; ++It)
		{
			SeenDuringA.Add(It->Label);
		}
		Actors[TEXT("D")]->Destroy();
		SpawnTestActor(TEXT("F"));
	};
	EngineTestLog().Reset();

	// The null entry and the second B are passed over, so B ends play once. D ends inside A's
	// handler, which puts it before C although it was never listed.
	World->DestroyActors({Actors[TEXT("B")], Actors[TEXT("A")], nullptr, Actors[TEXT("C")], Actors[TEXT("B")]});

	EXPECT_EQ(EngineTestLog(), TArray<FString>({TEXT("B.EndPlay"), TEXT("A.EndPlay"), TEXT("D.EndPlay"), TEXT("F.BeginPlay"), TEXT("C.EndPlay")}));
	EXPECT_EQ(SeenDuringA, TArray<FString>({TEXT("C"), TEXT("D"), TEXT("E")}));
	// Reads the level's own array, because the actor iterator would hide a destroyed actor that
	// was still in it.
	const auto Listed = [this]
	{
		TArray<FString> Labels;
		for (AActor* Actor : World->PersistentLevel->Actors)
		{
			if (const ATestTickActor* Test = Cast<ATestTickActor>(Actor))
			{
				Labels.Add(Test->Label);
			}
		}
		return Labels;
	};
	EXPECT_EQ(Listed(), TArray<FString>({TEXT("E"), TEXT("F")}));
	Actors[TEXT("E")]->Destroy();
	EXPECT_EQ(Listed(), TArray<FString>({TEXT("F")}));
}

TEST_F(FDestroyTest, LifeSpanDestroysTheActorOnGameTime)
{
	ATestTickActor* Actor = SpawnTestActor(TEXT("Mortal"), [](ATestTickActor& A) { A.InitialLifeSpan = 0.25f; });
	// After two steps the actor is 0.2 seconds old and under its 0.25; the third step takes it to
	// 0.3.
	Step(0.1f, 2);
	EXPECT_FALSE(Actor->IsActorBeingDestroyed());
	Step(0.1f);
	EXPECT_TRUE(Actor->IsActorBeingDestroyed());
}

class FWorldTimeTest : public FEngineWorldTest
{
};

TEST_F(FWorldTimeTest, DilationScalesGameTimeButNotRealTime)
{
	UGameplayStatics::SetGlobalTimeDilation(World, 0.5f);

	// Ten frames of 0.1 make 1 second of real time, and half of it counts as game time. The sums
	// are compared with a tolerance because 0.1 has no exact float value and the error grows with
	// each frame.
	Step(0.1f, 10);

	EXPECT_NEAR(World->GetTimeSeconds(), 0.5, 1.e-5);
	EXPECT_NEAR(World->GetRealTimeSeconds(), 1.0, 1.e-5);
	EXPECT_FLOAT_EQ(World->GetDeltaSeconds(), 0.05f);
	EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(World), 0.5f);
}

TEST_F(FWorldTimeTest, PauseStopsGameTimeOnly)
{
	Step(0.1f, 2);
	SetPaused(true);
	EXPECT_TRUE(UGameplayStatics::IsGamePaused(World));

	Step(0.1f, 3);

	// Game time stands at the 0.2 from before the pause. The unpaused clock goes on through it
	// like real time, so both show all five frames.
	EXPECT_NEAR(World->GetTimeSeconds(), 0.2, 1.e-5);
	EXPECT_NEAR(World->GetUnpausedTimeSeconds(), 0.5, 1.e-5);
	EXPECT_NEAR(World->GetRealTimeSeconds(), 0.5, 1.e-5);
}

TEST_F(FWorldTimeTest, LongFramesAreClampedByTheWorldSettings)
{
	struct FCase
	{
		float Dilation;
		float FrameDelta;
		float ExpectedGameDelta;
	};
	// The limits apply to the frame before dilation. A frame of 1 second is cut to 0.4, which
	// dilation 2 turns into 0.8; cutting afterwards would give 0.4. A frame of zero is raised to
	// 0.0005, so game time still moves.
	const FCase Cases[] = {
		{1.f, 1.f, 0.4f},
		{2.f, 1.f, 0.8f},
		{1.f, 0.f, 0.0005f},
	};
	for (const FCase& Case : Cases)
	{
		UGameplayStatics::SetGlobalTimeDilation(World, Case.Dilation);
		Step(Case.FrameDelta);
		EXPECT_FLOAT_EQ(World->GetDeltaSeconds(), Case.ExpectedGameDelta) << "dilation " << Case.Dilation << " frame " << Case.FrameDelta;
	}
}

TEST_F(FWorldTimeTest, ActorIteratorSkipsDestroyedActorsAndFiltersByClass)
{
	ATestTickActor* Kept = SpawnTestActor(TEXT("Kept"));
	ATestTickActor* Gone = SpawnTestActor(TEXT("Gone"));
	Gone->Destroy();

	TArray<ATestTickActor*> Found;
	for (ATestTickActor* Actor : TActorRange<ATestTickActor>(World))
	{
		Found.Add(Actor);
	}

	ASSERT_EQ(Found.Num(), 1);
	EXPECT_EQ(Found[0], Kept);
	// The world settings are an actor as well, so the iterator finds them when asked for their
	// class, while the walk above left them out.
	EXPECT_TRUE(TActorIterator<AWorldSettings>(World));
}

// The bitfield bools of a class learn their byte and bit from its first object, whatever its
// constructor set them to, and each property then reads and writes its own member only.
TEST_F(FDestroyTest, BitfieldPropertiesReadAndWriteTheirOwnMember)
{
	ATestTickActor* Actor = SpawnTestActor(TEXT("Flags"));
	// Pairs a property name with a direct read of the same member, so that what reflection reports
	// can be checked against the member itself.
	const struct
	{
		const TCHAR* Name;
		uint8 (*Read)(const AActor&);
	} Fields[] = {
		{TEXT("bAlwaysRelevant"), [](const AActor& A) { return uint8(A.bAlwaysRelevant); }},
		{TEXT("bOnlyRelevantToOwner"), [](const AActor& A) { return uint8(A.bOnlyRelevantToOwner); }},
		{TEXT("bNetLoadOnClient"), [](const AActor& A) { return uint8(A.bNetLoadOnClient); }},
		{TEXT("bReplicateMovement"), [](const AActor& A) { return uint8(A.bReplicateMovement); }},
		{TEXT("bCanBeDamaged"), [](const AActor& A) { return uint8(A.bCanBeDamaged); }},
		{TEXT("bHidden"), [](const AActor& A) { return uint8(A.bHidden); }},
	};
	// The constructor's values, seen through the properties.
	EXPECT_TRUE(Actor->bNetLoadOnClient);
	EXPECT_TRUE(Actor->bCanBeDamaged);
	for (const auto& Field : Fields)
	{
		const FBoolProperty* Property = CastField<FBoolProperty>(FindFProperty<FProperty>(AActor::StaticClass(), Field.Name));
		ASSERT_NE(Property, nullptr) << Field.Name;
		EXPECT_EQ(Property->GetPropertyValue_InContainer(Actor), Field.Read(*Actor) != 0) << Field.Name;
	}
	for (const auto& Field : Fields)
	{
		const FBoolProperty* Property = CastField<FBoolProperty>(FindFProperty<FProperty>(AActor::StaticClass(), Field.Name));
		// The state before the write. After one flag is flipped, the other five must still match
		// it, which a wrong bit mask or byte offset would break.
		TArray<uint8> Before;
		for (const auto& Other : Fields)
		{
			Before.Add(Other.Read(*Actor));
		}
		const bool bOld = Property->GetPropertyValue_InContainer(Actor);
		Property->SetPropertyValue_InContainer(Actor, !bOld);
		for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(Fields)); ++Index)
		{
			// Comparing the pointers is enough, since Field is itself an element of Fields.
			const bool bThis = Fields[Index].Name == Field.Name;
			EXPECT_EQ(Fields[Index].Read(*Actor), bThis ? uint8(!bOld) : Before[Index]) << Field.Name << " wrote " << Fields[Index].Name;
		}
		// Put back so that each round changes one flag from the same starting state.
		Property->SetPropertyValue_InContainer(Actor, bOld);
	}
}

// The world's gravity is the settings' configured value until a given one is marked set; clearing
// the mark brings the configured value back, whatever the given one was.
TEST_F(FSpawnTest, AGravityMarkedSetStandsUntilTheMarkIsCleared)
{
	AWorldSettings* Settings = World->GetWorldSettings();
	ASSERT_NE(Settings, nullptr);
	struct FCase
	{
		float Global;
		bool bSet;
		float Given;
		float Expected;
	};
	// With nothing configured and nothing set, gravity is -980. The second row shows that a given
	// value without the mark is ignored. The last shows that a marked zero really means no gravity
	// and doesn't fall back to the configured value.
	const FCase Cases[] = {
		{0.f, false, 0.f, -980.f},
		{-500.f, false, -100.f, -500.f},
		{-500.f, true, -100.f, -100.f},
		{0.f, true, 0.f, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		Settings->GlobalGravityZ = Case.Global;
		Settings->WorldGravityZ = Case.Given;
		Settings->bWorldGravitySet = Case.bSet;
		EXPECT_FLOAT_EQ(World->GetGravityZ(), Case.Expected) << Case.Global << (Case.bSet ? " set " : " unset ") << Case.Given;
	}
	Settings->bWorldGravitySet = false;
	Settings->GlobalGravityZ = 0.f;
	// Compared with the count from before, so the check doesn't depend on earlier flushes.
	const int32 Flushes = Settings->GetNetDormancyFlushCount();
	Settings->FlushNetDormancy();
	EXPECT_EQ(Settings->GetNetDormancyFlushCount(), Flushes + 1);
}
