/*
 * Plays montages on a skeletal mesh component in a test world and checks positions, weights,
 * section order, notifies and the events told to listeners; further tests cover sockets, poseable
 * meshes and physics bodies. The fixture spawns an actor with a mesh whose anim instance drives
 * the montages and a listener that records events as strings. A test usually builds a montage,
 * plays it, steps the world by fixed times and compares the recorded strings, so both the events
 * and their order count. Some tests call the update or the dispatch of queued events directly to
 * look between the two.
 */
#include "EngineTestWorld.h"
#include "PresentationTestTypes.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Animation/AnimNotifies/AnimNotify_PlayMontageNotify.h"
#include "Animation/MontageNotifies.h"
#include "Components/PoseableMeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "PhysicsEngine/PhysicsAsset.h"

// The tests share one actor, mesh, anim instance and listener, made afresh for each test. Listener
// is bound to the first anim instance, so a test that changes the anim class has to bind its own
// listener to the new one.
class FAnimationTest : public FEngineWorldTest
{
protected:
	virtual void SetUp() override
	{
		FEngineWorldTest::SetUp();
		Owner = SpawnTestActor(TEXT("Character"));
		Mesh = NewObject<USkeletalMeshComponent>(Owner);
		// The class is set before registration, and the anim instance made from it is read
		// afterwards.
		Mesh->AnimClass = UAnimInstance::StaticClass();
		Mesh->RegisterComponent();
		Anim = Mesh->GetAnimInstance();
		Listener = NewObject<UTestMontageListener>();
		Listener->Listen(Anim);
	}

	// Sets the length alone; blend times and group keep the montage class's own defaults. Tests
	// that depend on a blend use the overload below.
	UAnimMontage* MakeMontage(float Length)
	{
		UAnimMontage* Montage = NewObject<UAnimMontage>();
		Montage->SequenceLength = Length;
		return Montage;
	}

	// One time serves for both blends. A time of 0 gives the montage its full weight at once and
	// lets it end without fading.
	UAnimMontage* MakeMontage(float Length, float BlendTime, FName Group = FName(TEXT("DefaultGroup")))
	{
		UAnimMontage* Montage = MakeMontage(Length);
		Montage->BlendInTime = BlendTime;
		Montage->BlendOutTime = BlendTime;
		Montage->GroupName = Group;
		return Montage;
	}

	// The montages of the instances, oldest first, with their weights: "A 0.50, B 1.00*" where
	// a star marks an active one.
	FString DescribeInstances(const TMap<const UAnimMontage*, FString>& Names) const
	{
		FString Out;
		for (const TSharedPtr<FAnimMontageInstance>& Instance : Anim->GetMontageInstances())
		{
			// An instance whose montage is missing from Names shows as "?", so an unexpected one
			// fails the comparison instead of going unnoticed.
			const FString* Name = Names.Find(Instance->Montage);
			Out += FString::Printf(TEXT("%s%s %.2f%s"), Out.IsEmpty() ? TEXT("") : TEXT(", "), Name != nullptr ? **Name : TEXT("?"), Instance->GetWeight(), Instance->IsActive() ? TEXT("*") : TEXT(""));
		}
		return Out;
	}

	UTestWindowNotifyState* AddWindow(UAnimMontage* Montage, float Start, float Duration)
	{
		// Event refers into the Notifies array, where adding another window may move it. So the
		// reference stays inside this method, and the caller gets the notify state object, whose
		// Calls the tests read.
		FAnimNotifyEvent& Event = Montage->Notifies.AddDefaulted_GetRef();
		Event.TriggerTime = Start;
		Event.Duration = Duration;
		Event.NotifyStateClass = NewObject<UTestWindowNotifyState>(Montage);
		return static_cast<UTestWindowNotifyState*>(Event.NotifyStateClass);
	}

	// Sections "Intro" 0..0.5 -> "Loop" 0.5..1 -> "Loop", and "Outro" 1..1.5 linked to nothing.
	UAnimMontage* MakeSectionedMontage()
	{
		// Added out of time order on purpose. The montage sorts sections by start time, so
		// afterwards index 0 is Intro, 1 is Loop and 2 is Outro. The links are set by index and
		// therefore have to follow the last addition.
		UAnimMontage* Montage = MakeMontage(1.5f);
		Montage->AddAnimCompositeSection(TEXT("Outro"), 1.f);
		Montage->AddAnimCompositeSection(TEXT("Intro"), 0.f);
		Montage->AddAnimCompositeSection(TEXT("Loop"), 0.5f);
		Montage->CompositeSections[0].NextSectionName = TEXT("Loop");
		Montage->CompositeSections[1].NextSectionName = TEXT("Loop");
		return Montage;
	}

	ATestTickActor* Owner = nullptr;
	USkeletalMeshComponent* Mesh = nullptr;
	UAnimInstance* Anim = nullptr;
	UTestMontageListener* Listener = nullptr;
};

TEST_F(FAnimationTest, AMontageAtHalfRateEndsAfterTwiceItsLengthOnce)
{
	UAnimMontage* Montage = MakeMontage(1.f);
	// The return value is the montage's length, not the 2 seconds it takes at half rate.
	EXPECT_EQ(Anim->Montage_Play(Montage, 0.5f), 1.f);
	EXPECT_EQ(Anim->GetCurrentActiveMontage(), Montage);

	// 19 steps of 0.1 at rate 0.5 reach 0.95, just short of the end.
	Step(0.1f, 19);
	EXPECT_TRUE(Anim->Montage_IsPlaying(Montage));
	EXPECT_NEAR(Anim->Montage_GetPosition(Montage), 0.95f, 1e-4f);
	EXPECT_TRUE(Listener->Heard.IsEmpty());
	// The first of these steps reaches the end at 1.0. The others show that the two events are not
	// told again.
	Step(0.1f, 3);
	EXPECT_EQ(Anim->GetCurrentActiveMontage(), nullptr);
	EXPECT_EQ(Anim->GetActiveInstanceForMontage(Montage), nullptr);
	EXPECT_EQ(Listener->Heard, (TArray<FString>{TEXT("BlendingOut:Completed"), TEXT("Ended:Completed")}));
}

TEST_F(FAnimationTest, AStopOrANewerMontageInterrupts)
{
	// Without a blend-in the replaced montage ends at once; the stop's blend-out delays only
	// the end of the montage it stops.
	UAnimMontage* First = MakeMontage(1.f, 0.f);
	UAnimMontage* Second = MakeMontage(1.f, 0.f);
	Anim->Montage_Play(First);
	Step(0.1f);
	Anim->Montage_Play(Second, 2.f);
	EXPECT_EQ(Anim->GetCurrentActiveMontage(), Second);
	EXPECT_EQ(Anim->Montage_GetPlayRate(Second), 2.f);
	EXPECT_EQ(Listener->Heard, (TArray<FString>{TEXT("BlendingOut:Interrupted"), TEXT("Ended:Interrupted")}));
	// With no montage named, the stop applies to the one playing. BlendingOut is told inside this
	// call, so three events are heard now; Ended waits until the 0.2 second blend has run out in
	// the step below.
	Anim->Montage_Stop(0.2f);
	EXPECT_EQ(Anim->GetCurrentActiveMontage(), nullptr);
	EXPECT_EQ(Listener->Heard.Num(), 3);
	Step(0.3f);
	EXPECT_EQ(Listener->Heard, (TArray<FString>{TEXT("BlendingOut:Interrupted"), TEXT("Ended:Interrupted"), TEXT("BlendingOut:Interrupted"), TEXT("Ended:Interrupted")}));
}

