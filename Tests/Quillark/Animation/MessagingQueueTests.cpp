/*
 * Checks the life of an animation request in a character's messaging component: it is accepted or
 * refused, waits in the queue, becomes the one active request, and ends. Requests are added
 * through a test source that records the events it hears, and the component's tick starts the
 * waiting ones, so the tests step the world between adding and checking. The fixture's character
 * plays nothing for a request, which leaves it active until a test ends it. The last two tests use
 * the base fixture and spawn their own characters.
 */
#include "AnimWorldTest.h"

#include "Game/Animation/AnimRequestDescriptionData_EnemyAction.h"
#include "Game/Animation/CharacterAnimAction_Montage.h"
#include "Game/Components/AnimationMessagingComponent.h"

namespace
{
	using EEvent = EAnimationRequestEventType;

	// Keeps the order in which the source heard the events, so a comparison also checks their
	// sequence.
	TArray<EEvent> EventsFor(const UAnimTestSource* Source, const UAnimRequestDescriptionData_Base* Request)
	{
		TArray<EEvent> Events;
		for (const UAnimTestSource::FHeard& Heard : Source->Heard)
		{
			if (Heard.Request == Request)
			{
				Events.Add(Heard.Event);
			}
		}
		return Events;
	}
}

// A character whose animation accepts every request and plays nothing for it, so each started
// request stays active until the test ends it.
class FMessagingQueueTest : public FAnimWorldTest
{
protected:
	virtual void SetUp() override
	{
		FAnimWorldTest::SetUp();
		Character = SpawnCharacter();
		Component = Messaging(Character);
		// The test animation answers a started request with no action by default. With the flag
		// left on, the request could be cancelled for that before a test looks at it.
		Anim(Character)->SetCancelIfNoActionPlayed(false);
		Source = MakeSource();
	}

	bool Add(UAnimRequestDescriptionData_Base* Description, int32 Priority = 0, bool bOverride = false)
	{
		return Component->AddAnimationRequestFromDescriptor(Source, MakeDescriptor(Description, Priority), bOverride);
	}

	// Returns null when nothing is active, so a test can compare the result directly.
	UAnimRequestDescriptionData_Base* Active() const { return Component->HasActiveRequest() ? Component->GetActiveRequest().DescriptionData : nullptr; }

	AAnimTestCharacter* Character = nullptr;
	UAnimationMessagingComponent* Component = nullptr;
	UAnimTestSource* Source = nullptr;
};

TEST_F(FMessagingQueueTest, OnEqualPriorityTheLaterStartsAndTheOtherIsDeclinedInThatTick)
{
	// Held off the queue's tick so both wait, made at different times.
	Component->SetComponentTickEnabled(false);
	UAnimRequestDescriptionData_Base* Earlier = MakeDescription();
	UAnimRequestDescriptionData_Base* Later = MakeDescription();
	UAnimRequestDescriptionData_Base* Lower = MakeDescription();
	ASSERT_TRUE(Add(Earlier));
	ASSERT_TRUE(Add(Lower, -1));
	// Of two requests with equal priority the later one wins, so the clock has to move between the
	// two adds.
	AdvanceTime(0.1f);
	ASSERT_TRUE(Add(Later));
	Component->SetComponentTickEnabled(true);
	Step();
	EXPECT_EQ(Active(), Later);
	EXPECT_EQ(EventsFor(Source, Later), TArray<EEvent>{EEvent::RequestBegan});
	EXPECT_EQ(EventsFor(Source, Earlier), TArray<EEvent>{EEvent::RequestDeclined});
	EXPECT_EQ(EventsFor(Source, Lower), TArray<EEvent>{EEvent::RequestDeclined});
	EXPECT_EQ(Component->AnimationRequests.Num(), 0);
	// The losers were declined without reaching the animation, so it saw a single start.
	EXPECT_EQ(Anim(Character)->StartsSeen, 1) << "handled in the tick that started it";
}

