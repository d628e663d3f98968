#include "GameFramework/InputScriptConditions.h"

#include "Engine/World.h"

namespace
{
	TMap<FName, FInputScriptConditions::FCondition>& Conditions()
	{
		static TMap<FName, FInputScriptConditions::FCondition> Registered;
		return Registered;
	}
}

void FInputScriptConditions::Register(FName Name, FCondition Condition)
{
	Conditions().Add(Name, MoveTemp(Condition));
}

void FInputScriptConditions::Unregister(FName Name)
{
	Conditions().Remove(Name);
}

const FInputScriptConditions::FCondition* FInputScriptConditions::Find(FName Name)
{
	return Conditions().Find(Name);
}

FInputScriptConditions::FRegistration::FRegistration(const TCHAR* InName, FCondition Condition)
	: Name(InName)
{
	Register(Name, MoveTemp(Condition));
}

FInputScriptConditions::FRegistration::~FRegistration()
{
	Unregister(Name);
}

namespace
{
	// "wait map <Name>": the player's world is that map (any case): a script that opened a map goes
	// on once it is there.
	const FInputScriptConditions::FRegistration MapOpened(TEXT("map"), [](UWorld& World, const TArray<FString>& Words) {
		return Words.Num() == 1 && World.GetMapName().Equals(Words[0], ESearchCase::IgnoreCase);
	});
}