TEST_F(FAnimationTest, PlayRefusesWhatCannotPlay)
{
	struct FCase
	{
		float Length;
		float Rate;
	};
	// A montage of no length and a rate that is not finite are refused. Refusal returns 0, starts
	// nothing and tells the listeners nothing.
	const FCase Cases[] = {{0.f, 1.f}, {1.f, std::numeric_limits<float>::quiet_NaN()}, {1.f, std::numeric_limits<float>::infinity()}};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Anim->Montage_Play(MakeMontage(Case.Length), Case.Rate), 0.f) << Case.Length << " " << Case.Rate;
	}
	EXPECT_EQ(Anim->Montage_Play(nullptr), 0.f);
	EXPECT_EQ(Anim->GetCurrentActiveMontage(), nullptr);
	EXPECT_TRUE(Listener->Heard.IsEmpty());
	// Asked for a duration, the call divides by the rate: 2 seconds at rate 4 last 0.5.
	EXPECT_EQ(Anim->Montage_Play(MakeMontage(2.f), 4.f, EMontagePlayReturnType::Duration), 0.5f);
}

TEST_F(FAnimationTest, AHandlerRemovingItselfRunsOnceAndTheOthersStillRun)
{
	UTestMontageListener* Once = NewObject<UTestMontageListener>();
	Once->Source = Anim;
	Anim->OnMontageEnded.AddDynamic(Once, &UTestMontageListener::HandleEndedOnce);
	// Listener was bound before Once and After is bound behind it, so the handler that removes
	// itself has a neighbour on either side, and neither may be skipped.
	UTestMontageListener* After = NewObject<UTestMontageListener>();
	After->Listen(Anim);
	Anim->Montage_Play(MakeMontage(0.2f));
	Step(0.1f, 3);
	Anim->Montage_Play(MakeMontage(0.2f));
	Anim->Montage_Stop(0.f);

	EXPECT_EQ(Once->Heard, (TArray<FString>{TEXT("EndedOnce")}));
	// Two playings with BlendingOut and Ended each make four events. Once heard just the first
	// ending.
	EXPECT_EQ(After->Heard.Num(), 4);
	EXPECT_EQ(Listener->Heard.Num(), 4);
}

TEST_F(FAnimationTest, NotifyWindowsBeginTickWithThePositionAndEnd)
{
	UAnimMontage* Montage = MakeMontage(1.f);
	UTestWindowNotifyState* Window = AddWindow(Montage, 0.2f, 0.3f);
	UTestWindowNotifyState* Skipped = AddWindow(Montage, 0.62f, 0.05f);
	Anim->Montage_Play(Montage);
	Step(0.1f, 7);
	// Begin carries the window's length and Tick the montage's position. The window runs from 0.2
	// to 0.5, so the steps at 0.2, 0.3 and 0.4 tick, and the step that reaches 0.5 ends it without
	// a further tick.
	EXPECT_EQ(Window->Calls, (TArray<FString>{TEXT("Begin(0.30)"), TEXT("Tick(0.20)"), TEXT("Tick(0.30)"), TEXT("Tick(0.40)"), TEXT("End")}));
	// Jumped over between 0.6 and 0.7: still begins and ends.
	EXPECT_EQ(Skipped->Calls, (TArray<FString>{TEXT("Begin(0.05)"), TEXT("End")}));
}

TEST_F(FAnimationTest, AStopInsideAWindowEndsIt)
{
	UAnimMontage* Montage = MakeMontage(1.f);
	UTestWindowNotifyState* Window = AddWindow(Montage, 0.1f, 0.5f);
	Anim->Montage_Play(Montage);
	Step(0.1f, 2);
	// The window's end is told inside the stop itself, although the montage still has 0.1 seconds
	// to blend out. The steps afterwards must not end it a second time.
	Anim->Montage_Stop(0.1f, Montage);
	EXPECT_EQ(Window->Calls, (TArray<FString>{TEXT("Begin(0.50)"), TEXT("Tick(0.10)"), TEXT("Tick(0.20)"), TEXT("End")}));
	Step(0.1f, 2);
	EXPECT_EQ(Window->Calls.Num(), 4);
}

TEST_F(FAnimationTest, DestroyingTheActorInsideABroadcastIsSafe)
{
	UAnimMontage* Montage = MakeMontage(0.3f);
	UTestWindowNotifyState* Window = AddWindow(Montage, 0.f, 0.3f);
	ATestTickActor* Doomed = Owner;
	// Both callbacks ask for the destruction, so whichever runs later meets an actor already being
	// destroyed. The window is as long as the montage, which brings its end and the montage's end
	// together.
	Window->OnEnd = [Doomed](USkeletalMeshComponent*) { Doomed->Destroy(); };
	Listener->OnEnded = [Doomed]() { Doomed->Destroy(); };
	Anim->Montage_Play(Montage);
	// Three steps finish the montage; two more run the world with the actor gone.
	Step(0.1f, 5);
	EXPECT_FALSE(IsValid(Doomed));
	EXPECT_EQ(Window->Calls.Last(), TEXT("End"));
}

TEST_F(FAnimationTest, WithTheAutonomousSwitchOnlyTickPoseAdvances)
{
	UAnimMontage* Montage = MakeMontage(1.f);
	UTestWindowNotifyState* Window = AddWindow(Montage, 0.f, 0.5f);
	// With this switch on, the world's own steps no longer move the montage, as the position of 0
	// after three of them shows.
	Mesh->bOnlyAllowAutonomousTickPose = true;
	Mesh->GlobalAnimRateScale = 2.f;
	Anim->Montage_Play(Montage);
	Step(0.1f, 3);
	EXPECT_EQ(Anim->Montage_GetPosition(Montage), 0.f);

	Mesh->TickPose(0.1f, false);
	// 0.1 seconds at the global rate scale of 2 advance the montage by 0.2.
	EXPECT_NEAR(Anim->Montage_GetPosition(Montage), 0.2f, 1e-5f);
	// The window's calls wait for the caller to dispatch them.
	EXPECT_TRUE(Window->Calls.IsEmpty());
	Mesh->ConditionallyDispatchQueuedAnimEvents();
	EXPECT_EQ(Window->Calls, (TArray<FString>{TEXT("Begin(0.50)"), TEXT("Tick(0.20)")}));
}

