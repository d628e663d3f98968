#include "Game/Debug/RunReferee.h"

#include "Game/Components/ObjectiveSystemComponent.h"
#include "Game/Debug/ArenaClearRoomsObjective.h"
#include "Game/Player/PlayerCharacter.h"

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
		return TEXT("Pending");
	}
}

void ARunReferee::WatchObjectives(APlayerCharacter* Player)
{
	if (UObjectiveSystemComponent* System = Player->FindComponentByClass<UObjectiveSystemComponent>())
	{
		System->OnObjectiveAdded.AddUniqueDynamic(this, &ARunReferee::OnObjectiveAdded);
		System->OnObjectiveModified.AddUniqueDynamic(this, &ARunReferee::OnObjectiveModified);
		System->OnObjectiveRemoved.AddUniqueDynamic(this, &ARunReferee::OnObjectiveRemoved);
	}
}

void ARunReferee::StartObjectiveOnce()
{
	// The host gives every player the run's objective once the map and its players are known; a
	// client hears it through the host player's replicated list.
	if (bObjectiveStarted || !bMapReported || Players.IsEmpty() || GetNetMode() == NM_Client)
	{
		return;
	}
	bObjectiveStarted = true;
	UObjectiveSystemComponent::AddObjectiveComponentForAllPlayers(this, UArenaClearRoomsObjective::StaticClass(), TEXT("ClearRooms"));
}

void ARunReferee::JudgeObjectivesAtRunEnd()
{
	// The last room may clear in the frame the run ends, between two of the system's ticks: one
	// more update, without time passing, lets the objectives tell their outcome before the summary.
	if (GetNetMode() == NM_Client)
	{
		return;
	}
	TArray<UObjectiveSystemComponent*> Systems;
	UObjectiveSystemComponent::GetAllPlayersObjectiveSystemComponents(this, Systems);
	for (UObjectiveSystemComponent* System : Systems)
	{
		TArray<UObjectiveComponent*> Objectives;
		System->GetObjectives(Objectives);
		for (UObjectiveComponent* Objective : Objectives)
		{
			if (IsValid(Objective) && Objective->GetObjectiveSystemComponent() == System)
			{
				Objective->UpdateObjective(0.f);
			}
		}
	}
}

void ARunReferee::OnObjectiveAdded(UObjectiveSystemComponent* System, UObjectiveComponent* Objective)
{
	if (Objective != nullptr)
	{
		UE_LOG(Run, Log, TEXT("objective %s began"), *Objective->GetObjectiveName().ToString());
	}
}

void ARunReferee::OnObjectiveModified(UObjectiveSystemComponent* System, UObjectiveComponent* Objective)
{
	if (Objective != nullptr && Objective->GetTotalState() != EObjectiveState::Pending)
	{
		LogObjectiveEndOnce(Objective);
	}
}

void ARunReferee::OnObjectiveRemoved(UObjectiveSystemComponent* System, UObjectiveComponent* Objective)
{
	if (Objective != nullptr)
	{
		LogObjectiveEndOnce(Objective);
	}
}

void ARunReferee::LogObjectiveEndOnce(const UObjectiveComponent* Objective)
{
	bool bAlreadyTold = false;
	EndedObjectives.Add(Objective, &bAlreadyTold);
	if (!bAlreadyTold)
	{
		UE_LOG(Run, Log, TEXT("objective %s ended %s"), *Objective->GetObjectiveName().ToString(), StateName(Objective->GetSelfState()));
	}
}
