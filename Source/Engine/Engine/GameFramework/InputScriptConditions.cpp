#include "GameFramework/InputScriptConditions.h"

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