TEST_F(FAnimationTest, MontageCurvesReadAtATime)
{
	UAnimMontage* Montage = MakeMontage(1.f);
	FRichCurve Speed;
	Speed.AddKey(0.f, 0.f);
	Speed.AddKey(1.f, 600.f);
	Montage->AddFloatCurve(TEXT("MoveSpeed"), Speed);
	EXPECT_EQ(Montage->EvaluateCurveData(TEXT("MoveSpeed"), 0.f), 0.f);
	// Halfway between keys of 0 and 600 the curve reads 300. A name the montage lacks reads 0 and
	// is no error.
	EXPECT_EQ(Montage->EvaluateCurveData(TEXT("MoveSpeed"), 0.5f), 300.f);
	EXPECT_EQ(Montage->EvaluateCurveData(TEXT("Missing"), 0.5f), 0.f);

	float Value = -1.f;
	// The anim instance has a curve value only while a montage carrying the curve plays; before
	// that the call reports false.
	EXPECT_FALSE(Anim->GetCurveValue(TEXT("MoveSpeed"), Value));
	Anim->Montage_Play(Montage);
	Step(0.25f);
	ASSERT_TRUE(Anim->GetCurveValue(TEXT("MoveSpeed"), Value));
	// A quarter of the way to 600 is 150.
	EXPECT_EQ(Value, 150.f);
}

TEST_F(FAnimationTest, SocketsAndBonesFollowTheComponent)
{
	USkeletalMesh* Skeleton = NewObject<USkeletalMesh>();
	Skeleton->Bones.Add(FMeshBoneInfo{TEXT("root"), INDEX_NONE, FTransform(FVector(0.f, 0.f, 10.f))});
	Skeleton->Bones.Add(FMeshBoneInfo{TEXT("hand_r"), 0, FTransform(FVector(5.f, 0.f, 0.f))});
	Skeleton->Sockets.Add(FMeshSocketInfo{TEXT("Muzzle"), TEXT("hand_r"), FTransform(FVector(0.f, 2.f, 0.f))});
	Mesh->SetSkeletalMesh(Skeleton);
	Mesh->SetWorldLocation(FVector(100.f, 0.f, 0.f));

	// The offsets add up along the chain: the component at x 100, the root 10 up, the hand 5 along
	// X and the socket 2 along Y give (105, 2, 10).
	EXPECT_TRUE(Mesh->GetSocketLocation(TEXT("Muzzle")).Equals(FVector(105.f, 2.f, 10.f)));
	EXPECT_TRUE(Mesh->GetBoneLocation(TEXT("hand_r")).Equals(FVector(105.f, 0.f, 10.f)));
	EXPECT_TRUE(Mesh->GetBoneLocation(TEXT("hand_r"), EBoneSpaces::ComponentSpace).Equals(FVector(5.f, 0.f, 10.f)));
	// An unknown socket falls back to the component's own location, so a caller that has to tell
	// the two apart asks DoesSocketExist.
	EXPECT_TRUE(Mesh->GetSocketLocation(TEXT("NoSuchSocket")).Equals(FVector(100.f, 0.f, 0.f)));
	EXPECT_TRUE(Mesh->DoesSocketExist(TEXT("Muzzle")));
	EXPECT_FALSE(Mesh->DoesSocketExist(TEXT("NoSuchSocket")));

	Mesh->SetWorldRotation(FRotator(0.f, 90.f, 0.f));
	// A quarter turn about Z takes the socket's component-space (5, 2, 10) to (-2, 5, 10); adding
	// the component's x of 100 gives (98, 5, 10).
	EXPECT_TRUE(Mesh->GetSocketLocation(TEXT("Muzzle")).Equals(FVector(98.f, 5.f, 10.f), 1e-3f));

	// The poses worked out once follow later edits of the skeleton: a moved root, a new parent,
	// an added bone.
	Mesh->SetWorldRotation(FRotator::ZeroRotator);
	Skeleton->Bones[0].RefPose.SetTranslation(FVector(0.f, 0.f, 20.f));
	EXPECT_TRUE(Mesh->GetBoneLocation(TEXT("hand_r"), EBoneSpaces::ComponentSpace).Equals(FVector(5.f, 0.f, 20.f)));
	Skeleton->Bones.Add(FMeshBoneInfo{TEXT("finger"), 1, FTransform(FVector(1.f, 0.f, 0.f))});
	// The finger stands 1 beyond the hand, at (6, 0, 20) in component space, which is exactly the
	// probed world point.
	EXPECT_EQ(Mesh->FindClosestBone(FVector(106.f, 0.f, 20.f)), FName(TEXT("finger")));
	// Under the root the finger loses the hand's offset of 5. No bone is added here, so a cache
	// that watched the number of bones alone would miss this edit.
	Skeleton->Bones[2].ParentIndex = 0;
	EXPECT_TRUE(Mesh->GetBoneLocation(TEXT("finger"), EBoneSpaces::ComponentSpace).Equals(FVector(1.f, 0.f, 20.f)));
}

TEST_F(FAnimationTest, TheAnimInstanceComesFromTheClass)
{
	EXPECT_EQ(Mesh->GetAnimClass(), UAnimInstance::StaticClass());
	EXPECT_EQ(Anim->GetOwningComponent(), Mesh);
	EXPECT_EQ(Anim->GetOwningActor(), Owner);
	Mesh->SetAnimInstanceClass(nullptr);
	EXPECT_EQ(Mesh->GetAnimInstance(), nullptr);
	Mesh->SetAnimInstanceClass(UAnimInstance::StaticClass());
	ASSERT_NE(Mesh->GetAnimInstance(), nullptr);
	// Setting the class again makes a new instance and does not bring back the old one, which Anim
	// still points to.
	EXPECT_NE(Mesh->GetAnimInstance(), Anim);
}

TEST_F(FAnimationTest, SectionQueriesFollowTheStartTimes)
{
	UAnimMontage* Montage = MakeSectionedMontage();
	// Names compare without regard to case, so "loop" counts as a duplicate of "Loop". It is
	// refused with INDEX_NONE and the sections stay as they were.
	EXPECT_EQ(Montage->AddAnimCompositeSection(TEXT("loop"), 0.2f), INDEX_NONE);
	EXPECT_EQ(Montage->CompositeSections.Num(), 3);

	struct FCase
	{
		const TCHAR* Name;
		int32 Index;
		float Length;
	};
	// Added out of order, kept in time order; the last section runs to the montage's end and an
	// unknown one ends where the first begins, as the engine's montage reports them.
	const FCase Cases[] = {{TEXT("Intro"), 0, 0.5f}, {TEXT("LOOP"), 1, 0.5f}, {TEXT("Outro"), 2, 0.5f}, {TEXT("Missing"), INDEX_NONE, 0.f}};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Montage->GetSectionIndex(Case.Name), Case.Index) << Case.Name;
		EXPECT_FLOAT_EQ(Montage->GetSectionLength(Case.Index), Case.Length) << Case.Name;
	}
	EXPECT_EQ(Montage->GetSectionName(2), FName(TEXT("Outro")));
	EXPECT_TRUE(Montage->GetSectionName(3).IsNone());
	// Index 3 is one past the last section and gives the montage's whole length.
	EXPECT_FLOAT_EQ(Montage->GetSectionLength(3), 1.5f);

	// A shared boundary belongs to the later section, so 0.5 is already Loop. The montage's end at
	// 1.5 still counts as Outro, while positions outside the montage have no section.
	const TPair<float, int32> Positions[] = {{0.f, 0}, {0.4999f, 0}, {0.5f, 1}, {1.5f, 2}, {1.6f, INDEX_NONE}, {-0.1f, INDEX_NONE}};
	for (const TPair<float, int32>& Position : Positions)
	{
		EXPECT_EQ(Montage->GetSectionIndexFromPosition(Position.Key), Position.Value) << Position.Key;
	}
}

