/*
 * Drives small trees of scripted objectives by hand and checks how state moves between parent and
 * child, how finished objectives leave, and what lookups find. The tests build trees with the
 * fixture's Add and AddChild, put states in directly or through setters, then mostly call
 * UpdateObjective with a chosen time step before reading a result. Analytics events recorded by
 * the provider serve as the count of begun and ended objectives. Table tests run all their rows in
 * one system, so each row needs names of its own.
 */
#include "ObjectiveTest.h"

#include "Blueprint/UserWidget.h"
#include "Game/Components/HUDDetailsComponent.h"

namespace
{
	// In these rows the later child that is not optional gives the result, whatever came before
	// it: Failure then Success gives Success, and Success then Failure gives Failure. In the last
	// row the second child is optional, so its Failure is passed over and the first child's
	// Pending stands.
	TEST_F(FObjectiveTest, ChildrenDecideTheParentInTheirOrder)
	{
		struct FCase
		{
			S First;
			S Second;
			bool bSecondOptional;
			S Expected;
		};
		const FCase Cases[] = {
			{S::Failure, S::Pending, false, S::Pending},
			{S::Pending, S::Failure, false, S::Failure},
			{S::Failure, S::Success, false, S::Success},
			{S::Success, S::Failure, false, S::Failure},
			{S::Complete, S::Success, false, S::Success},
			{S::Success, S::Complete, false, S::Complete},
			{S::Pending, S::Failure, true, S::Pending},
		};
		int32 Row = 0;
		for (const FCase& Case : Cases)
		{
			const FString Prefix = FString::Printf(TEXT("Row%d"), Row++);
			UScriptedObjective* Parent = Add(*(Prefix + TEXT("Parent")));
			UScriptedObjective* First = AddChild(Parent, *(Prefix + TEXT("First")));
			UScriptedObjective* Second = AddChild(Parent, *(Prefix + TEXT("Second")));
			ASSERT_NE(Second, nullptr);
			// The optional failure is set directly: while pending, the optional rule would follow the parent.
			Second->bOptional = Case.bSecondOptional;
			MakeTotal(*First, Case.First);
			MakeTotal(*Second, Case.Second);
			// The child state is read after this update, so the row covers the update's work as
			// well as the rule.
			Parent->UpdateObjective(0.01f);
			EXPECT_EQ(Parent->GetChildState(), Case.Expected) << *Prefix;
		}
	}

	// With no children to wait for, the objective's own Success is enough: the child state reads
	// Complete, and so does the total, although only SetSuccess was called.
	TEST_F(FObjectiveTest, WithoutChildrenAFinishedObjectiveIsComplete)
	{
		UScriptedObjective* Objective = Add(TEXT("Leaf"));
		Objective->SetSuccess();
		Objective->UpdateObjective(0.01f);
		EXPECT_EQ(Objective->GetChildState(), S::Complete);
		EXPECT_EQ(Objective->GetTotalState(), S::Complete);
		EXPECT_TRUE(Objective->IsModified());
	}