TEST_F(FMessagingQueueTest, ARequestThatCannotBeDeclinedWaitsForTheNextStart)
{
	Component->SetComponentTickEnabled(false);
	UAnimRequestDescriptionData_Base* First = MakeDescription();
	// The second argument makes a request that cannot be declined. Losing to First leaves it in
	// the queue, and its source hears nothing.
	UAnimRequestDescriptionData_Base* Waiting = MakeDescription(true, false);
	ASSERT_TRUE(Add(First, 1));
	ASSERT_TRUE(Add(Waiting));
	Component->SetComponentTickEnabled(true);
	Step();
	ASSERT_EQ(Active(), First);
	EXPECT_EQ(EventsFor(Source, Waiting), TArray<EEvent>{});
	Component->RemoveActiveAnimationRequest(First, EEvent::RequestFulfilled);
	EXPECT_EQ(EventsFor(Source, First), (TArray<EEvent>{EEvent::RequestBegan, EEvent::RequestFulfilled}));
	// Ending a request does not start the next one by itself; that takes a tick.
	Step();
	EXPECT_EQ(Active(), Waiting) << "it starts on the first tick after the other ended";
}

TEST_F(FMessagingQueueTest, AddingRefusesDuplicatesUnlessOverridingAndNeverInterruptsTheActiveRequest)
{
	UAnimRequestDescriptionData_Base* Low = MakeDescription();
	ASSERT_TRUE(Add(Low, 0));
	Step();
	// Made undeclinable so that it stays in the queue while Low is active.
	UAnimRequestDescriptionData_Base* High = MakeDescription(true, false);
	ASSERT_TRUE(Add(High, 100));
	EXPECT_FALSE(Add(High, 50)) << "already pending";
	EXPECT_TRUE(Add(High, 50, true));
	// Still keyed by the same description, so the override changes the priority from 100 to 50
	// without adding a second entry.
	EXPECT_EQ(Component->AnimationRequests[High].Priority, 50) << "overwritten in place";
	Step(5);
	EXPECT_EQ(Active(), Low) << "a higher priority does not interrupt";
}

TEST_F(FMessagingQueueTest, RemovalTellsTheSourceOnceAndTheActiveRequestOnlyWhenIncluded)
{
	UAnimRequestDescriptionData_Base* Running = MakeDescription();
	ASSERT_TRUE(Add(Running));
	Step();
	// The last argument says whether the active request may be removed. With false the call finds
	// nothing to remove and returns false.
	EXPECT_FALSE(Component->RemoveAnimationRequest(Running, Source, false));
	EXPECT_EQ(Active(), Running);
	UAnimRequestDescriptionData_Base* Pending = MakeDescription(true, false);
	ASSERT_TRUE(Add(Pending));
	EXPECT_FALSE(Component->RemoveAnimationRequest(Pending, MakeSource(), true)) << "another source's request";
	EXPECT_TRUE(Component->RemoveAnimationRequest(nullptr, Source, true)) << "the active request comes first";
	// A null description stands for whatever the source has left. No Step lies between the two
	// calls, so Pending has not started and hears that it was declined, while Running, already
	// begun, hears that it was cancelled.
	EXPECT_TRUE(Component->RemoveAnimationRequest(nullptr, Source, true));
	EXPECT_EQ(EventsFor(Source, Running), (TArray<EEvent>{EEvent::RequestBegan, EEvent::RequestCancelled}));
	EXPECT_EQ(EventsFor(Source, Pending), TArray<EEvent>{EEvent::RequestDeclined});
	EXPECT_FALSE(Component->HasActiveRequest());
}

TEST_F(FMessagingQueueTest, ARequestWhoseSourceIsDestroyedIsCancelledSilently)
{
	UAnimRequestDescriptionData_Base* Description = MakeDescription();
	ASSERT_TRUE(Add(Description));
	Step();
	// Makes the source invalid to the engine without freeing it on the spot, so its record can
	// still be read below.
	Source->MarkAsGarbage();
	Step();
	EXPECT_FALSE(Component->HasActiveRequest());
	EXPECT_EQ(EventsFor(Source, Description), TArray<EEvent>{EEvent::RequestBegan});
}

