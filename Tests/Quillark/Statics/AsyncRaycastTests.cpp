// Batches of asynchronous line traces from a Blueprint: when the node resumes, what the caller's
// array holds and when, what is ignored, a node started twice, and batches that cannot finish
// normally (an owner that went, traces that never answer).
#include "AsyncRaycastHelperLibrary.h"
#include "AsyncRaycastLatentAction.h"
#include "Engine/LatentActionManager.h"
#include "EngineUtils.h"
#include "GameFramework/Actor.h"
#include "Private/MapFileLoader.h"
#include "StaticsTestTypes.h"
#include "StaticsWorldTest.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	// A wall across X = 5000 (faces at 4950 and 5050), far from the host's character.
	class FAsyncRaycastTest : public FStaticsWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FStaticsWorldTest::SetUp();
			// The box is centred at X 5000 with a half-width of 50 and spans Y 4500 to 5500, which
			// decides below which rays meet it and at which X.
			ASSERT_TRUE(FMapFileLoader::LoadTextIntoWorld(World, TEXT("[Box Wall]\nLocation=(X=5000,Y=5000,Z=0)\nExtent=(X=50,Y=500,Z=500)\n"), TEXT("RaycastTest")));
			Owner = NewObject<URaycastBatchOwner>(World);
			// The loader only reports success, so the wall is picked out of the world's actors by
			// a part of its name.
			for (TActorIterator<AActor> It(World); It; ++It)
			{
				if (It->GetName().Contains(TEXT("Wall")))
				{
					Wall = *It;
				}
			}
			ASSERT_NE(Wall, nullptr);
		}

		// Linkage 3 is the value the owner is expected to record in Links when the node resumes.
		// The UUID tells nodes of the same owner apart, so a test that wants a new node must pass
		// a new number.
		FLatentActionInfo Latent(int32 UUID) const { return FLatentActionInfo(3, UUID, TEXT("Continue"), Owner); }

		// Makes a ray parallel to the X axis at Z 0. The default Y runs through the middle of the
		// wall, while Y -5000 passes well beside it.
		static FAsyncRaycast Ray(float FromX, float ToX, float Y = 5000.f)
		{
			FAsyncRaycast Raycast;
			Raycast.Start = FVector(FromX, Y, 0.f);
			Raycast.End = FVector(ToX, Y, 0.f);
			return Raycast;
		}

		void Start(UObject* Context, TArray<FAsyncRaycast>& Raycasts, int32 UUID, bool bIgnoreSelf = false, const TArray<AActor*>& Ignored = {})
		{
			UAsyncRaycastHelperLibrary::RaycastAsync(Context, Raycasts, TraceTypeQuery1, false, bIgnoreSelf, Ignored, Latent(UUID));
		}

		// Counts what still waits on behalf of Owner: 1 while a batch is in flight, 0 once it has
		// resumed and been removed.
		int32 PendingActions() const { return World->GetLatentActionManager().GetNumActionsForObject(Owner); }

		URaycastBatchOwner* Owner = nullptr;
		AActor* Wall = nullptr;
	};
}

TEST_F(FAsyncRaycastTest, TheNodeResumesOnceEveryTraceAnsweredAndOnlyThenFillsTheCallersArray)
{
	// The first ray meets the near face at 4950, the second stops at 4900, 50 short of it, the
	// third comes from the other side and meets 5050, and the fourth misses because of its Y.
	Owner->Raycasts = {Ray(4000.f, 6000.f), Ray(4000.f, 4900.f), Ray(6000.f, 4000.f), Ray(4000.f, 6000.f, -5000.f)};
	Start(World, Owner->Raycasts, 1);
	EXPECT_EQ(PendingActions(), 1);
	Step();
	EXPECT_TRUE(Owner->Links.IsEmpty()) << "traces asked this frame answer at its end";
	for (const FAsyncRaycast& Raycast : Owner->Raycasts)
	{
		EXPECT_FALSE(Raycast.HitReturn) << "the caller's array is written only at completion";
	}
	Step();
	// One entry for four rays: the node resumes per batch, not per trace.
	ASSERT_EQ(Owner->Links, TArray<int32>({3}));
	EXPECT_EQ(PendingActions(), 0);
	ASSERT_EQ(Owner->Raycasts.Num(), 4);
	const bool Hits[] = {true, false, true, false};
	const float ImpactX[] = {4950.f, 0.f, 5050.f, 0.f};
	for (int32 Index = 0; Index < 4; ++Index)
	{
		const FAsyncRaycast& Raycast = Owner->Raycasts[Index];
		EXPECT_EQ(Raycast.HitReturn, Hits[Index]) << Index;
		EXPECT_EQ(Raycast.HitResult.bBlockingHit, Hits[Index]) << Index << ": a miss leaves the hit untouched";
		if (Hits[Index])
		{
			EXPECT_NEAR(Raycast.HitResult.ImpactPoint.X, ImpactX[Index], 0.1f) << Index;
			EXPECT_EQ(Raycast.HitResult.GetActor(), Wall) << Index;
		}
	}
	Step(2);
	EXPECT_EQ(Owner->Links.Num(), 1) << "resumes once";
}