	// Pending may go to any of the three outcomes. Success may still rise to Complete but refuses
	// Failure, while Failure and Complete hold against the setter tried on them. A blocked
	// objective keeps its state even for a step the table allows.
	TEST_F(FObjectiveTest, SettersFollowTheTransitionTableUnlessBlocked)
	{
		struct FCase
		{
			S Start;
			// A pointer to member lets each row name the setter it calls, so a new transition
			// needs only a new row.
			void (UObjectiveComponent::*Setter)();
			bool bBlocked;
			S Expected;
		};
		const FCase Cases[] = {
			{S::Pending, &UObjectiveComponent::SetSuccess, false, S::Success},
			{S::Pending, &UObjectiveComponent::SetFailure, false, S::Failure},
			{S::Pending, &UObjectiveComponent::SetComplete, false, S::Complete},
			{S::Success, &UObjectiveComponent::SetComplete, false, S::Complete},
			{S::Success, &UObjectiveComponent::SetFailure, false, S::Success},
			{S::Failure, &UObjectiveComponent::SetSuccess, false, S::Failure},
			{S::Complete, &UObjectiveComponent::SetFailure, false, S::Complete},
			{S::Pending, &UObjectiveComponent::SetSuccess, true, S::Pending},
			{S::Success, &UObjectiveComponent::SetComplete, true, S::Success},
		};
		int32 Row = 0;
		for (const FCase& Case : Cases)
		{
			UScriptedObjective* Objective = Add(*FString::Printf(TEXT("Row%d"), Row++));
			// The start state goes in without the setters, as they are what the row is testing.
			Objective->ApplySavedState(Case.Start);
			Objective->SetBlocked(Case.bBlocked);
			(Objective->*Case.Setter)();
			EXPECT_EQ(Objective->GetSelfState(), Case.Expected) << Row;
			Objective->SetBlocked(false);
			// Calling the same setter again without the block must move the state, which shows
			// that the block refused it and not the transition table.
			if (Case.bBlocked)
			{
				(Objective->*Case.Setter)();
				EXPECT_NE(Objective->GetSelfState(), Case.Start) << "unblocked, row " << Row;
			}
		}
	}

	TEST_F(FObjectiveTest, AnOptionalPendingChildTakesItsParentsOutcome)
	{
		// The outcome is not simply copied: a parent's Success turns the child Complete, while
		// Failure is passed down as it is.
		const std::pair<S, S> Cases[] = {{S::Success, S::Complete}, {S::Complete, S::Complete}, {S::Failure, S::Failure}};
		int32 Row = 0;
		for (const auto& [ParentState, Expected] : Cases)
		{
			const FString Prefix = FString::Printf(TEXT("Row%d"), Row++);
			UScriptedObjective* Parent = Add(*(Prefix + TEXT("Parent")));
			UScriptedObjective* Child = AddChild(Parent, *(Prefix + TEXT("Child")));
			Child->bOptional = true;
			Parent->ApplySavedState(ParentState);
			Parent->UpdateObjective(0.01f);
			EXPECT_EQ(Child->GetSelfState(), Expected) << *Prefix;
		}
	}

	TEST_F(FObjectiveTest, AFinishedObjectiveGoesAfterASecondThatRestartsWhenItMayNotGo)
	{
		UScriptedObjective* Objective = Add(TEXT("Timed"));
		// The owner is fetched while the objective is still alive, because the check on it comes
		// after the objective has gone.
		AActor* Owner = Objective->GetOwner();
		Objective->SetSuccess();
		Objective->UpdateObjective(0.6f);
		Objective->bAllowDestroy = false;
		// This short update while destruction is not allowed throws away the 0.6 s gathered so
		// far. Without the restart the next 0.6 s would make at least 1.2 s and remove the
		// objective too early; with it, the count stands at 0.6 s and passes one second only with
		// the last 0.5 s.
		Objective->UpdateObjective(0.1f);
		Objective->bAllowDestroy = true;
		Objective->UpdateObjective(0.6f);
		EXPECT_EQ(System->FindObjective(TEXT("Timed"), false), Objective) << "the second restarted";
		Objective->UpdateObjective(0.5f);
		EXPECT_EQ(System->FindObjective(TEXT("Timed"), false), nullptr);
		EXPECT_TRUE(Owner->IsActorBeingDestroyed());
		const TArray<const FAnalyticsProviderRecording::FRecordedEvent*> Ends = Provider->FindEvents(TEXT("objective_end"));
		// A fatal check, because the lines below index the first event.
		ASSERT_EQ(Ends.Num(), 1);
		EXPECT_EQ(Ends[0]->GetAttribute(TEXT("objective_name")), TEXT("Timed"));
		EXPECT_EQ(Ends[0]->GetAttribute(TEXT("int32:objective_state")), TEXT("1")) << "the own outcome, not the total";
		EXPECT_EQ(Ends[0]->GetAttribute(TEXT("objective_type")), TEXT("ScriptedObjective"));
	}

