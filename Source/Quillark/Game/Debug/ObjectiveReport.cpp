/*
 * Turns the add, modify and remove events of the watched objective systems into text lines for one
 * sink. Modified and removed objectives both go through TellEndOnce, whose set is shared by all
 * watched systems, so an objective that finishes and is then removed gives one end line.
 */
#include "Game/Debug/ObjectiveReport.h"

#include "Game/Components/ObjectiveComponent.h"
#include "Game/Components/ObjectiveSystemComponent.h"

namespace
{
	const TCHAR* StateName(EObjectiveState State)
	{
		switch (State)
		{
		case EObjectiveState::Success: return TEXT("Success");
		case EObjectiveState::Failure: return TEXT("Failure");
		case EObjectiveState::Complete: return TEXT("Complete");
		case EObjectiveState::Pending: break;
		}
		// Pending breaks out of the switch to this return, which also catches any value without a
		// case.
		return TEXT("Pending");
	}
}

UObjectiveReport* UObjectiveReport::Create(UObject* Outer, FLineSink Sink)
{
	UObjectiveReport* Report = NewObject<UObjectiveReport>(Outer);
	Report->Sink = MoveTemp(Sink);
	return Report;
}

void UObjectiveReport::Watch(UObjectiveSystemComponent* System)
{
	if (System != nullptr)
	{
		// The unique binding lets Watch be called again for the same system without doubling its
		// lines.
		System->OnObjectiveAdded.AddUniqueDynamic(this, &UObjectiveReport::OnObjectiveAdded);
		System->OnObjectiveModified.AddUniqueDynamic(this, &UObjectiveReport::OnObjectiveModified);
		System->OnObjectiveRemoved.AddUniqueDynamic(this, &UObjectiveReport::OnObjectiveRemoved);
	}
}

void UObjectiveReport::OnObjectiveAdded(UObjectiveSystemComponent* System, UObjectiveComponent* Objective)
{
	if (Objective != nullptr && Sink)
	{
		Sink(FString::Printf(TEXT("objective %s began"), *Objective->GetObjectiveName().ToString()));
	}
}

void UObjectiveReport::OnObjectiveModified(UObjectiveSystemComponent* System, UObjectiveComponent* Objective)
{
	if (Objective != nullptr && Objective->GetTotalState() != EObjectiveState::Pending)
	{
		TellEndOnce(Objective);
	}
}

// Unlike a modification, a removal counts as an end in any state.
void UObjectiveReport::OnObjectiveRemoved(UObjectiveSystemComponent* System, UObjectiveComponent* Objective)
{
	if (Objective != nullptr)
	{
		TellEndOnce(Objective);
	}
}

void UObjectiveReport::TellEndOnce(const UObjectiveComponent* Objective)
{
	bool bAlreadyTold = false;
	// Add both marks the objective and reports whether it was already in the set. The mark is made
	// even when there is no sink.
	EndedObjectives.Add(Objective, &bAlreadyTold);
	if (!bAlreadyTold && Sink)
	{
		Sink(FString::Printf(TEXT("objective %s ended %s"), *Objective->GetObjectiveName().ToString(), StateName(Objective->GetSelfState())));
	}
}