TEST_F(FAsyncRaycastTest, IgnoredActorsAndTheContextsOwnActorAreNotHit)
{
	// A plain object whose outer is the wall. It is no actor itself, so ignoring self works for it
	// only if the actor is looked for along its outers.
	UObject* WallPart = NewObject<UObject>(Wall);
	struct FCase
	{
		const char* Name;
		UObject* Context;
		bool bIgnoreSelf;
		bool bIgnoreWall;
		bool bHit;
	};
	const FCase Cases[] = {
		{"nothing ignored", Wall, false, false, true},
		{"in the ignore list", World, false, true, false},
		{"self: the context actor", Wall, true, false, false},
		{"self: the actor among the context's outers", WallPart, true, false, false},
		{"self with a context of no actor", World, true, false, true},
	};
	// Raised before each start, so the cases run as nodes 11 to 15 and none is taken for a repeat
	// of an earlier one.
	int32 UUID = 10;
	for (const FCase& Case : Cases)
	{
		TArray<FAsyncRaycast>& Raycasts = Owner->Raycasts;
		// A fresh array per case clears the previous result, so a hit left from one case cannot
		// pass for the next.
		Raycasts = {Ray(4000.f, 6000.f)};
		Start(Case.Context, Raycasts, ++UUID, Case.bIgnoreSelf, Case.bIgnoreWall ? TArray<AActor*>({Wall}) : TArray<AActor*>());
		Step(2);
		ASSERT_EQ(Raycasts.Num(), 1) << Case.Name;
		EXPECT_EQ(Raycasts[0].HitReturn, Case.bHit) << Case.Name;
	}
	// Each case resumed exactly once, whether its ray hit or not.
	EXPECT_EQ(Owner->Links.Num(), UE_ARRAY_COUNT(Cases));
}

TEST_F(FAsyncRaycastTest, ANodeStillWaitingIsNotRestartedAndAnEmptyBatchResumesAtOnce)
{
	Owner->Raycasts = {Ray(4000.f, 6000.f)};
	Start(World, Owner->Raycasts, 1);
	// Differs from the first batch in length and in outcome, so a mix-up of the two would show in
	// the checks below.
	TArray<FAsyncRaycast> Second = {Ray(4000.f, 4900.f), Ray(4000.f, 4900.f)};
	Start(World, Second, 1);
	EXPECT_EQ(PendingActions(), 1) << "the same node again while it waits";
	Step(2);
	EXPECT_EQ(Owner->Links.Num(), 1);
	EXPECT_TRUE(Owner->Raycasts[0].HitReturn);
	EXPECT_EQ(Second.Num(), 2);
	EXPECT_FALSE(Second[0].TraceHandle.IsValid()) << "the second call started nothing";

	TArray<FAsyncRaycast> Empty;
	Start(World, Empty, 2);
	Step();
	EXPECT_EQ(Owner->Links.Num(), 2) << "no traces: done on the first update";

	// The count stays at the 2 reached by the first node and the empty batch.
	Start(nullptr, Empty, 3);
	Step(2);
	EXPECT_EQ(Owner->Links.Num(), 2) << "no world: nothing starts and the node does not resume";
}

TEST_F(FAsyncRaycastTest, ABatchWhoseOwnerWentWritesNothingAndOneThatCannotBeAnsweredStillResumes)
{
	// The owner is collected while its traces are in flight: neither the array it held nor one
	// that outlives it is written.
	Owner->Raycasts = {Ray(4000.f, 6000.f), Ray(4000.f, 6000.f)};
	// Held by the test rather than by the owner, so it can still be read after the owner is
	// destroyed.
	TArray<FAsyncRaycast> Outliving = {Ray(4000.f, 6000.f)};
	Start(World, Owner->Raycasts, 1);
	Start(World, Outliving, 2);
	// The weak pointer remembers which object the actions were filed under, so the manager can
	// still be asked about it after the collection.
	const TWeakObjectPtr<UObject> Gone(Owner);
	Owner->MarkAsGarbage();
	CollectGarbage(RF_NoFlags);
	Step(3);
	EXPECT_EQ(World->GetLatentActionManager().GetNumActionsForObject(Gone), 0);
	EXPECT_FALSE(Outliving[0].HitReturn);

	// Handles that will never be answered: one of an earlier frame, one never issued.
	Owner = NewObject<URaycastBatchOwner>(World);
	// The trace is asked for normally, then three frames pass, by which time the world no longer
	// keeps its result and the handle is out of date.
	const FTraceHandle Stale = World->AsyncLineTraceByChannel(EAsyncTraceType::Single, FVector(4000.f, 5000.f, 0.f), FVector(6000.f, 5000.f, 0.f), ECC_Visibility);
	Step(3);
	Owner->Raycasts = {Ray(4000.f, 6000.f), Ray(4000.f, 6000.f)};
	// Built by hand instead of through the library so that the handles can be chosen: the first is
	// overwritten with the stale one and the second is left as constructed.
	FAsyncRaycastLatentAction* Action = new FAsyncRaycastLatentAction(World, Owner->Raycasts, Latent(5));
	Action->Raycasts[0].TraceHandle = Stale;
	// The manager takes ownership of the action and deletes it when it is done, so the test
	// neither frees it nor touches it after the next step.
	World->GetLatentActionManager().AddNewAction(Owner, 5, Action);
	Step();
	ASSERT_EQ(Owner->Links.Num(), 1) << "unanswerable traces complete without a hit";
	EXPECT_FALSE(Owner->Raycasts[0].HitReturn);
	EXPECT_FALSE(Owner->Raycasts[1].HitReturn);
}
