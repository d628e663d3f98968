// A cinematic's level sequences: the early end, the once-only finish, the skip permission near
// the end, the parallel lists, soft loads that fail and sequences that cannot play.
#include "CinematicTestTypes.h"
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"

#include "Game/Cinematics/CinematicSequenceComponent.h"
#include "Game/Cinematics/SequenceCinematicPlayer.h"
#include "EngineUtils.h"
#include "HAL/IConsoleManager.h"
#include "LevelSequence.h"
#include "LevelSequenceActor.h"
#include "LevelSequencePlayer.h"
#include "Logging/CapturedLog.h"

namespace
{
	class FCinematicSequenceTest : public FPlayerWorldTest
	{
	protected:
		void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Cinematic = World->SpawnActor<ACinematicActor>();
			Sequences = NewObject<UCinematicSequenceComponent>(Cinematic, TEXT("Sequences"));
			Sequences->RegisterComponent();
			Cinematic->SequenceComponent = Sequences;
		}

		void TearDown() override
		{
			SetEndOffset(1);
			FPlayerWorldTest::TearDown();
		}

		static void SetEndOffset(int32 Frames)
		{
			IConsoleManager::Get().FindConsoleVariable(TEXT("Cinematics.EndSequenceOffset"))->Set(*FString::FromInt(Frames));
		}

		ULevelSequence* MakeSequence(float EndTime, float FrameRate = 30.f)
		{
			ULevelSequence* Sequence = NewObject<ULevelSequence>(Cinematic);
			Sequence->EndTime = EndTime;
			Sequence->FrameRate = FrameRate;
			Sequence->ObjectBindings.Add({TEXT("Hero"), {TEXT("Player")}});
			return Sequence;
		}

		// A sequence actor of the world playing a sequence of the length.
		ALevelSequenceActor* Started(float EndTime)
		{
			ALevelSequenceActor* Actor = World->SpawnActor<ALevelSequenceActor>();
			Actor->SetSequence(MakeSequence(EndTime));
			Sequences->StartSequenceByActor(Actor, nullptr);
			return Actor;
		}

		ACinematicActor* Cinematic = nullptr;
		UCinematicSequenceComponent* Sequences = nullptr;
	};
}

// With an offset of one frame a 30 fps sequence ending at 10 s is placed at 9.9667 s; with none,
// at its end.
TEST_F(FCinematicSequenceTest, AnEarlyEndStopsTheOffsetsFramesBeforeTheEnd)
{
	for (const auto& [Offset, Expected] : {TPair<int32, float>{1, 10.f - 1.f / 30.f}, TPair<int32, float>{0, 10.f}})
	{
		SCOPED_TRACE(Offset);
		SetEndOffset(Offset);
		ALevelSequenceActor* Actor = Started(10.f);
		ASSERT_TRUE(Sequences->EndSequence(Actor));
		EXPECT_NEAR(Actor->SequencePlayer->GetCurrentTime().AsSeconds(), Expected, 1e-4f);
	}
	EXPECT_FALSE(Sequences->EndSequence(nullptr));
}

TEST_F(FCinematicSequenceTest, TheSequencesFinishOnceACinematicAndKeepTheBoundActorsTransform)
{
	ALevelSequenceActor* Actor = World->SpawnActor<ALevelSequenceActor>();
	Actor->SetSequence(MakeSequence(4.f));
	AActor* Prop = APlayerTestBlock::Spawn(World, FVector(100.f, 0.f, 0.f), FVector(10.f));
	FCinematicSequenceBinding Binding;
	Binding.BindingName = TEXT("Player");
	Binding.Actor = Prop;
	Binding.bAttachmentEnabled = true;
	Binding.bKeepTransform = true;
	Sequences->SetupSequence(Actor, {Binding}, {});
	Sequences->StartSequenceByActor(Actor, nullptr);
	EXPECT_EQ(Prop->GetAttachParentActor(), Actor) << "attached while it plays";
	EXPECT_EQ(Sequences->FindBinding(Actor, TEXT("Player")), Prop);
	Actor->SetActorLocation(FVector(0.f, 500.f, 0.f));

	Sequences->FinishSequence();
	EXPECT_TRUE(Sequences->AreSequencesFinished());
	EXPECT_EQ(Prop->GetAttachParentActor(), nullptr);
	EXPECT_NEAR(Prop->GetActorLocation().Y, 500.f, 0.01f) << "where the sequence left it";
	EXPECT_FALSE(Actor->SequencePlayer->IsPlaying());
	Prop->SetActorLocation(FVector(7.f, 7.f, 7.f));
	Sequences->FinishSequence();
	EXPECT_EQ(Prop->GetActorLocation(), FVector(7.f, 7.f, 7.f)) << "the second finish does nothing";
}

