/*
 * Keeps at most one runner for the component: RunScript replaces it with one from the manager, and
 * StopScript finishes and releases it, also when play ends.
 */
#include "CommandScriptComponent.h"

#include "CommandScript.h"
#include "CommandScriptManager.h"
#include "CommandScriptParameters.h"

bool UCommandScriptComponent::RunScript(int32 Seed)
{
	// Stopping comes before the checks, so a start that fails still ends the previous run.
	StopScript();
	ACommandScriptManager* Manager = ACommandScriptManager::TryGetInstance(this);
	if (!Manager || !Script)
	{
		return false;
	}
	Runner = Manager->RunScript(Script, this, Parameters, static_cast<uint32>(Seed));
	return Runner.IsValid();
}

void UCommandScriptComponent::StopScript()
{
	if (Runner.IsValid())
	{
		Runner->FinishScript();
		Runner.Reset();
	}
}

bool UCommandScriptComponent::IsScriptRunning() const
{
	return Runner.IsValid() && !Runner->IsScriptDone() && !Runner->bRemoved;
}

void UCommandScriptComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	StopScript();
	Super::EndPlay(EndPlayReason);
}