TEST_F(FAnimationTest, SectionMetaDataByNameOrForAll)
{
	UAnimMontage* Montage = MakeSectionedMontage();
	auto AddMetaData = [Montage](int32 Section, const TCHAR* Tag)
	{
		UTestSectionMetaData* Data = NewObject<UTestSectionMetaData>(Montage);
		Data->Tag = Tag;
		Montage->CompositeSections[Section].MetaData.Add(Data);
	};
	AddMetaData(0, TEXT("A"));
	AddMetaData(2, TEXT("B"));
	AddMetaData(2, TEXT("C"));
	// Joins the tags in list order, so the comparisons check the order as well as the contents.
	// The cast result is used unchecked because the tests put in entries of this one type.
	auto Tags = [](const TArray<UAnimMetaData*>& List)
	{
		FString Result;
		for (UAnimMetaData* Data : List)
		{
			Result += Cast<UTestSectionMetaData>(Data)->Tag.ToString();
		}
		return Result;
	};
	EXPECT_EQ(Tags(Montage->GetSectionMetaData(TEXT("Outro"))), TEXT("BC"));
	EXPECT_EQ(Tags(Montage->GetSectionMetaData(TEXT("Loop"), false)), TEXT(""));
	// No name means all sections, gathered in section order.
	EXPECT_EQ(Tags(Montage->GetSectionMetaData(NAME_None)), TEXT("ABC"));
	EXPECT_EQ(Tags(Montage->GetSectionMetaData(TEXT("Missing"))), TEXT(""));
}

TEST_F(FAnimationTest, PlayFollowsTheSectionLinksAndEndsWhereALinkIsMissing)
{
	UAnimMontage* Montage = MakeSectionedMontage();
	// Lies inside Outro, so it stays silent for as long as Loop keeps returning to itself.
	UTestWindowNotifyState* OutroWindow = AddWindow(Montage, 1.1f, 0.2f);
	Anim->Montage_Play(Montage);
	Step(0.3f, 2);
	EXPECT_EQ(Anim->Montage_GetCurrentSection(), FName(TEXT("Loop")));
	// 0.6 + 0.3 + 0.3: the loop's end at 1.0 carries 0.2 over to its own start.
	Step(0.3f, 2);
	EXPECT_NEAR(Anim->Montage_GetPosition(Montage), 0.7f, 1e-4f);
	EXPECT_EQ(Anim->Montage_GetCurrentSection(Montage), FName(TEXT("Loop")));
	EXPECT_TRUE(OutroWindow->Calls.IsEmpty());

	// The link changes for this instance only; the outro has none, so the montage ends after it.
	Anim->Montage_SetNextSection(TEXT("Loop"), TEXT("Outro"), Montage);
	// The montage asset is shared by its playings, so its own link must still read Loop.
	EXPECT_EQ(Montage->CompositeSections[1].NextSectionName, FName(TEXT("Loop")));
	Step(0.3f, 2);
	// 0.7 plus 0.6 passes Loop's end at 1.0. Outro starts at that very time, so the position
	// simply runs on to 1.3.
	EXPECT_NEAR(Anim->Montage_GetPosition(Montage), 1.3f, 1e-4f);
	EXPECT_TRUE(Listener->Heard.IsEmpty());
	// 1.3 plus 0.3 passes Outro's end at 1.5, and without a link there is nowhere to go on.
	Step(0.3f);
	EXPECT_EQ(Anim->GetCurrentActiveMontage(), nullptr);
	EXPECT_EQ(Listener->Heard, (TArray<FString>{TEXT("BlendingOut:Completed"), TEXT("Ended:Completed")}));
	EXPECT_EQ(OutroWindow->Calls.Last(), TEXT("End"));
}

TEST_F(FAnimationTest, AnUnlinkedSectionEndsTheMontageBeforeTheRest)
{
	UAnimMontage* Montage = MakeSectionedMontage();
	Montage->CompositeSections[0].NextSectionName = NAME_None;
	Anim->Montage_Play(Montage);
	// Intro ends at 0.5, which the second step passes. The montage then ends as completed,
	// although Loop and Outro still lie ahead in time.
	Step(0.3f, 2);
	EXPECT_EQ(Anim->GetCurrentActiveMontage(), nullptr);
	EXPECT_EQ(Listener->Heard, (TArray<FString>{TEXT("BlendingOut:Completed"), TEXT("Ended:Completed")}));
}

TEST_F(FAnimationTest, JumpsSkipTheNotifiesBetweenAndIgnoreUnknownSections)
{
	UAnimMontage* Montage = MakeSectionedMontage();
	UTestWindowNotifyState* IntroWindow = AddWindow(Montage, 0.f, 0.4f);
	UTestWindowNotifyState* LoopWindow = AddWindow(Montage, 0.6f, 0.2f);
	Anim->Montage_Play(Montage);
	Step(0.1f);
	// Leaves Intro while its window is open and passes over Loop's window. The first must still
	// get its End, without another tick, and the second must never begin.
	Anim->Montage_JumpToSection(TEXT("Outro"), Montage);
	EXPECT_FLOAT_EQ(Anim->Montage_GetPosition(Montage), 1.f);
	// An unknown section is ignored: the position stays where the last jump put it.
	Anim->Montage_JumpToSection(TEXT("Missing"));
	EXPECT_FLOAT_EQ(Anim->Montage_GetPosition(Montage), 1.f);
	Step(0.1f);
	EXPECT_EQ(IntroWindow->Calls, (TArray<FString>{TEXT("Begin(0.40)"), TEXT("Tick(0.10)"), TEXT("End")}));
	EXPECT_TRUE(LoopWindow->Calls.IsEmpty());
	EXPECT_EQ(Anim->Montage_GetCurrentSection(), FName(TEXT("Outro")));
}

