#include "Game/Automation/StartPlayerAI.h"

#include "Dom/JsonObject.h"
#include "Game/Automation/QPAJsonHelper.h"
#include "Game/Player/PlayerCharacter.h"

const TCHAR* const UStartPlayerAI::CommandName = TEXT("StartPlayerAI");

void UStartPlayerAI::BeginPlay()
{
	Super::BeginPlay();
	RegisterCommand(*this, CommandName, owner, parent);
}

bool UStartPlayerAI::Action(const QPAConnectionManager* Manager, TSharedPtr<FJsonObject> Request, TSharedPtr<FJsonObject> Reply)
{
	QPAJsonHelper::SetCommand(Reply, CommandName);
	bool bState = false;
	const bool bRead = QPAJsonHelper::GetBool(Request, TEXT("State"), bState);
	// The switch is global: set whether a player exists or not, off when the state is missing.
	APlayerCharacter::SetAutoPilotEnabled(bRead && bState);
	return bRead;
}
