/*
 * Follows the same path as USetPositionBP, from registration at begin play to
 * MoveActorFromRequest, whose result becomes the command's own, but passes true as the last flag.
 */
#include "Game/Automation/SetRelPositionBP.h"

#include "Dom/JsonObject.h"
#include "Game/Automation/QPAJsonHelper.h"

const TCHAR* const USetRelPositionBP::CommandName = TEXT("SetActorRelativePosition");

void USetRelPositionBP::BeginPlay()
{
	Super::BeginPlay();
	RegisterCommand(*this, CommandName, owner, parent);
}

bool USetRelPositionBP::Action(const QPAConnectionManager* Manager, TSharedPtr<FJsonObject> Request, TSharedPtr<FJsonObject> Reply)
{
	QPAJsonHelper::SetCommand(Reply, CommandName);
	return MoveActorFromRequest(GetOwner(), parent, Request, true);
}