TEST_F(FAnimationTest, BackwardsPlayFollowsTheLinksInReverse)
{
	UAnimMontage* Montage = MakeSectionedMontage();
	Anim->Montage_Play(Montage, -1.f);
	// In backwards play a jump lands at the section's end, since that is where play enters it.
	Anim->Montage_JumpToSection(TEXT("Loop"));
	// Just inside the loop's end, so that the position belongs to it.
	EXPECT_EQ(Anim->Montage_GetCurrentSection(), FName(TEXT("Loop")));
	EXPECT_NEAR(Anim->Montage_GetPosition(Montage), 1.f, 1e-3f);
	// Back through the loop's start into the intro (the first section leading to the loop), then
	// out of the montage's start.
	Step(0.3f, 2);
	EXPECT_EQ(Anim->Montage_GetCurrentSection(), FName(TEXT("Intro")));
	// 1.0 less 0.6 is 0.4, inside Intro. The next two steps would take the position below 0, which
	// ends the montage as completed, not as interrupted.
	EXPECT_NEAR(Anim->Montage_GetPosition(Montage), 0.4f, 1e-3f);
	Step(0.3f, 2);
	EXPECT_EQ(Anim->GetCurrentActiveMontage(), nullptr);
	EXPECT_EQ(Listener->Heard, (TArray<FString>{TEXT("BlendingOut:Completed"), TEXT("Ended:Completed")}));
}

TEST_F(FAnimationTest, MontageNotifiesByNameCarryTheirInstanceAndEvent)
{
	UAnimMontage* Montage = MakeMontage(1.f);
	auto AddNamed = [Montage](const TCHAR* Name, float Start, float Duration) { AddNamedMontageNotify(Montage, Name, Start, Duration); };
	AddNamed(TEXT("Damage"), 0.2f, 0.3f);
	AddNamed(TEXT("Exit"), 0.55f, 0.f);
	// Runs from 0.8 to 1.3, past the montage's end at 1.0, so its End comes from the montage
	// finishing. That is what "at the end" marks in the expected text.
	AddNamed(TEXT("Tail"), 0.8f, 0.5f);
	UTestMontageListener* Names = NewObject<UTestMontageListener>();
	Anim->OnPlayMontageNotifyBegin.AddDynamic(Names, &UTestMontageListener::HandleNotifyBegin);
	Anim->OnPlayMontageNotifyEnd.AddDynamic(Names, &UTestMontageListener::HandleNotifyEnd);

	Anim->Montage_Play(Montage);
	const int32 First = Anim->GetActiveMontageInstance()->GetInstanceID();
	// Six steps reach 0.6: Damage begins at 0.2 and ends at 0.5, and Exit follows at 0.55. Exit
	// has no duration, so it gives a Begin and no End.
	Step(0.1f, 6);
	// A second playing of the same montage is told apart by its instance; the first one's open
	// window ends with the first's id when the second interrupts it.
	Anim->Montage_Play(Montage, 1.f, EMontagePlayReturnType::MontageLength, 0.3f);
	const int32 Second = Anim->GetActiveMontageInstance()->GetInstanceID();
	// Starting at 0.3 puts the second playing inside Damage, so that window begins for it too,
	// with its full range from 0.20 to 0.50. Eight steps are more than the remaining 0.7 seconds
	// need.
	Step(0.1f, 8);
	const TArray<FString> Expected = {
		FString::Printf(TEXT("Begin:Damage@%d(0.20..0.50)"), First),
		FString::Printf(TEXT("End:Damage@%d"), First),
		FString::Printf(TEXT("Begin:Exit@%d(0.55..0.55)"), First),
		FString::Printf(TEXT("Begin:Damage@%d(0.20..0.50)"), Second),
		FString::Printf(TEXT("End:Damage@%d"), Second),
		FString::Printf(TEXT("Begin:Exit@%d(0.55..0.55)"), Second),
		FString::Printf(TEXT("Begin:Tail@%d(0.80..1.30)"), Second),
		FString::Printf(TEXT("End:Tail@%d at the end"), Second),
	};
	EXPECT_EQ(Names->Heard, Expected);
}

TEST_F(FAnimationTest, AnInstantNotifyTheAnimInstanceHandlesDoesNotRunButWindowsAlwaysDo)
{
	// Changing the class replaces the fixture's anim instance, so the rest of this test works with
	// Swallowing and leaves Anim and Listener alone.
	Mesh->SetAnimInstanceClass(UTestSwallowingAnimInstance::StaticClass());
	UTestSwallowingAnimInstance* Swallowing = Cast<UTestSwallowingAnimInstance>(Mesh->GetAnimInstance());
	ASSERT_NE(Swallowing, nullptr);
	// Window is listed as well, to show that the list has no effect on a notify with a duration.
	Swallowing->Swallowed = {TEXT("Hidden"), TEXT("Window")};
	UAnimMontage* Montage = MakeMontage(1.f);
	AddNamedMontageNotify(Montage, TEXT("Shown"), 0.2f, 0.f);
	AddNamedMontageNotify(Montage, TEXT("Hidden"), 0.3f, 0.f);
	AddNamedMontageNotify(Montage, TEXT("Window"), 0.4f, 0.2f);
	UTestMontageListener* Names = NewObject<UTestMontageListener>();
	Swallowing->OnPlayMontageNotifyBegin.AddDynamic(Names, &UTestMontageListener::HandleNotifyBegin);
	Swallowing->Montage_Play(Montage);
	Step(0.1f, 12);
	ASSERT_EQ(Names->Heard.Num(), 2);
	EXPECT_TRUE(Names->Heard[0].StartsWith(TEXT("Begin:Shown@")));
	EXPECT_TRUE(Names->Heard[1].StartsWith(TEXT("Begin:Window@"))) << "a window is no instant notify: never asked";
	// Both instant notifies were asked about, in order of time; the answer for Hidden kept it from
	// running.
	EXPECT_EQ(Swallowing->Asked, (TArray<FName>{TEXT("Shown"), TEXT("Hidden")}));
}

TEST_F(FAnimationTest, AnInstancesOwnDelegatesRunFirstAndOnlyForIt)
{
	UAnimMontage* Montage = MakeMontage(0.3f);
	UTestMontageListener* Own = Listener;
	FOnMontageBlendingOutStarted BlendingOut;
	BlendingOut.BindUObject(Own, &UTestMontageListener::HandleInstanceBlendingOut);
	FOnMontageEnded Ended;
	Ended.BindUObject(Own, &UTestMontageListener::HandleInstanceEnded);

	// The delegates are attached to a playing, so the montage has to be active before they are
	// set.
	Anim->Montage_Play(Montage);
	Anim->Montage_SetBlendingOutDelegate(BlendingOut, Montage);
	Anim->Montage_SetEndDelegate(Ended, Montage);
	Step(0.1f, 4);
	// For both events the instance's own delegate is heard just before the broadcast to everyone.
	EXPECT_EQ(Listener->Heard, (TArray<FString>{TEXT("Instance:BlendingOut"), TEXT("BlendingOut:Completed"), TEXT("Instance:Ended"), TEXT("Ended:Completed")}));

	// A new playing starts without them; an unbound one stays silent.
	Listener->Heard.Reset();
	Anim->Montage_Play(Montage);
	Anim->Montage_SetEndDelegate(Ended, Montage);
	Anim->GetActiveMontageInstance()->OnMontageEnded.Unbind();
	Anim->Montage_Stop(0.1f);
	EXPECT_EQ(Listener->Heard, (TArray<FString>{TEXT("BlendingOut:Interrupted"), TEXT("Ended:Interrupted")}));
}

