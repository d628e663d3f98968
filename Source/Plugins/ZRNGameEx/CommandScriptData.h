#pragma once

#include "CoreMinimal.h"
#include "CommandScriptToken.h"

class UObject;

// A compiled command script, shared by every runner of that script.
struct ZRNGAMEEX_API FCommandScriptData
{
	// The program; first member, its count read while compiling.
	TArray<FCommandScriptToken> Tokens;
	// Objects and classes the tokens point at, in the order they were written; the manager that
	// compiled the program keeps them alive as long as it holds it.
	TArray<UObject*> ReferencedObjects;
	// Compile errors, "file:line: reason" where the command came from a file. A program with
	// errors is never run.
	TArray<FString> Errors;
	// The script class's name, for messages.
	FString ScriptName;
};
