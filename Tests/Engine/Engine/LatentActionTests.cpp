/*
 * Runs countdown actions through the world's latent action manager and reads the outcome from the
 * links their target received. The fixture makes a rooted target for each test, and Start adds an
 * action as a latent node would, unless one with the same UUID is pending. Step then advances the
 * world, which updates the actions. The tests cover keying, pausing and the loss of the target.
 */
#include "EngineTestWorld.h"
#include "Engine/LatentActionManager.h"
#include "UObject/Package.h"

namespace
{
	// Done after a number of updates; counts what happened to it.
	class FCountdownAction : public FPendingLatentAction
	{
	public:
		FCountdownAction(int32 InUpdates, const FLatentActionInfo& Info, int32* InDestroyedNotes = nullptr)
			: UpdatesLeft(InUpdates), ExecutionFunction(Info.ExecutionFunction), Link(Info.Linkage), Target(Info.CallbackTarget), DestroyedNotes(InDestroyedNotes)
		{
		}

		virtual void UpdateOperation(FLatentResponse& Response) override
		{
			// The count drops before the test, so an action made with 2 goes to 1 on its first
			// update and finishes, firing its link, on the second.
			Response.FinishAndTriggerIf(--UpdatesLeft <= 0, ExecutionFunction, Link, Target);
		}

		virtual void NotifyObjectDestroyed() override
		{
			if (DestroyedNotes)
			{
				++*DestroyedNotes;
			}
		}

		int32 UpdatesLeft;
		FName ExecutionFunction;
		int32 Link;
		// Weak, so a pending action does not keep its target alive through a collection.
		FWeakObjectPtr Target;
		int32* DestroyedNotes;
	};

	class FLatentActionTest : public FEngineWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FEngineWorldTest::SetUp();
			Target = NewObject<UTestLatentTarget>(GetTransientPackage());
			// The fixture is not a UObject, so the collector does not see this pointer; the root
			// set keeps the target alive until TearDown.
			Target->AddToRoot();
		}
		virtual void TearDown() override
		{
			Target->RemoveFromRoot();
			FEngineWorldTest::TearDown();
		}

		FLatentActionInfo Info(int32 UUID, int32 Link) const { return FLatentActionInfo(Link, UUID, TEXT("ExecuteUbergraph"), Target); }

		void Start(int32 UUID, int32 Link, int32 Updates)
		{
			FLatentActionManager& Manager = World->GetLatentActionManager();
			// While an action with this UUID is pending, a second start is ignored, whatever its
			// link and count.
			if (Manager.FindExistingAction<FCountdownAction>(Target, UUID) == nullptr)
			{
				Manager.AddNewAction(Target, UUID, new FCountdownAction(Updates, Info(UUID, Link)));
			}
		}

		UTestLatentTarget* Target = nullptr;
	};
}

TEST_F(FLatentActionTest, ActionsAreKeyedByTargetAndUUIDAndFireTheirLinkOnce)
{
	Start(1, 10, 2);
	Start(1, 99, 1);
	Start(2, 20, 1);
	EXPECT_EQ(World->GetLatentActionManager().GetNumActionsForObject(Target), 2);
	Step();
	EXPECT_EQ(Target->Links, TArray<int32>({20}));
	// The first step took UUID 1 from 2 to 1 while UUID 2 fired. The next step fires link 10, and
	// the two after it would show a repeated firing.
	Step(0.1f, 3);
	EXPECT_EQ(Target->Links, TArray<int32>({20, 10})) << "the second start of UUID 1 added nothing";
	EXPECT_EQ(World->GetLatentActionManager().GetNumActionsForObject(Target), 0);
}

TEST_F(FLatentActionTest, PausedWorldsHoldTheirActions)
{
	Start(1, 5, 1);
	SetPaused(true);
	// The action needs one update, so either of these steps would have finished it had the pause
	// not held it.
	Step(0.1f, 2);
	EXPECT_TRUE(Target->Links.IsEmpty());
	SetPaused(false);
	Step();
	EXPECT_EQ(Target->Links, TArray<int32>({5}));
}

TEST_F(FLatentActionTest, AnActionOfAGoneObjectIsDroppedUnrun)
{
	UTestLatentTarget* Gone = NewObject<UTestLatentTarget>(GetTransientPackage());
	// Held weakly: after the collection the raw pointer dangles and must not be read again.
	const TWeakObjectPtr<UObject> GoneWeak(Gone);
	int32 DestroyedNotes = 0;
	// One update would be enough to fire link 3, so the note below shows the action was dropped
	// and told of it instead of being run.
	World->GetLatentActionManager().AddNewAction(Gone, 1, new FCountdownAction(1, FLatentActionInfo(3, 1, TEXT("ExecuteUbergraph"), Gone), &DestroyedNotes));
	Gone->MarkAsGarbage();
	Gone = nullptr;
	CollectGarbage(RF_NoFlags);
	Step();
	EXPECT_EQ(DestroyedNotes, 1);
	EXPECT_EQ(World->GetLatentActionManager().GetNumActionsForObject(GoneWeak), 0);
}