// The physics asset's bodies follow their bones: the nearest body's surface point, its bone and
// distance; a point inside a body is its own closest point; bodies of unknown bones are skipped.
// A poseable mesh takes the mesh's slots and reference pose; a copy of another mesh's pose goes
// bone by bone of the same name and then stays, however the source moves.
TEST_F(FAnimationTest, APoseableMeshCopiesAPoseOnceBoneByBoneOfTheSameName)
{
	// The two meshes share just the name "root"; "hand_r" and "tail" have no partner in the other
	// mesh.
	USkeletalMesh* Skeleton = NewObject<USkeletalMesh>();
	Skeleton->Bones.Add(FMeshBoneInfo{TEXT("root"), INDEX_NONE, FTransform(FVector(0.f, 0.f, 10.f))});
	Skeleton->Bones.Add(FMeshBoneInfo{TEXT("hand_r"), 0, FTransform(FVector(5.f, 0.f, 0.f))});
	USkeletalMesh* Posed = NewObject<USkeletalMesh>();
	Posed->Bones.Add(FMeshBoneInfo{TEXT("root"), INDEX_NONE, FTransform(FVector(0.f, 0.f, 30.f))});
	Posed->Bones.Add(FMeshBoneInfo{TEXT("tail"), 0, FTransform(FVector(-5.f, 0.f, 0.f))});
	Skeleton->Materials.SetNum(2);
	UPoseableMeshComponent* Poseable = NewObject<UPoseableMeshComponent>();
	Poseable->SetSkinnedAssetAndUpdate(Skeleton);
	EXPECT_EQ(Poseable->GetNumMaterials(), 2) << "one slot a slot of the mesh";
	ASSERT_EQ(Poseable->GetComponentSpacePose().Num(), 2);
	EXPECT_TRUE(Poseable->GetComponentSpacePose()[1].GetLocation().Equals(FVector(5.f, 0.f, 10.f))) << "the reference pose";

	Mesh->SetSkeletalMesh(Posed);
	Mesh->SetWorldLocation(FVector(100.f, 0.f, 0.f));
	Poseable->CopyPoseFromSkeletalComponent(Mesh);
	EXPECT_EQ(Poseable->GetPoseCopyCount(), 1);
	// The source stands at x 100 in the world, yet the copied root has x 0: the copy takes
	// component space and leaves the source's placement out.
	EXPECT_TRUE(Poseable->GetComponentSpacePose()[0].GetLocation().Equals(FVector(0.f, 0.f, 30.f))) << "the source's root, in the component's space";
	// The hand stays at height 10 although its parent is now at 30. The copy does not rebuild
	// unmatched bones from their parents.
	EXPECT_TRUE(Poseable->GetComponentSpacePose()[1].GetLocation().Equals(FVector(5.f, 0.f, 10.f))) << "a bone the source lacks keeps its own";
	Mesh->SetWorldLocation(FVector(500.f, 0.f, 0.f));
	EXPECT_TRUE(Poseable->GetComponentSpacePose()[0].GetLocation().Equals(FVector(0.f, 0.f, 30.f))) << "frozen until the next copy";
}

// Posed bone by bone, each bone stands on its parent; a bone without an entry takes the identity.
TEST(PoseableMeshTest, BoneSpaceTransformsMakeTheComponentSpacePoseFromTheRootDown)
{
	USkeletalMesh* Skeleton = NewObject<USkeletalMesh>();
	Skeleton->Bones.Add(FMeshBoneInfo{TEXT("root"), INDEX_NONE, FTransform(FVector(0.f, 0.f, 10.f))});
	Skeleton->Bones.Add(FMeshBoneInfo{TEXT("spine"), 0, FTransform(FVector(0.f, 0.f, 20.f))});
	Skeleton->Bones.Add(FMeshBoneInfo{TEXT("hand_r"), 1, FTransform(FVector(5.f, 0.f, 0.f))});
	UPoseableMeshComponent* Poseable = NewObject<UPoseableMeshComponent>();
	Poseable->SetSkinnedAssetAndUpdate(Skeleton);
	ASSERT_EQ(Poseable->BoneSpaceTransforms.Num(), 3) << "the reference pose, bone by bone";
	EXPECT_TRUE(Poseable->BoneSpaceTransforms[2].GetLocation().Equals(FVector(5.f, 0.f, 0.f)));

	// The spine turned a quarter about Z: the hand, 5 along its X, swings to the spine's Y.
	Poseable->BoneSpaceTransforms[1] = FTransform(FQuat(FVector::UpVector, HALF_PI), FVector(0.f, 0.f, 20.f));
	// Turns the bone-by-bone transforms into component space, parents first. The spine stands at
	// 10 + 20 = 30, and the hand's offset of 5 along X becomes 5 along Y at the same height.
	Poseable->RefreshBoneTransforms();
	ASSERT_EQ(Poseable->GetComponentSpacePose().Num(), 3);
	EXPECT_TRUE(Poseable->GetComponentSpacePose()[1].GetLocation().Equals(FVector(0.f, 0.f, 30.f), 1e-3f));
	EXPECT_TRUE(Poseable->GetComponentSpacePose()[2].GetLocation().Equals(FVector(0.f, 5.f, 30.f), 1e-3f));

	// Leaves an entry for the root alone. Spine and hand then add nothing of their own, so the
	// hand ends up at the root's height of 10.
	Poseable->BoneSpaceTransforms.SetNum(1);
	Poseable->RefreshBoneTransforms();
	EXPECT_TRUE(Poseable->GetComponentSpacePose()[2].GetLocation().Equals(FVector(0.f, 0.f, 10.f), 1e-3f)) << "missing entries are the identity";
}

