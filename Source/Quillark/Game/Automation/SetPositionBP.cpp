/*
 * Registers a command at begin play and answers it by handing the request to MoveActorFromRequest
 * with false as the last flag, where USetRelPositionBP passes true.
 */
#include "Game/Automation/SetPositionBP.h"

#include "Dom/JsonObject.h"
#include "Game/Automation/QPAJsonHelper.h"

const TCHAR* const USetPositionBP::CommandName = TEXT("SetActorPosition");

void USetPositionBP::BeginPlay()
{
	Super::BeginPlay();
	RegisterCommand(*this, CommandName, owner, parent);
}

bool USetPositionBP::Action(const QPAConnectionManager* Manager, TSharedPtr<FJsonObject> Request, TSharedPtr<FJsonObject> Reply)
{
	QPAJsonHelper::SetCommand(Reply, CommandName);
	return MoveActorFromRequest(GetOwner(), parent, Request, false);
}
