/*
 * Runs a console command taken from a request. BeginPlay registers the component under
 * CommandName, and Action then prefers the local player's controller, falling back to GEngine.
 */
#include "Game/Automation/ExecuteConsoleCommand.h"

#include "Dom/JsonObject.h"
#include "Game/Automation/QPAJsonHelper.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Misc/OutputDeviceRedirector.h"

const TCHAR* const UExecuteConsoleCommand::CommandName = TEXT("ExecuteConsoleCommand");

void UExecuteConsoleCommand::BeginPlay()
{
	Super::BeginPlay();
	RegisterCommand(*this, CommandName, owner, parent);
}

bool UExecuteConsoleCommand::Action(const QPAConnectionManager* Manager, TSharedPtr<FJsonObject> Request, TSharedPtr<FJsonObject> Reply)
{
	QPAJsonHelper::SetCommand(Reply, CommandName);
	FString Command;
	UWorld* World = GetWorld();
	if (!QPAJsonHelper::GetString(Request, TEXT("ConsoleCommand"), Command) || GEngine == nullptr || World == nullptr)
	{
		return false;
	}
	// This branch reports success once the command is handed over, whatever it did; the fallback
	// returns what Exec reports.
	if (APlayerController* Controller = GEngine->GetFirstLocalPlayerController(World))
	{
		Controller->ConsoleCommand(Command, true);
		return true;
	}
	return GEngine->Exec(World, *Command, *GLog);
}