TEST(PhysicsAssetTest, TheClosestPointIsOnTheNearestBodyPosedByItsBone)
{
	USkeletalMesh* Skeleton = NewObject<USkeletalMesh>();
	FMeshBoneInfo Root;
	Root.Name = TEXT("root");
	FMeshBoneInfo Head;
	Head.Name = TEXT("head");
	Head.ParentIndex = 0;
	Head.RefPose = FTransform(FVector(0.f, 0.f, 150.f));
	Skeleton->Bones = {Root, Head};
	UPhysicsAsset* Asset = NewObject<UPhysicsAsset>();
	FPhysicsAssetBody Body;
	Body.BoneName = TEXT("root");
	Body.Center = FVector(0.f, 0.f, 50.f);
	Body.Radius = 30.f;
	// Length covers the straight part without the round ends. Centred at 50, it reaches from 0 to
	// 100, and the radius of 30 extends the surface from -30 to 130.
	Body.Length = 100.f;
	FPhysicsAssetBody Box;
	Box.BoneName = TEXT("head");
	Box.Shape = EPhysicsAssetShape::Box;
	Box.BoxExtent = FVector(10.f);
	// A copy of the capsule that differs in its place and in a bone the mesh lacks, so the unknown
	// name is what leaves it out.
	FPhysicsAssetBody Missing = Body;
	Missing.BoneName = TEXT("tail");
	Missing.Center = FVector(500.f, 0.f, 0.f);
	Asset->Bodies = {Body, Box, Missing};
	USkeletalMeshComponent* Mesh = NewObject<USkeletalMeshComponent>();
	Mesh->SetSkeletalMesh(Skeleton);
	Mesh->PhysicsAssetOverride = Asset;
	// Moved off the origin so that the expected points also prove the bodies follow the component.
	Mesh->SetWorldLocation(FVector(1000.f, 0.f, 0.f));

	struct FCase
	{
		const char* Name;
		FVector Point;
		FVector Expected;
		FName Bone;
		float Distance;
	};
	const FCase Cases[] = {
		{"beside the capsule", FVector(1100.f, 0.f, 60.f), FVector(1030.f, 0.f, 60.f), TEXT("root"), 70.f},
		{"below the capsule's end", FVector(1000.f, 0.f, -100.f), FVector(1000.f, 0.f, -30.f), TEXT("root"), 70.f},
		{"above the head's box", FVector(1000.f, 0.f, 200.f), FVector(1000.f, 0.f, 160.f), TEXT("head"), 40.f},
		{"inside the capsule", FVector(1010.f, 0.f, 50.f), FVector(1010.f, 0.f, 50.f), TEXT("root"), 0.f},
		{"where the unknown bone's body would be", FVector(1500.f, 0.f, 0.f), FVector(1030.f, 0.f, 0.f), TEXT("root"), 470.f},
	};
	// Above the head the box's top is at 150 + 10 = 160, 40 below the point, while the capsule's
	// top at 130 would be 70 away, so the box wins. In the last case the skipped body would have
	// contained the point and given 0; the capsule's side at 1030 gives 470.
	for (const FCase& Case : Cases)
	{
		FClosestPointOnPhysicsAsset Closest;
		ASSERT_TRUE(Mesh->GetClosestPointOnPhysicsAsset(Case.Point, Closest, false)) << Case.Name;
		EXPECT_TRUE(Closest.ClosestWorldPosition.Equals(Case.Expected, 1e-3f)) << Case.Name << " " << TCHAR_TO_UTF8(*Closest.ClosestWorldPosition.ToString());
		EXPECT_EQ(Closest.BoneName, Case.Bone) << Case.Name;
		EXPECT_NEAR(Closest.Distance, Case.Distance, 1e-3f) << Case.Name;
	}
	Mesh->PhysicsAssetOverride = nullptr;
	FVector Point;
	EXPECT_FALSE(Mesh->GetClosestPointOnPhysicsAsset(FVector::ZeroVector, Point)) << "no asset, no body";
}

TEST_F(FAnimationTest, AStoppedPlayingIsReusedOnlyOnceNothingHoldsItAndStartsAfresh)
{
	UAnimMontage* Sectioned = MakeSectionedMontage();
	UAnimMontage* Plain = MakeMontage(0.2f);
	// Long enough to be open when the first playing is stopped, so that a leftover open window
	// would show in the reused instance.
	AddWindow(Sectioned, 0.f, 1.f);
	Anim->Montage_Play(Sectioned);
	Anim->Montage_SetNextSection(TEXT("Intro"), TEXT("Outro"), Sectioned);
	Step(0.1f);
	const FAnimMontageInstance* First = Anim->GetActiveMontageInstance();
	// Copied before the stop, because the storage First points to is about to carry another
	// playing and its new id.
	const int32 FirstID = First->GetInstanceID();
	Anim->Montage_Stop(0.f);

	// The stopped playing comes back as the next one, with nothing of the last: a new id, the
	// new montage's links, no open window, the start position.
	Anim->Montage_Play(Sectioned, 1.f, EMontagePlayReturnType::MontageLength, 0.2f);
	const FAnimMontageInstance* Second = Anim->GetActiveMontageInstance();
	// First is used here for its address alone.
	EXPECT_EQ(Second, First) << "its storage is reused";
	EXPECT_NE(Second->GetInstanceID(), FirstID);
	EXPECT_EQ(Second->GetNextSectionID(0), 1) << "Intro leads to Loop again";
	// The start at 0.2 lies inside the window, but no update has run yet, so nothing may be open;
	// an entry here would have been carried over.
	EXPECT_TRUE(Second->ActiveNotifyStates.IsEmpty());
	EXPECT_TRUE(Second->IsActive() && !Second->WasInterrupted());
	EXPECT_NEAR(Second->GetPosition(), 0.2f, 1e-6f);

	// A playing that ended inside an update is held by its queued ending: the next one started
	// before the ending is told gets other storage, and the ending still names its own montage.
	Anim->Montage_Play(Plain);
	const FAnimMontageInstance* Ending = Anim->GetActiveMontageInstance();
	// Starting Plain interrupts the playing before it, and those events must not mix with the ones
	// checked below.
	Listener->Heard.Reset();
	// Called directly instead of through a world step, so the ending is queued but not yet told.
	// 0.5 seconds take Plain well past its length of 0.2.
	Anim->UpdateAnimation(0.5f);
	Anim->Montage_Play(Sectioned);
	EXPECT_NE(Anim->GetActiveMontageInstance(), Ending);
	// The events come out now and still say Completed, although another montage has started since.
	Anim->DispatchQueuedAnimEvents();
	EXPECT_EQ(Listener->Heard, (TArray<FString>{TEXT("BlendingOut:Completed"), TEXT("Ended:Completed")}));
	EXPECT_EQ(Anim->GetCurrentActiveMontage(), Sectioned);
}

TEST_F(FAnimationTest, ANewerMontageCrossfadesWithTheOneItReplaces)
{
	UAnimMontage* First = MakeMontage(1.f, 0.2f);
	UAnimMontage* Second = MakeMontage(1.f, 0.5f);
	const TMap<const UAnimMontage*, FString> Names = {{First, TEXT("First")}, {Second, TEXT("Second")}};
	Anim->Montage_Play(First);
	EXPECT_EQ(DescribeInstances(Names), TEXT("First 0.00*")) << "it blends in from nothing";
	Step(0.1f);
	// 0.1 of the 0.2 second blend-in is half the weight.
	EXPECT_EQ(DescribeInstances(Names), TEXT("First 0.50*"));

	// The newer one's blend-in is the older one's blend-out: one is told at once, the other
	// blends out from where it was, holding its position.
	Anim->Montage_Play(Second);
	EXPECT_EQ(Listener->Heard, (TArray<FString>{TEXT("BlendingOut:Interrupted")}));
	EXPECT_EQ(Anim->GetCurrentActiveMontage(), Second);
	EXPECT_EQ(Anim->GetActiveInstanceForMontage(First), nullptr);
	EXPECT_FALSE(Anim->Montage_IsPlaying(First));
	// Instances are listed oldest first, so index 0 is the one being replaced. It may be used
	// until it has ended and left the list.
	const FAnimMontageInstance* Fading = Anim->GetMontageInstances()[0].Get();
	const float HeldPosition = Fading->GetPosition();
	Step(0.1f);
	// The older montage fades over the newer one's 0.5 seconds, not over its own 0.2: from 0.50 it
	// falls by a fifth to 0.40 while the newer one rises to 0.20. After 0.3 seconds they stand at
	// 0.20 and 0.60.
	EXPECT_EQ(DescribeInstances(Names), TEXT("First 0.40, Second 0.20*"));
	Step(0.2f);
	EXPECT_EQ(DescribeInstances(Names), TEXT("First 0.20, Second 0.60*"));
	EXPECT_EQ(Fading->GetPosition(), HeldPosition);
	EXPECT_EQ(Listener->Heard.Num(), 1) << "not ended while it still weighs something";
	// 0.6 seconds in all exceed the blend of 0.5, so the older instance is gone and its Ended has
	// been told.
	Step(0.3f);
	EXPECT_EQ(DescribeInstances(Names), TEXT("Second 1.00*"));
	EXPECT_EQ(Listener->Heard, (TArray<FString>{TEXT("BlendingOut:Interrupted"), TEXT("Ended:Interrupted")}));
}

