/*
 * Answers with the scene description that the automation actor writes itself; Action only forwards
 * the reply.
 */
#include "Game/Automation/GetSystemInfo.h"

#include "Dom/JsonObject.h"
#include "Game/Automation/QPAJsonHelper.h"
#include "Game/Automation/VQEAutomationActor.h"

// Registration and replies use this text, which differs from the class's name.
const TCHAR* const UGetSystemInfo::CommandName = TEXT("GetSceneInfo");

void UGetSystemInfo::BeginPlay()
{
	Super::BeginPlay();
	RegisterCommand(*this, CommandName, owner, parent);
}

bool UGetSystemInfo::Action(const QPAConnectionManager* Manager, TSharedPtr<FJsonObject> Request, TSharedPtr<FJsonObject> Reply)
{
	QPAJsonHelper::SetCommand(Reply, CommandName);
	if (parent == nullptr)
	{
		return false;
	}
	parent->WriteSceneInfo(Reply);
	return true;
}
