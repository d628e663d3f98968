/*
 * Checks how an AI controller picks what to look at and how that choice turns its control rotation
 * and its pawn. Focus is set and cleared per priority, then read back through the focus getters,
 * UpdateControlRotation or whole world steps. Each test starts from the agent and controller made
 * in SetUp, and steps inside a test build on the focus left by earlier ones.
 */
#include "AITestWorld.h"

using namespace AITestWorld;

class FControllerFocusTest : public FAITestWorldTest
{
protected:
	virtual void SetUp() override
	{
		FAITestWorldTest::SetUp();
		Agent = SpawnAgent(World, AgentSpot);
		Controller = AITestWorld::ControllerOf(Agent);
		// A fatal failure here keeps the test body from running, so the tests use Controller
		// without checking it.
		ASSERT_NE(Controller, nullptr);
	}

	AAITestAgent* Agent = nullptr;
	AAITestPerceivingController* Controller = nullptr;
};

TEST_F(FControllerFocusTest, TheHighestPriorityWithAnActorOrAPointWins)
{
	const FVector Point(100.f, 200.f, 300.f);
	EXPECT_FALSE(FAISystem::IsValidLocation(Controller->GetFocalPoint()));

	Controller->SetFocalPoint(Point, EAIFocusPriority::Move);
	EXPECT_EQ(Controller->GetFocalPoint(), Point);
	EXPECT_EQ(Controller->GetFocusActor(), nullptr);

	Controller->SetFocus(Players[0], EAIFocusPriority::Gameplay);
	EXPECT_EQ(Controller->GetFocusActor(), Players[0]);
	EXPECT_EQ(Controller->GetFocalPoint(), Players[0]->GetActorLocation());

	// A point of a higher priority hides an actor below it.
	Controller->SetFocus(Players[1], EAIFocusPriority::Default);
	// Clearing empties one priority only: the Move point set earlier is still stored and shows
	// again.
	Controller->ClearFocus(EAIFocusPriority::Gameplay);
	EXPECT_EQ(Controller->GetFocusActor(), nullptr);
	EXPECT_EQ(Controller->GetFocalPoint(), Point);

	Controller->ClearFocus(EAIFocusPriority::Move);
	EXPECT_EQ(Controller->GetFocusActor(), Players[1]);

	// A destroyed focus is no focus.
	Players[1]->Destroy();
	EXPECT_EQ(Controller->GetFocusActor(), nullptr);
	EXPECT_FALSE(FAISystem::IsValidLocation(Controller->GetFocalPoint()));
}

TEST_F(FControllerFocusTest, TheControlRotationTurnsToTheFocusAndPitchesOnlyForAPawn)
{
	struct FRow
	{
		const TCHAR* What;
		// Runs inside the loop, so the order of rows matters: the last row clears what the earlier
		// ones set.
		TFunction<void()> Focus;
		// A negative value means the pawn's own yaw is expected.
		float Yaw;
		bool bPitched;
	};
	const FVector Eyes = Agent->GetPawnViewLocation();
	const FRow Rows[] = {
		{TEXT("a point above, ahead on +Y"), [&] { Controller->SetFocalPoint(Eyes + FVector(0.f, 1000.f, 500.f)); }, 90.f, false},
		{TEXT("a pawn above, on -X"), [&] {
			 Players[0]->SetActorLocation(Eyes + FVector(-1000.f, 0.f, 500.f));
			 Controller->SetFocus(Players[0]);
		 },
			180.f, true},
		{TEXT("no focus: the pawn's own facing"), [&] { Controller->ClearFocus(EAIFocusPriority::Gameplay); }, -1.f, false},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.What);
		Row.Focus();
		Controller->UpdateControlRotation(DeltaSeconds, false);
		const FRotator Control = Controller->GetControlRotation();
		if (Row.Yaw >= 0.f)
		{
			// Normalizing the difference makes 180 and -180 count as the same yaw.
			EXPECT_NEAR(FRotator::NormalizeAxis(Control.Yaw - Row.Yaw), 0.f, 0.01f);
		}
		else
		{
			EXPECT_NEAR(FRotator::NormalizeAxis(Control.Yaw - Agent->GetActorRotation().Yaw), 0.f, 0.01f);
		}
		EXPECT_EQ(Control.Pitch != 0.f, Row.bPitched);
	}
}

TEST_F(FControllerFocusTest, TheControllersTickTurnsItsPawnToTheFocus)
{
	Agent->bUseControllerRotationYaw = true;
	Controller->SetFocalPoint(Agent->GetActorLocation() + FVector(0.f, -1000.f, 0.f));
	Step(2);
	// The point lies on -Y, a yaw of -90, so adding 90 should give zero.
	EXPECT_NEAR(FRotator::NormalizeAxis(Agent->GetActorRotation().Yaw + 90.f), 0.f, 0.01f);
	// Told not to, the pawn keeps its facing.
	Controller->SetFocalPoint(Agent->GetActorLocation() + FVector(1000.f, 0.f, 0.f));
	Controller->UpdateControlRotation(DeltaSeconds, false);
	EXPECT_NEAR(FRotator::NormalizeAxis(Agent->GetActorRotation().Yaw + 90.f), 0.f, 0.01f);
}