// The stop destroys the live actors spawned to be destroyed and forgets every spawn; the
// completion destroys the spawned sequence actors and lets the finish run again.
TEST_F(FCinematicSequenceTest, TheCleanUpsDestroyWhatWasSpawnedAndTheCompletionReopensTheFinish)
{
	AActor* Destroyable = World->SpawnActor<AActor>();
	AActor* Gone = World->SpawnActor<AActor>();
	Gone->Destroy();
	Sequences->DestroyableActors = {Destroyable, Gone, nullptr};
	Sequences->SpawnedActors = {Destroyable};
	Sequences->StopCinematic();
	EXPECT_FALSE(IsValid(Destroyable));
	EXPECT_TRUE(Sequences->DestroyableActors.IsEmpty());
	EXPECT_TRUE(Sequences->SpawnedActors.IsEmpty());

	AActor* SpawnedSequence = World->SpawnActor<ALevelSequenceActor>();
	Sequences->SpawnedSequenceActors = {SpawnedSequence, nullptr};
	Sequences->FinishSequence();
	ASSERT_TRUE(Sequences->AreSequencesFinished());
	for (int32 Completion = 0; Completion < 2; ++Completion)
	{
		SCOPED_TRACE(Completion);
		Sequences->CompleteCinematic();
		EXPECT_FALSE(IsValid(SpawnedSequence));
		EXPECT_TRUE(Sequences->SpawnedSequenceActors.IsEmpty());
		EXPECT_FALSE(Sequences->AreSequencesFinished());
	}
}

// With a 0.5 s skip fade-out a sequence that would end within 0.7 s makes the cinematic
// unskippable: 0.6 s left is too little, 0.8 s enough.
TEST_F(FCinematicSequenceTest, ASequenceEndingDuringTheSkipFadeForbidsTheSkip)
{
	Cinematic->FadeSkipOutDuration = 0.5f;
	for (const auto& [Left, bSkippable] : {TPair<float, bool>{0.6f, false}, TPair<float, bool>{0.8f, true}})
	{
		SCOPED_TRACE(Left);
		ALevelSequenceActor* Actor = Started(5.f);
		Actor->SequencePlayer->JumpToSeconds(5.f - Left);
		EXPECT_EQ(Sequences->IsSkippable(), bSkippable);
		Sequences->StopSequence(Actor);
	}
	Cinematic->FadeSkipOutDuration = 0.f;
	Started(5.f)->SequencePlayer->JumpToSeconds(4.99f);
	EXPECT_TRUE(Sequences->IsSkippable()) << "no skip fade: always";
}

TEST_F(FCinematicSequenceTest, ATagOnAnActorThatPlaysNoSequenceStartsNothing)
{
	AActor* Other = APlayerTestBlock::Spawn(World, FVector::ZeroVector, FVector(10.f));
	Other->Tags.Add(TEXT("Intro"));
	ALevelSequenceActor* Later = World->SpawnActor<ALevelSequenceActor>();
	Later->Tags.Add(TEXT("Intro"));
	Later->SetSequence(MakeSequence(2.f));
	EXPECT_EQ(Sequences->StartSequenceByTag(TEXT("Intro"), nullptr), nullptr);
	EXPECT_TRUE(Sequences->SequenceActors.IsEmpty());
}