TEST_F(FMessagingQueueTest, TheControlFlagsAskedForARequestGoWithItsEnd)
{
	UAnimRequestDescriptionData_Base* Description = MakeDescription();
	ASSERT_TRUE(Add(Description));
	Step();
	Anim(Character)->AddControlFlagRequest(static_cast<uint8>(ECharacterControlFlags::DisableMovement));
	EXPECT_EQ(Component->GetControlFlags(), ECharacterControlFlags::DisableMovement);
	// Null ends whichever request is active.
	Component->RemoveActiveAnimationRequest(nullptr, EEvent::RequestFulfilled);
	EXPECT_EQ(Component->GetControlFlags(), ECharacterControlFlags::AllowAll);
}

TEST_F(FMessagingQueueTest, UntrackedRequestsPlayAtOnceAndAreNeverQueuedOrReported)
{
	UAnimRequestDescriptionData_Base* Untracked = MakeDescription(false);
	// True here means that the request was taken, not that it was queued: the queue stays empty
	// and the source does not even hear that it began.
	EXPECT_TRUE(Add(Untracked));
	EXPECT_EQ(Component->AnimationRequests.Num(), 0);
	Step();
	EXPECT_FALSE(Component->HasActiveRequest());
	EXPECT_TRUE(Source->Heard.IsEmpty());
}

TEST_F(FAnimWorldTest, WithoutAnAcceptingAnimationEveryRequestIsRefused)
{
	AAnimTestCharacter* Refusing = SpawnCharacter();
	Anim(Refusing)->bAccept = false;
	AAnimTestCharacter* Bare = SpawnCharacter(false);
	AAnimTestCharacter* Native = SpawnCharacterOfClass(AAnimTestNativeCharacter::StaticClass());
	// One animation refuses by itself, one character has no anim instance, and one has the native
	// instance with no content to accept for it.
	for (AAnimTestCharacter* Character : {Refusing, Bare, Native})
	{
		EXPECT_FALSE(Messaging(Character)->AddAnimationRequestFromDescriptor(MakeSource(), MakeDescriptor(MakeDescription()), false));
	}
	UAnimRequestDescriptionData_Base* Description = MakeDescription();
	UAnimationMessagingComponent* Component = Messaging(SpawnCharacter());
	// This character would accept, so the refusal is down to the requester, a plain object that
	// cannot receive events.
	EXPECT_FALSE(Component->AddAnimationRequestFromDescriptor(NewObject<UAnimRequestDescriptionData_EnemyAction>(World), MakeDescriptor(Description), false))
		<< "a requester without the interface";
	EXPECT_FALSE(Component->AddAnimationRequestFromDescriptor(MakeSource(), MakeDescriptor(nullptr), false));
}

TEST_F(FAnimWorldTest, ARequestEndsAndTheNextStartsWhenTheAnimInstanceIsGone)
{
	AAnimTestCharacter* Character = SpawnCharacter();
	UAnimationMessagingComponent* Component = Messaging(Character);
	Anim(Character)->SetCancelIfNoActionPlayed(false);
	UAnimTestSource* Source = MakeSource();
	UAnimRequestDescriptionData_Base* First = MakeDescription();
	UAnimRequestDescriptionData_Base* Second = MakeDescription(true, false);
	ASSERT_TRUE(Component->AddAnimationRequestFromDescriptor(Source, MakeDescriptor(First), false));
	// The lower priority lets First start, and being undeclinable keeps Second waiting for its
	// turn.
	ASSERT_TRUE(Component->AddAnimationRequestFromDescriptor(Source, MakeDescriptor(Second, -1), false));
	Step();
	ASSERT_EQ(Component->GetActiveRequest().DescriptionData, First);
	Anim(Character)->MarkAsGarbage();
	// The source must still hear the end, although there is no anim instance left to tell.
	Component->RemoveActiveAnimationRequest(First, EEvent::RequestFulfilled);
	EXPECT_EQ(EventsFor(Source, First), (TArray<EEvent>{EEvent::RequestBegan, EEvent::RequestFulfilled}));
	Step();
	EXPECT_EQ(Component->GetActiveRequest().DescriptionData, Second);
}