TEST_F(FAnimationTest, AStoppedMontageBlendsOutOverTheStopsTimeAlongItsCurve)
{
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(UAnimInstance&, UAnimMontage&)> Stop;
		float WeightAfterATenth;
	};
	// A quarter of the way through its blend-out: the montage's own cubic curve is at 0.15625.
	const FCase Cases[] = {
		{TEXT("Montage_Stop: the montage's curve"), [](UAnimInstance& A, UAnimMontage& M) { A.Montage_Stop(0.4f, &M); }, 0.84375f},
		{TEXT("a blend of its own"), [](UAnimInstance& A, UAnimMontage& M) { A.Montage_StopWithBlendOut(FAlphaBlendArgs(0.4f), &M); }, 0.75f},
		{TEXT("the instance's stop"), [](UAnimInstance& A, UAnimMontage& M) { A.GetActiveInstanceForMontage(&M)->Stop(FAlphaBlendArgs(0.4f)); }, 0.75f},
		{TEXT("its group"), [](UAnimInstance& A, UAnimMontage& M) { A.Montage_StopGroupByName(0.4f, M.GetGroupName()); }, 0.84375f},
	};
	// After 0.1 of 0.4 seconds the linear blend has lost a quarter and stands at 0.75. The cubic
	// curve gives 3 * 0.25 * 0.25 - 2 * 0.25 * 0.25 * 0.25 = 0.15625, which leaves 0.84375. Stops
	// that take a time use the montage's curve; stops that take blend arguments bring their own.
	for (const FCase& Case : Cases)
	{
		// A blend-in of 0 gives the montage its full weight from the start, so the blend-out is
		// measured from 1.
		UAnimMontage* Montage = MakeMontage(1.f, 0.f);
		Montage->BlendOutOption = EAlphaBlendOption::Cubic;
		// Lies ahead of the position 0.1 at which the montage is stopped, within reach if the
		// position kept moving during the blend-out.
		UTestWindowNotifyState* Later = AddWindow(Montage, 0.3f, 0.2f);
		Listener->Heard.Reset();
		Anim->Montage_Play(Montage);
		Step(0.1f);
		Case.Stop(*Anim, *Montage);
		EXPECT_EQ(Listener->Heard, (TArray<FString>{TEXT("BlendingOut:Interrupted")})) << Case.Name;
		EXPECT_TRUE(Anim->IsAnyMontagePlaying()) << Case.Name;
		ASSERT_EQ(Anim->GetMontageInstances().Num(), 1) << Case.Name;
		// Refers to an instance the anim instance owns, so it is not used after the steps that
		// finish the blend.
		const FAnimMontageInstance& Instance = *Anim->GetMontageInstances()[0];
		EXPECT_FALSE(Instance.IsActive()) << Case.Name;
		EXPECT_EQ(Instance.GetDesiredWeight(), 0.f) << Case.Name;
		Step(0.1f);
		EXPECT_NEAR(Instance.GetWeight(), Case.WeightAfterATenth, 1e-4f) << Case.Name;
		// A stop without blend time would end the montage at once if it still counted as active.
		// The blend already running must go on unchanged instead.
		Anim->Montage_Stop(0.f, Montage);
		EXPECT_EQ(Listener->Heard.Num(), 1) << Case.Name << ": a stopped instance is not stopped again";
		// With the 0.1 seconds already blended, four more steps make 0.5, beyond the blend's 0.4.
		Step(0.1f, 4);
		EXPECT_EQ(Listener->Heard, (TArray<FString>{TEXT("BlendingOut:Interrupted"), TEXT("Ended:Interrupted")})) << Case.Name;
		EXPECT_FALSE(Anim->IsAnyMontagePlaying()) << Case.Name;
		EXPECT_TRUE(Later->Calls.IsEmpty()) << Case.Name << ": no notify fires while it blends out";
	}
}

TEST_F(FAnimationTest, AMontageReplacesOnlyTheActiveMontagesOfItsGroup)
{
	UAnimMontage* Upper = MakeMontage(2.f, 0.f, TEXT("UpperBody"));
	UAnimMontage* UpperToo = MakeMontage(2.f, 0.f, TEXT("UpperBody"));
	UAnimMontage* Full = MakeMontage(2.f, 0.f);
	UAnimMontage* FullToo = MakeMontage(2.f, 0.f);
	const TMap<const UAnimMontage*, FString> Names = {{Upper, TEXT("Upper")}, {UpperToo, TEXT("UpperToo")}, {Full, TEXT("Full")}, {FullToo, TEXT("FullToo")}};
	// The montage was given no slot of its own and accepts the default one. A group's name is not
	// accepted as a slot.
	EXPECT_TRUE(Full->IsValidSlot(TEXT("DefaultSlot")));
	EXPECT_FALSE(Full->IsValidSlot(TEXT("UpperBody")));

	Anim->Montage_Play(Upper);
	Anim->Montage_Play(Full);
	EXPECT_EQ(DescribeInstances(Names), TEXT("Upper 1.00*, Full 1.00*")) << "other groups play beside it";
	Anim->Montage_Play(FullToo);
	EXPECT_EQ(DescribeInstances(Names), TEXT("Upper 1.00*, FullToo 1.00*")) << "its own group's is replaced";
	// The last argument turns off the stopping of the group, so Upper keeps playing beside the new
	// montage.
	Anim->Montage_Play(UpperToo, 1.f, EMontagePlayReturnType::MontageLength, 0.f, false);
	EXPECT_EQ(DescribeInstances(Names), TEXT("Upper 1.00*, FullToo 1.00*, UpperToo 1.00*")) << "without stopping, the group holds both";
	// With several montages active, the one started last is reported.
	EXPECT_EQ(Anim->GetCurrentActiveMontage(), UpperToo);
	// Stops both montages of the group. Their blend time is 0, so they leave the list at once and
	// the other group's montage stays untouched.
	Anim->Montage_StopGroupByName(0.f, TEXT("UpperBody"));
	EXPECT_EQ(DescribeInstances(Names), TEXT("FullToo 1.00*"));
}