	TEST_F(FObjectiveTest, AnObjectiveOutsideAnySystemEndsNothingButTakesItsActor)
	{
		// Spawning through the system does not add the objective to it, so no begin event is sent
		// and destruction has no end to report.
		UObjectiveComponent* Loose = System->SpawnObjectiveComponent(UScriptedObjective::StaticClass(), TEXT("Loose"));
		AActor* Owner = Loose->GetOwner();
		Loose->DestroyObjective();
		EXPECT_EQ(EventCount(TEXT("objective_end")), 0);
		EXPECT_EQ(EventCount(TEXT("objective_begin")), 0);
		EXPECT_TRUE(Owner->IsActorBeingDestroyed());
	}

	TEST_F(FObjectiveTest, DestroyingAParentComponentEndsItsTreeOnce)
	{
		UScriptedObjective* Parent = Add(TEXT("A"));
		UScriptedObjective* Child = AddChild(Parent, TEXT("B"));
		AddChild(Child, TEXT("C"));
		EXPECT_EQ(System->GetTotalObjectiveCount(), 3);
		// Destroys the component itself and not through DestroyObjective. The three levels must
		// still end once each: 3 end events for 3 begun, and none left in the count.
		Parent->DestroyComponent();
		EXPECT_EQ(EventCount(TEXT("objective_begin")), 3);
		EXPECT_EQ(EventCount(TEXT("objective_end")), 3);
		EXPECT_EQ(System->GetTotalObjectiveCount(), 0);
	}

	// In the chain A, B, C, D the system looks at its top objectives, and with true one level
	// further, so C stays out of reach. From A, true means direct children only, and false reaches
	// down to C but not to D.
	TEST_F(FObjectiveTest, FindSearchesOnlyTheDepthsItNames)
	{
		UScriptedObjective* A = Add(TEXT("A"));
		UScriptedObjective* B = AddChild(A, TEXT("B"));
		UScriptedObjective* C = AddChild(B, TEXT("C"));
		AddChild(C, TEXT("D"));
		EXPECT_EQ(System->FindObjective(TEXT("A"), false), A);
		EXPECT_EQ(System->FindObjective(TEXT("B"), false), nullptr);
		EXPECT_EQ(System->FindObjective(TEXT("B"), true), B);
		EXPECT_EQ(System->FindObjective(TEXT("C"), true), nullptr);
		// The objective's flag reads the other way round.
		EXPECT_EQ(A->FindChildObjective(TEXT("B"), true), B);
		EXPECT_EQ(A->FindChildObjective(TEXT("C"), true), nullptr);
		EXPECT_EQ(A->FindChildObjective(TEXT("C"), false), C);
		EXPECT_EQ(A->FindChildObjective(TEXT("D"), false), nullptr);
	}

	TEST_F(FObjectiveTest, HUDWidgetClassKeepsOnlyUserWidgets)
	{
		UObjectiveComponent* Objective = Add(TEXT("Shown"));
		// The details component sits on the objective's own actor, which is where the widget class
		// is expected to arrive.
		UHUDDetailsComponent* Details = NewObject<UHUDDetailsComponent>(Objective->GetOwner());
		Details->RegisterComponent();
		Objective->SetHUDTitle(FText::FromString(TEXT("Clear the rooms")));
		Objective->SetHUDWidgetClass(UUserWidget::StaticClass());
		EXPECT_EQ(Details->Details.Widget.Get(), UUserWidget::StaticClass());
		// An actor class is no widget, so the setter empties the earlier choice and does not leave
		// it standing. The title set before must survive that.
		Objective->SetHUDWidgetClass(AActor::StaticClass());
		EXPECT_TRUE(Details->Details.Widget.IsNull());
		EXPECT_EQ(Objective->HUDDetailsData.Title.ToString(), TEXT("Clear the rooms"));
	}
}
