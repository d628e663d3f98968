#include "Game/Debug/RunReferee.h"

#include "Game/Components/ObjectiveComponent.h"
#include "Game/Components/ObjectiveSystemComponent.h"
#include "Game/Debug/ArenaClearRoomsObjective.h"
#include "Game/Debug/ObjectiveReport.h"
#include "Game/Player/PlayerCharacter.h"

void ARunReferee::WatchObjectives(APlayerCharacter* Player)
{
	if (ObjectiveReport == nullptr)
	{
		ObjectiveReport = UObjectiveReport::Create(this, [](const FString& Line) { UE_LOG(Run, Log, TEXT("%s"), *Line); });
	}
	ObjectiveReport->Watch(Player->FindComponentByClass<UObjectiveSystemComponent>());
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
