#include "CommandScriptManager.h"

#include "ZRNReachableManager.h"

ACommandScriptManager* ACommandScriptManager::TryGetInstance(const UObject* WorldContextObject)
{
	UZRNReachableManager* Reachable = UZRNReachableManager::TryGetInstance(WorldContextObject);
	ACommandScriptManager* Manager = Reachable ? Cast<ACommandScriptManager>(Reachable->GetReachable(ACommandScriptManager::StaticClass())) : nullptr;
	return IsValid(Manager) ? Manager : nullptr;
}

void ACommandScriptManager::BeginPlay()
{
	Super::BeginPlay();
	if (UZRNReachableManager* Reachable = UZRNReachableManager::TryGetInstance(this))
	{
		Reachable->Register(ACommandScriptManager::StaticClass(), this);
	}
}

void ACommandScriptManager::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UZRNReachableManager* Reachable = UZRNReachableManager::TryGetInstance(this))
	{
		Reachable->Unregister(ACommandScriptManager::StaticClass(), this);
	}
	Super::EndPlay(EndPlayReason);
}

void ACommandScriptManager::TickOnce(int32 Group, float DeltaTime, bool bFirstSubStep, bool bLastSubStep)
{
	++NumTicks.FindOrAdd(Group);
}

void ACommandScriptManager::EndTickOnce(int32 Group, float Delta)
{
	++NumEndTicks.FindOrAdd(Group);
}

int32 ACommandScriptManager::GetNumTicks(int32 Group) const
{
	const int32* Found = NumTicks.Find(Group);
	return Found ? *Found : 0;
}

int32 ACommandScriptManager::GetNumEndTicks(int32 Group) const
{
	const int32* Found = NumEndTicks.Find(Group);
	return Found ? *Found : 0;
}