// Stopping the first of three moves the third into its place in both lists.
TEST_F(FCinematicSequenceTest, StoppingASequenceSwapsTheLastIntoItsPlaceInBothLists)
{
	ASequenceCinematicPlayer* Players[3];
	ALevelSequenceActor* Actors[3];
	for (int32 Index = 0; Index < 3; ++Index)
	{
		Players[Index] = World->SpawnActor<ASequenceCinematicPlayer>();
		Actors[Index] = World->SpawnActor<ALevelSequenceActor>();
		Actors[Index]->SetSequence(MakeSequence(3.f));
		Sequences->StartSequenceByActor(Actors[Index], Players[Index]);
	}
	Sequences->StopSequence(Actors[0]);
	EXPECT_EQ(Sequences->SequenceActors, TArray<AActor*>({Actors[2], Actors[1]}));
	EXPECT_EQ(Sequences->SequencePlayers, TArray<ASequenceCinematicPlayer*>({Players[2], Players[1]}));
	EXPECT_FALSE(Actors[0]->SequencePlayer->IsPlaying());
}

// A soft sequence that does not load: the completion hears null, the actor spawned for it is
// gone, and the cinematic can be skipped again.
TEST_F(FCinematicSequenceTest, AFailedSoftLoadIsReportedAndCleansUp)
{
	USoftSequenceListener* Listener = NewObject<USoftSequenceListener>(Cinematic);
	FSpawnSoftSequenceSignature Completed;
	Completed.BindDynamic(Listener, &USoftSequenceListener::Spawned);
	FCapturedLog Log(TEXT("LogUObjectGlobals"));
	Sequences->SpawnSoftSequence(TSoftObjectPtr<ULevelSequence>(FSoftObjectPath(TEXT("/Game/Cinematics/LS_Missing.LS_Missing"))), {}, {}, Completed);
	EXPECT_EQ(Listener->Calls, TArray<ALevelSequenceActor*>({nullptr}));
	EXPECT_EQ(Sequences->SoftSequenceActor, nullptr);
	EXPECT_TRUE(Sequences->SpawnedSequenceActors.IsEmpty());
	EXPECT_TRUE(Sequences->IsSkippable());
	Step();
	int32 Sequencers = 0;
	for (TActorIterator<ALevelSequenceActor> It(World); It; ++It)
	{
		++Sequencers;
	}
	EXPECT_EQ(Sequencers, 0) << "the spawned actor was destroyed";
}

// A sequence that cannot play is refused with one warning; the actor then has none, so nothing
// starts and the cinematic's content can end it.
TEST_F(FCinematicSequenceTest, ASequenceThatCannotPlayIsRefusedWithOneWarning)
{
	struct FCase
	{
		const TCHAR* Name;
		float FrameRate, Start, End;
	};
	const FCase Cases[] = {
		{TEXT("no frames a second"), 0.f, 0.f, 3.f},
		{TEXT("an end before its start"), 30.f, 2.f, 1.f},
		{TEXT("a time that is no number"), 30.f, 0.f, NAN},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FCapturedLog Log(TEXT("LogLevelSequence"));
		ALevelSequenceActor* Actor = World->SpawnActor<ALevelSequenceActor>();
		ULevelSequence* Bad = MakeSequence(Case.End, Case.FrameRate);
		Bad->StartTime = Case.Start;
		Actor->SetSequence(Bad);
		Actor->SetSequence(Bad);
		EXPECT_EQ(Actor->GetSequence(), nullptr);
		EXPECT_EQ(Log.CountLinesWith("refused"), 1);
		Sequences->StartSequenceByActor(Actor, nullptr);
		EXPECT_TRUE(Sequences->SequenceActors.IsEmpty());
	}
}
