/*
 * Looks up one actor by part of its name and replies with its description, after BeginPlay has
 * registered the command.
 */
#include "Game/Automation/GetActorInfo.h"

#include "Dom/JsonObject.h"
#include "Game/Automation/QPAJsonHelper.h"
#include "Dom/JsonValue.h"
#include "GameFramework/Actor.h"

const TCHAR* const UGetActorInfo::CommandName = TEXT("GetActorInfo");

void UGetActorInfo::BeginPlay()
{
	Super::BeginPlay();
	RegisterCommand(*this, CommandName, owner, parent);
}

bool UGetActorInfo::Action(const QPAConnectionManager* Manager, TSharedPtr<FJsonObject> Request, TSharedPtr<FJsonObject> Reply)
{
	QPAJsonHelper::SetCommand(Reply, CommandName);
	FString Name;
	QPAJsonHelper::GetString(Request, TEXT("ActorName"), Name);
	AActor* Actor = GetActorByName(GetOwner(), Name);
	// A failed lookup leaves "Actors" out; a match is sent as an array of one.
	if (Actor == nullptr)
	{
		return false;
	}
	TArray<TSharedPtr<FJsonValue>> Actors;
	Actors.Add(CreateActorJson(Actor));
	Reply->SetArrayField(TEXT("Actors"), Actors);
	return true;
}
