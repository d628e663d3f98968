/*
 * Tests time dilation pushed onto a single actor through its component, which multiplies the live
 * entries with accepted names and writes the result to the owner's CustomTimeDilation. The fixture
 * accepts one name up front, so entries under "Stop" apply as soon as they are pushed. Step moves
 * time on, and the id a push returns is what later queries and pops take.
 */
#include "Support/PresentationTestWorld.h"
#include "TimeDilationComponent.h"

namespace
{
	const FName StopName(TEXT("Stop"));

	FTransientTimeDilation NamedDilation(FName Name, float Dilation, float In, float Hold, float Out)
	{
		FTransientTimeDilation Entry;
		Entry.Name = Name;
		Entry.Dilation = Dilation;
		Entry.BlendInTime = In;
		Entry.HoldTime = Hold;
		Entry.BlendOutTime = Out;
		return Entry;
	}
}

class FTimeDilationComponentTest : public FPresentationWorldTest
{
protected:
	virtual void SetUp() override
	{
		FPresentationWorldTest::SetUp();
		Owner = SpawnActor();
		Dilation = AddComponent<UTimeDilationComponent>(Owner);
		Dilation->AddTimeDilationName(StopName);
	}

	AActor* Owner = nullptr;
	UTimeDilationComponent* Dilation = nullptr;
};

TEST_F(FTimeDilationComponentTest, AnAcceptedEntrySlowsTheOwnerAndRunsOutOnRealTime)
{
	// Hold 0.2 s at a hundredth of the speed, then 0.2 s back out: the owner's own slowed time
	// would take a hundred times as long.
	const int32 Id = Dilation->PushTimeDilation(NamedDilation(StopName, 0.01f, 0.f, 0.2f, 0.2f));
	EXPECT_NEAR(Owner->CustomTimeDilation, 0.01f, 1e-6f) << "at once, without a blend-in";
	EXPECT_TRUE(Dilation->IsComponentTickEnabled());
	Step(0.1f, 3);
	// At 0.3 s the 0.2 s hold is over and half of the 0.2 s blend-out has passed: 0.01 + (1 -
	// 0.01) * 0.5 = 0.505.
	EXPECT_NEAR(Owner->CustomTimeDilation, 0.505f, 1e-4f) << "half-way out";
	Step(0.1f);
	EXPECT_FALSE(Dilation->HasTimeDilation(Id));
	EXPECT_FLOAT_EQ(Owner->CustomTimeDilation, 1.f);
	EXPECT_FALSE(Dilation->IsComponentTickEnabled()) << "nothing left to age";
	EXPECT_FALSE(Dilation->PopTimeDilation(Id)) << "an entry that ran out is gone";
}

TEST_F(FTimeDilationComponentTest, OnlyAcceptedNamesApplyAndPopsAndRemovalsGiveTheSpeedBack)
{
	// Pushed before its name is accepted: the entry is kept under its id and starts to apply when
	// the name is added, without a second push.
	const int32 Other = Dilation->PushTimeDilation(NamedDilation(TEXT("Other"), 0.5f, 0.f, 10.f, 0.f));
	EXPECT_FLOAT_EQ(Owner->CustomTimeDilation, 1.f) << "a name the owner does not accept";
	Dilation->AddTimeDilationName(TEXT("Other"));
	EXPECT_FLOAT_EQ(Owner->CustomTimeDilation, 0.5f) << "accepted once named";
	const int32 Stop = Dilation->PushTimeDilation(NamedDilation(StopName, 0.5f, 0.f, 10.f, 0.f));
	EXPECT_NE(Stop, Other);
	EXPECT_FLOAT_EQ(Owner->CustomTimeDilation, 0.25f) << "live entries multiply";

	EXPECT_TRUE(Dilation->PopTimeDilation(Stop));
	EXPECT_FALSE(Dilation->PopTimeDilation(Stop)) << "popped once";
	EXPECT_FLOAT_EQ(Owner->CustomTimeDilation, 0.5f);
	// Removing the name only takes the entry out of the product, which is why adding the name
	// again further down brings 0.5 back.
	Dilation->RemoveTimeDilationName(TEXT("Other"));
	EXPECT_FLOAT_EQ(Owner->CustomTimeDilation, 1.f) << "a removed name's entries stop applying at once";
	EXPECT_EQ(Dilation->GetNumTimeDilations(), 1) << "though they live on until they run out";

	Dilation->AddTimeDilationName(TEXT("Other"));
	// An ASSERT, since the final check would prove nothing if the owner were already at 1 before
	// the component goes.
	ASSERT_FLOAT_EQ(Owner->CustomTimeDilation, 0.5f);
	Dilation->DestroyComponent();
	EXPECT_FLOAT_EQ(Owner->CustomTimeDilation, 1.f) << "a component that goes away gives the owner its speed back";
}
