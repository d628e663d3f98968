#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"

class UWorld;

/**
 * The conditions an input script's "wait" can name (InputScript.h), process-wide and by name
 * (case-insensitive). A condition is asked, with the world of the player the script plays to
 * and the words that follow its name in the script, once a frame while a script waits on it.
 * The game registers its own as its module loads, so a script naming one that does not exist is
 * refused as it is read; FRegistration ties one to a scope.
 */
class ENGINE_API FInputScriptConditions
{
public:
	using FCondition = TFunction<bool(UWorld& World, const TArray<FString>& Arguments)>;

	// Replaces a condition of the same name.
	static void Register(FName Name, FCondition Condition);
	static void Unregister(FName Name);
	static const FCondition* Find(FName Name);

	// Registered for the registration's lifetime (a static one: while its module is loaded).
	class FRegistration
	{
	public:
		FRegistration(const TCHAR* InName, FCondition Condition);
		~FRegistration();
		FRegistration(const FRegistration&) = delete;
		FRegistration& operator=(const FRegistration&) = delete;

	private:
		FName Name;
	};
};
