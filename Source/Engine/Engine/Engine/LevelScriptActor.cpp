#include "Engine/LevelScriptActor.h"

#include "UObject/Function.h"

bool ALevelScriptActor::RemoteEvent(FName EventName)
{
	UFunction* Function = FindFunction(EventName);
	// ProcessEvent gets no parameter block below, so a function that expects parameters is
	// refused.
	if (Function == nullptr || Function->NumParms != 0 || !Function->HasAnyFunctionFlags(FUNC_BlueprintEvent | FUNC_BlueprintCallable))
	{
		return false;
	}
	ProcessEvent(Function, nullptr);
	return true;
}
