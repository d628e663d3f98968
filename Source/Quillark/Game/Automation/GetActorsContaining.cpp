/*
 * Lists the actors whose names contain a given text. BeginPlay registers the command; Action
 * reaches the world through the connection manager's owner, walks its actors and puts each match
 * in "Actors".
 */
#include "Game/Automation/GetActorsContaining.h"

#include "Dom/JsonObject.h"
#include "Game/Automation/QPAJsonHelper.h"
#include "Dom/JsonValue.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Automation/QPAConnectionManager.h"
#include "Game/Automation/VQEAutomationActor.h"

const TCHAR* const UGetActorsContaining::CommandName = TEXT("GetActorsContaining");

void UGetActorsContaining::BeginPlay()
{
	Super::BeginPlay();
	RegisterCommand(*this, CommandName, owner, parent);
}

bool UGetActorsContaining::Action(const QPAConnectionManager* Manager, TSharedPtr<FJsonObject> Request, TSharedPtr<FJsonObject> Reply)
{
	QPAJsonHelper::SetCommand(Reply, CommandName);
	FString Contains;
	// An empty filter matches every name, so the reply then describes every valid actor in the
	// world.
	QPAJsonHelper::GetString(Request, TEXT("Contains"), Contains);
	TArray<TSharedPtr<FJsonValue>> Actors;
	// Without a manager, owner or world the walk is skipped, and the reply is still a success with
	// an empty "Actors".
	const AVQEAutomationActor* Automation = Manager != nullptr ? Manager->GetOwner() : nullptr;
	UWorld* World = Automation != nullptr ? Automation->GetWorld() : nullptr;
	if (World != nullptr)
	{
		// One name buffer for the whole walk: a search over thousands of actors allocates once.
		FString Name;
		for (TActorIterator<AActor> It(World); It; ++It)
		{
			AActor* Actor = *It;
			if (!IsValid(Actor))
			{
				continue;
			}
			Actor->GetFName().ToString(Name);
			if (Name.Contains(Contains, ESearchCase::IgnoreCase))
			{
				Actors.Add(CreateActorJson(Actor));
			}
		}
	}
	Reply->SetArrayField(TEXT("Actors"), Actors);
	return true;
}
